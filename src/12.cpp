// A console directory of names keyed by short codes: loads a file of name/code pairs, sorts
// and lists them, then answers one code with the name registered under it. Every text the
// program says is here.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "code_order.hpp"
#include "platform.hpp"
#include "record_table.hpp"
#include "text_encoding.hpp"
#include "token_reader.hpp"

namespace {

constexpr char upit[] = "Unesite sifru za pretragu: ";
constexpr char ime_je[] = "ime je: ";
constexpr char nema[] = "nema";

// The program's one failure path: prints "Greska: " and the text as one line on standard output,
// on a line of its own after whatever was written before it, and ends the process with status 1.
// The end of the process releases whatever is held. The line is sized by the text, so that any
// message fits.
template <std::size_t N>
[[noreturn]] void greska(standardni_izlaz& izlaz, const char (&tekst)[N]) {
    char poruka[sizeof "\nGreska: \n" - 1 + N];
    const int n = std::snprintf(poruka, sizeof poruka, "%sGreska: %s\n",
                                izlaz.na_pocetku_linije() ? "" : "\n", tekst);
    (void)izlaz.pisi({poruka, static_cast<std::size_t>(n)});
    std::exit(1);
}

// Ends the run with the message for why it stopped: what went wrong and, for a token too long,
// the line it starts on.
[[noreturn]] void greska(standardni_izlaz& izlaz, const prekid& p) {
    const char* dugacko = nullptr;
    switch (p.razlog_prekida) {
        case razlog::nema_memorije:
            greska(izlaz, "nema memorije");
        case razlog::citanje:
            greska(izlaz, "citanje");
        case razlog::predugacko_ime:
            dugacko = "predugacko ime";
            break;
        case razlog::predugacka_sifra:
            dugacko = "predugacka sifra";
            break;
        case razlog::nijedan:  // a run that did not stop has no message
            std::abort();
    }
    constexpr std::size_t najduze = std::max(sizeof "predugacko ime", sizeof "predugacka sifra");
    // The line number is written by to_chars, the same on every platform: msvcrt.dll's printf,
    // the Windows build's, spells a 64-bit conversion its own way.
    char red[std::numeric_limits<std::uint64_t>::digits10 + 2];
    *std::to_chars(red, red + sizeof red - 1, p.red).ptr = '\0';
    char tekst[najduze + sizeof " (red )" - 1 + sizeof red - 1];
    std::snprintf(tekst, sizeof tekst, "%s (red %s)", dugacko, red);
    greska(izlaz, tekst);
}

// Asks for one code on standard input and answers with the name registered under it, or "nema".
// The prompt must have reached the user before anything is read: if it cannot, the run ends
// there. No input, or a token longer than any code, finds nothing; a failed read ends the run.
// Redirected input is read by the directory file's text rules (a byte order mark, UTF-16); at a
// Windows console the typed text comes as characters. At a terminal the line the code was typed
// on is read to its end, so that nothing of it goes to the next program. Text whose characters
// are known (typed at a Windows console, or given with a byte order mark) is looked up as its
// UTF-8 and then, if that finds nothing, in the ANSI code page, in which the listing shows a line
// that is not UTF-8: what the user sees, they can type.
void pretraga(const tabela& t, standardni_ulaz& ulaz, standardni_izlaz& izlaz) {
    if (!izlaz.pisi(upit)) greska(izlaz, "ispis");
    tekst_izvora tekst(ulaz);
    izvor& sifre = ulaz.znakovi() ? static_cast<izvor&>(ulaz) : tekst;
    citac_sifre citac(sifre);
    constexpr std::size_t sifra_bajtova = sizeof(zapis::sifra) - 1;
    // Room for a code of as many characters in UTF-8, four bytes each at most.
    char procitano[4 * sifra_bajtova + 1];
    const std::size_t duzina = citac.token(procitano, sizeof procitano - 1);
    if (ulaz.terminal()) citac.do_kraja_linije();
    if (citac.neuspeh()) greska(izlaz, "citanje");
    const zapis* nadjen = nullptr;
    if (duzina > 0 && duzina <= sifra_bajtova) nadjen = pronadji(t, procitano);
    char u_ansi[sifra_bajtova + 1];
    if (!nadjen && duzina < sizeof procitano && (ulaz.znakovi() || tekst.oznacen()) &&
        u_kodnoj_strani(procitano, u_ansi, sifra_bajtova) > 0)
        nadjen = pronadji(t, u_ansi);
    char odgovor[std::max(sizeof ime_je - 1 + sizeof(zapis::ime), sizeof nema) + 1];
    const int n = nadjen ? std::snprintf(odgovor, sizeof odgovor, "%s%s\n", ime_je, nadjen->ime)
                         : std::snprintf(odgovor, sizeof odgovor, "%s\n", nema);
    if (!izlaz.pisi({odgovor, static_cast<std::size_t>(n)})) greska(izlaz, "ispis");
}

}  // namespace

// The run. On Windows the entry point takes the wide command line, so that every file name the
// user can type arrives whole; the run is the same.
#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
#else
int main(int argc, char* argv[]) {
#endif
    // The standard streams as the run found them, before the file takes a free descriptor.
    standardni_izlaz izlaz;
    standardni_ulaz ulaz;
    if (argc != 2) greska(izlaz, "broj arg. kom. lin.");
    datoteka imenik = otvori(argv[1]);
    if (!imenik) greska(izlaz, "fopen");
    tabela t;
    if (const prekid p = ucitaj(imenik, t)) greska(izlaz, p);
    if (!sortiraj(t)) greska(izlaz, prekid{razlog::nema_memorije});
    if (!ispisi(t, izlaz)) greska(izlaz, "ispis");
    pretraga(t, ulaz, izlaz);
    // The table is released before the file is closed, as the run took them in the other order.
    t.oslobodi();
    return imenik.zatvori();
}
