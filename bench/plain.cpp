// The directory program in its plain form, the baseline of the benchmark: one fscanf per pair,
// the table grown by one record with realloc, qsort and bsearch with atoi-based comparisons,
// one printf per line. Assumes well-formed input.
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct zapis {
    char ime[20];
    char sifra[6];
};

[[noreturn]] void greska(const char* tekst) {
    std::printf("Greska: %s\n", tekst);
    std::exit(1);
}

int poredi_sifre(const char* x, const char* y) {
    const int nx = std::atoi(x + 2), ny = std::atoi(y + 2);
    return nx != ny ? nx - ny : std::strcmp(x, y);
}

int poredi(const void* a, const void* b) {
    return poredi_sifre(static_cast<const zapis*>(a)->sifra, static_cast<const zapis*>(b)->sifra);
}

int poredi2(const void* k, const void* r) {
    return poredi_sifre(static_cast<const char*>(k), static_cast<const zapis*>(r)->sifra);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) greska("broj arg. kom. lin.");
    std::FILE* f = std::fopen(argv[1], "r");
    if (!f) greska("fopen");
    zapis* niz = nullptr;
    int broj = 0;
    char ime[20], sifra[6];
    while (std::fscanf(f, "%19s%5s", ime, sifra) == 2) {
        ++broj;
        niz = static_cast<zapis*>(std::realloc(niz, broj * sizeof(zapis)));
        std::strcpy(niz[broj - 1].ime, ime);
        std::strcpy(niz[broj - 1].sifra, sifra);
    }
    std::qsort(niz, broj, sizeof(zapis), poredi);
    for (int i = 0; i < broj; ++i)
        std::printf("%s %s\n", niz[i].ime, niz[i].sifra);
    std::printf("Unesite sifru za pretragu: ");
    char trazena[6];
    std::scanf("%5s", trazena);
    const zapis* z =
        static_cast<const zapis*>(std::bsearch(trazena, niz, broj, sizeof(zapis), poredi2));
    if (z)
        std::printf("ime je: %s\n", z->ime);
    else
        std::puts("nema");
    std::free(niz);
    return std::fclose(f);
}
