// A console directory of names keyed by short codes: loads a file of name/code pairs, sorts
// and lists them, then answers one code with the name registered under it. Every text the
// program says is here.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "code_order.hpp"
#include "platform.hpp"
#include "record_table.hpp"
#include "token_reader.hpp"

namespace {

// The program's one failure path: prints "Greska: " and the text as one line on standard output
// and ends the process with status 1. The end of the process releases whatever is held. The line
// is sized by the text, so that any message fits.
template <std::size_t N>
[[noreturn]] void greska(const char (&tekst)[N]) {
    char poruka[sizeof "Greska: \n" - 1 + N];
    const int n = std::snprintf(poruka, sizeof poruka, "Greska: %s\n", tekst);
    izlaz(stdout).pisi({poruka, static_cast<std::size_t>(n)});
    std::exit(1);
}

// Ends the run with the message for a load that stopped: what went wrong and, for a token too
// long, the line it starts on.
[[noreturn]] void greska(const prekid& p) {
    if (p.zasto == razlog::nema_memorije) greska("nema memorije");
    if (p.zasto == razlog::citanje) greska("citanje");
    constexpr char ime[] = "predugacko ime", sifra[] = "predugacka sifra";
    // The line number is written here: the Windows runtime's printf has no 64-bit conversion.
    char red[std::numeric_limits<std::uint64_t>::digits10 + 2];
    *std::to_chars(red, red + sizeof red - 1, p.red).ptr = '\0';
    char tekst[std::max(sizeof ime, sizeof sifra) + sizeof " (red )" - 1 + sizeof red - 1];
    std::snprintf(tekst, sizeof tekst, "%s (red %s)",
                  p.zasto == razlog::predugacko_ime ? ime : sifra, red);
    greska(tekst);
}

// Asks for one code on standard input and answers with the name registered under it, or "nema".
// The prompt must have reached the user before anything is read: if it cannot, the run ends
// there. No input, or a token longer than any code, finds nothing. At a Windows console a typed
// code is looked up as its UTF-8 and then, if that finds nothing, in the ANSI code page, in which
// the listing shows a line that is not UTF-8: what the user sees, they can type.
void pretraga(const tabela& t, izlaz& ispis) {
    ispis.pisi("Unesite sifru za pretragu: ");
    if (!ispis.isprazni()) greska("ispis");
    ulaz unos;
    constexpr std::size_t sifra_bajtova = sizeof(zapis::sifra) - 1;
    // Room for a code of as many characters in UTF-8, four bytes each at most.
    char procitano[4 * sifra_bajtova + 1];
    const std::size_t duzina = procitaj_token(unos, procitano, sizeof procitano - 1);
    unos.do_kraja_linije();
    const zapis* nadjen = nullptr;
    if (duzina > 0 && duzina <= sifra_bajtova) nadjen = pronadji(t, procitano);
    char u_kodnoj_strani[sifra_bajtova + 1];
    if (!nadjen && duzina < sizeof procitano &&
        unos.u_kodnoj_strani(procitano, u_kodnoj_strani, sifra_bajtova) > 0)
        nadjen = pronadji(t, u_kodnoj_strani);
    constexpr char ime_je[] = "ime je: ", nema[] = "nema";
    char odgovor[std::max(sizeof ime_je - 1 + sizeof(zapis::ime), sizeof nema) + 1];
    const int n = nadjen ? std::snprintf(odgovor, sizeof odgovor, "%s%s\n", ime_je, nadjen->ime)
                         : std::snprintf(odgovor, sizeof odgovor, "%s\n", nema);
    ispis.pisi({odgovor, static_cast<std::size_t>(n)});
}

}  // namespace

// The run. On Windows the entry point takes the wide command line, so that every file name the
// user can type arrives whole; the run is the same.
#ifdef _WIN32
int wmain(int argc, wchar_t* argv[]) {
#else
int main(int argc, char* argv[]) {
#endif
    if (argc != 2) greska("broj arg. kom. lin.");
    datoteka imenik = otvori(argv[1]);
    if (!imenik) greska("fopen");
    tabela t;
    if (const prekid p = ucitaj(imenik.get(), t)) greska(p);
    if (!sortiraj(t)) greska("nema memorije");
    izlaz ispis(stdout);
    ispisi(t, ispis);
    pretraga(t, ispis);
    // Everything written must have reached standard output: the last of it goes out here.
    if (!ispis.isprazni()) greska("ispis");
    // The table is released before the file is closed, as the run took them in the other order.
    t.oslobodi();
    return imenik.zatvori();
}
