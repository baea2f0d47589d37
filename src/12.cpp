// A console directory of names keyed by short codes: loads a file of name/code pairs, sorts
// and lists them, then answers one code with the name registered under it. Every text the
// program says is here.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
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

// Writes the texts one after another at `kuda`, which has room for them, and returns what they
// make. The program's lines are put together here rather than by printf, whose MinGW-w64 form
// would bring a converter of numbers the program never prints into 12.exe.
template <std::size_t N>
std::string_view spoji(char (&kuda)[N], std::initializer_list<std::string_view> delovi) {
    std::size_t n = 0;
    for (const std::string_view d : delovi) {
        std::memcpy(kuda + n, d.data(), d.size());
        n += d.size();
    }
    return {kuda, n};
}

// The program's one failure path: prints "Greska: " and the text as one line on standard output,
// on a line of its own after whatever was written before it, and ends the process with status 1.
// The end of the process releases whatever is held. The line is sized by the text, so that any
// message fits.
template <std::size_t N>
[[noreturn]] void greska(standardni_izlaz& izlaz, const char (&tekst)[N]) {
    char poruka[sizeof "\nGreska: \n" - 1 + N];
    (void)izlaz.pisi(spoji(poruka, {izlaz.na_pocetku_linije() ? "" : "\n",
                                    "Greska: ", std::string_view(tekst), "\n"}));
    std::exit(1);
}

// Ends the run for want of memory, in loading or in the sort.
[[noreturn]] void bez_memorije(standardni_izlaz& izlaz) {
    greska(izlaz, "nema memorije");
}

// Ends the run with the message for why loading stopped: what went wrong and, for a token too
// long, the line it starts on.
[[noreturn]] void greska(standardni_izlaz& izlaz, const prekid& p) {
    std::string_view dugacko;
    switch (p.razlog_prekida) {
        case razlog::nema_memorije:
            bez_memorije(izlaz);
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
    char red[std::numeric_limits<std::uint64_t>::digits10 + 1];
    const std::string_view broj(red, std::to_chars(red, red + sizeof red, p.red).ptr - red);
    char tekst[najduze + sizeof " (red )" + sizeof red];
    tekst[spoji(tekst, {dugacko, " (red ", broj, ")"}).size()] = '\0';
    greska(izlaz, tekst);
}

// The record the code read names: as the token's bytes, and where a code page exists beside
// UTF-8 (on Windows) in the code's other encoding too, in the order the input asks for, so that a
// code saved or typed in either encoding finds a directory saved in either. The other encoding is
// that of the whole token, NULs in their places (a NUL ends a code, as in the file), so that its
// width is that of the directory's encoding.
const zapis* nadji(const tabela& t, const char* sifra, std::size_t duzina,
                   const standardni_ulaz& ulaz, kodiranje prikaz) {
    char drugi[najduza_sifra + 1];
    const std::size_t n = ulaz.u_drugom_kodiranju({sifra, duzina}, drugi, najduza_sifra);
    const zapis* u_drugom = n > 0 ? pronadji(t, drugi) : nullptr;
    if (u_drugom && ulaz.drugo_kodiranje_prvo(prikaz)) return u_drugom;
    if (duzina > 0 && duzina <= najduza_sifra)
        if (const zapis* z = pronadji(t, sifra)) return z;
    return u_drugom;
}

// Asks for one code on standard input and answers with the name registered under it, or with
// `nema` when there is none.
// The prompt must have reached the user before anything is read: if it cannot, the run ends
// there. No input, or a token longer than any code, finds nothing; a failed read ends the run.
// Redirected input is read by the directory file's text rules (a byte order mark, UTF-16); at a
// Windows console the typed text comes as characters. At a terminal, a code whose line ended
// without a line break (Ctrl-D after it) has its answer on a line of its own.
void pretraga(const tabela& t, kodiranje prikaz, standardni_ulaz& ulaz, standardni_izlaz& izlaz) {
    if (!izlaz.pisi(upit)) greska(izlaz, "ispis");
    tekst_izvora tekst(ulaz);
    izvor& sifre = ulaz.znakovi() ? static_cast<izvor&>(ulaz) : tekst;
    // Room for a code of as many characters in UTF-8, four bytes each at most.
    char procitano[4 * najduza_sifra + 1];
    const procitana_sifra sifra =
        procitaj_sifru(sifre, ulaz.terminal(), procitano, sizeof procitano - 1);
    if (sifra.neuspeh) greska(izlaz, "citanje");
    const zapis* nadjen =
        sifra.duzina < sizeof procitano ? nadji(t, procitano, sifra.duzina, ulaz, prikaz) : nullptr;
    const std::string_view nova_linija = ulaz.terminal() && !sifra.linija_zavrsena ? "\n" : "";
    // Exactly the longest answer's room: a line break before it, the longer of the two texts (a
    // name of najduze_ime bytes at most), and its own line break.
    char odgovor[1 + std::max(sizeof ime_je - 1 + najduze_ime, sizeof nema - 1) + 1];
    const std::string_view linija =
        nadjen ? spoji(odgovor, {nova_linija, ime_je, std::string_view(nadjen->ime), "\n"})
               : spoji(odgovor, {nova_linija, nema, "\n"});
    if (!izlaz.pisi(linija)) greska(izlaz, "ispis");
}

}  // namespace

// The program throws no exception. Should the runtime ever end it for one, it ends at once, as
// std::abort ends it: GNU's runtime's own handler would write to standard error, which the program
// never uses, and would bring a demangler and a printf into the program. (Another runtime, such as
// LLVM's libc++, keeps its own handler.)
#ifdef __GLIBCXX__
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
#endif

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
    if (!sortiraj(t)) bez_memorije(izlaz);
    // Where the console reads text through a code page, the whole directory shows in one
    // encoding, as an editor shows a file.
    const kodiranje prikaz = izlaz.kroz_kodnu_stranu() ? kodiranje_imenika(t) : kodiranje::utf8;
    izlaz.prikazuj(prikaz);
    if (!ispisi(t, izlaz)) greska(izlaz, "ispis");
    pretraga(t, prikaz, ulaz, izlaz);
    // The table is released before the file is closed, as the run took them in the other order.
    t.oslobodi();
    return imenik.zatvori();
}
