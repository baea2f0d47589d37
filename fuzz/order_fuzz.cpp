// Bytes as codes: checks that poredi and poredi2 agree in sign and are a total order
// (antisymmetric, transitive on triples), and that the sort orders tables of these codes as
// qsort with poredi does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "code_order.hpp"
#include "helpers.hpp"
#include "record_table.hpp"

namespace {

// Up to three codes as loading makes them: up to five bytes each, no whitespace or Ctrl-Z,
// stored up to the first NUL and zero-filled. The first byte of each gives its length.
std::vector<zapis> sifre_iz_bajtova(const std::uint8_t* p, std::size_t n) {
    std::vector<zapis> v;
    std::size_t i = 0;
    while (v.size() < 3 && i < n) {
        const std::size_t duzina = 1 + p[i++] % najduza_sifra;
        std::string sifra;
        for (; sifra.size() < duzina && i < n; ++i) {
            if (!belina(p[i]) && p[i] != ctrl_z) sifra += static_cast<char>(p[i]);
        }
        v.push_back(napravi_zapis("r" + std::to_string(v.size()), sifra));
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p, std::size_t n) {
    const std::vector<zapis> v = sifre_iz_bajtova(p, n);
    for (const zapis& a : v) {
        proveri(poredi(&a, &a) == 0, "reflexive");
        for (const zapis& b : v) {
            const int ab = znak(poredi(&a, &b));
            proveri(ab == znak(poredi2(a.sifra, &b)), "poredi2 agrees with poredi");
            proveri(ab == -znak(poredi(&b, &a)), "antisymmetric");
            proveri((ab == 0) == (std::strcmp(a.sifra, b.sifra) == 0), "zero only for equal codes");
            for (const zapis& c : v) {
                if (ab <= 0 && poredi(&b, &c) <= 0) proveri(poredi(&a, &c) <= 0, "transitive");
            }
        }
    }
    // Tables of these codes, small and large enough for every pass of the sort.
    for (std::size_t puta : {1, 100, 1000}) {
        tabela t, po_definiciji;
        for (std::size_t k = 0; k < puta; ++k)
            for (const zapis& z : v)
                proveri(dodaj(t, z) && dodaj(po_definiciji, z), "memory");
        proveri(sortiraj(t), "room for the sort");
        if (!po_definiciji.empty())
            std::qsort(po_definiciji.begin(), po_definiciji.size(), sizeof(zapis), poredi);
        for (std::size_t i = 0; i < t.size(); ++i)
            proveri(std::strcmp(t.begin()[i].sifra, po_definiciji.begin()[i].sifra) == 0,
                    "sort equals qsort with poredi");
    }
    return 0;
}
