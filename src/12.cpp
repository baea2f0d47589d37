// A console directory of names keyed by short codes: loads a file of name/code pairs, sorts
// and lists them, then answers one code with the name registered under it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "code_order.hpp"
#include "record_table.hpp"

namespace {

// The program's one failure path: prints the message on standard output and ends the process
// with status 1. The end of the process releases whatever is held.
[[noreturn]] void greska(const char* tekst) {
    std::printf("Greska: %s\n", tekst);
    std::exit(1);
}

// The input file, open for reading from its opening until zatvori or destruction.
class datoteka {
  public:
    explicit datoteka(std::FILE* f) : f_(f) {}
    datoteka(const datoteka&) = delete;
    datoteka& operator=(const datoteka&) = delete;
    ~datoteka() {
        if (f_) std::fclose(f_);
    }

    std::FILE* get() const { return f_; }
    // Closes the file: 0 when it closes cleanly, -1 when the close fails.
    int zatvori() {
        const int r = std::fclose(f_);
        f_ = nullptr;
        return r == 0 ? 0 : -1;
    }

  private:
    std::FILE* f_;
};

// Opens the named file for reading as text. A directory is refused like a file that cannot be
// opened, as the Windows console does.
datoteka otvori(const char* putanja) {
    std::error_code ec;
    std::FILE* f = std::filesystem::is_directory(putanja, ec) ? nullptr : std::fopen(putanja, "r");
    if (!f) greska("fopen");
    return datoteka(f);
}

// Asks for one code on standard input and answers with the name registered under it, or "nema".
// No input, or a token longer than any code, finds nothing.
void pretraga(const tabela& t) {
    std::fputs("Unesite sifru za pretragu: ", stdout);
    std::fflush(stdout);  // at a terminal the prompt must show before the wait
    char sifra[sizeof(zapis::sifra)];
    const std::size_t duzina = procitaj_rec(stdin, sifra, sizeof sifra - 1);
    const zapis* nadjen = duzina > 0 && duzina < sizeof sifra ? pronadji(t, sifra) : nullptr;
    if (nadjen)
        std::printf("ime je: %s\n", nadjen->ime);
    else
        std::puts("nema");
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) greska("broj arg. kom. lin.");
    datoteka ulaz = otvori(argv[1]);
    tabela t;
    if (const poruka p = ucitaj(ulaz.get(), t)) greska(p.tekst);
    sortiraj(t);
    ispisi(t, stdout);
    pretraga(t);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) greska("ispis");
    t.oslobodi();
    return ulaz.zatvori();
}
