#include "code_order.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr int najmanji_broj = -99;  // the smallest numeric part of a code of five bytes
constexpr int brojeva = 999 - najmanji_broj + 1;
constexpr int bajtova = sizeof(zapis::sifra) - 1;

int poredi_sifre(const char* x, const char* y) {
    const int nx = numericki_deo(x), ny = numericki_deo(y);
    if (nx != ny) return nx - ny;
    return std::strcmp(x, y);
}

// The code's bytes as one number, first byte highest: since bytes past a code's end are zero,
// comparing these numbers compares the codes as strcmp does.
std::uint64_t bajtovi(const zapis& z) {
    std::uint64_t k = 0;
    for (int i = 0; i < bajtova; ++i)
        k = k << 8 | static_cast<unsigned char>(z.sifra[i]);
    return k;
}

// The record's whole sort key: its numeric part above its bytes, so that comparing keys
// compares records as poredi does.
std::uint64_t kljuc(const zapis& z) {
    return static_cast<std::uint64_t>(numericki_deo(z.sifra) - najmanji_broj) << (8 * bajtova) |
           bajtovi(z);
}

template <class Kljuc>
void umetanjem(zapis* prvi, zapis* posle, Kljuc k) {
    for (zapis* i = prvi + 1; i < posle; ++i) {
        const zapis z = *i;
        const std::uint64_t kz = k(z);
        zapis* j = i;
        for (; j > prvi && k(j[-1]) > kz; --j)
            *j = j[-1];
        *j = z;
    }
}

void sortiraj_od(zapis* prvi, zapis* posle, int nivo);

// One pass of an in-place most-significant-digit radix sort: moves every record of [prvi, posle)
// into the bucket of its digit (0..K-1), then sorts each bucket by the next digit.
template <std::size_t K, class Cifra>
void razvrstaj(zapis* prvi, zapis* posle, int nivo, Cifra cifra) {
    std::array<std::size_t, K + 1> granica{};  // bucket d is [granica[d], granica[d + 1])
    for (const zapis* z = prvi; z < posle; ++z)
        ++granica[cifra(*z) + 1];
    for (std::size_t d = 1; d <= K; ++d)
        granica[d] += granica[d - 1];

    std::array<std::size_t, K> sledeci;  // next unsorted place of each bucket
    std::copy(granica.begin(), granica.end() - 1, sledeci.begin());
    for (std::size_t d = 0; d < K; ++d) {
        for (std::size_t& i = sledeci[d]; i < granica[d + 1]; ++i) {
            for (std::size_t c = cifra(prvi[i]); c != d; c = cifra(prvi[i]))
                std::swap(prvi[i], prvi[sledeci[c]++]);
        }
    }
    for (std::size_t d = 0; d < K; ++d)
        sortiraj_od(prvi + granica[d], prvi + granica[d + 1], nivo + 1);
}

// Sorts [prvi, posle) whose records agree in the digits of the key before `nivo`: digit 0 is the
// numeric part, digits 1 to 5 the code's bytes.
void sortiraj_od(zapis* prvi, zapis* posle, int nivo) {
    constexpr std::ptrdiff_t malo = 32;  // below this, insertion sort is faster than a pass
    if (posle - prvi < 2 || nivo > bajtova) return;
    if (nivo == 0) {
        if (posle - prvi < malo) return umetanjem(prvi, posle, kljuc);
        return razvrstaj<brojeva>(prvi, posle, nivo, [](const zapis& z) {
            return static_cast<std::size_t>(numericki_deo(z.sifra) - najmanji_broj);
        });
    }
    if (posle - prvi < malo) return umetanjem(prvi, posle, bajtovi);
    razvrstaj<256>(prvi, posle, nivo, [b = nivo - 1](const zapis& z) {
        return static_cast<std::size_t>(static_cast<unsigned char>(z.sifra[b]));
    });
}

}  // namespace

int numericki_deo(const char* sifra) {
    if (sifra[0] == '\0' || sifra[1] == '\0') return 0;
    const char* p = sifra + 2;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool minus = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int n = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        n = n * 10 + (*p - '0');
    return minus ? -n : n;
}

int poredi(const void* a, const void* b) {
    return poredi_sifre(static_cast<const zapis*>(a)->sifra, static_cast<const zapis*>(b)->sifra);
}

int poredi2(const void* k, const void* r) {
    return poredi_sifre(static_cast<const char*>(k), static_cast<const zapis*>(r)->sifra);
}

void sortiraj(tabela& t) {
    sortiraj_od(t.begin(), t.end(), 0);
}

const zapis* pronadji(const tabela& t, const char* sifra) {
    if (t.empty()) return nullptr;
    return static_cast<const zapis*>(
        std::bsearch(sifra, t.begin(), t.size(), sizeof(zapis), poredi2));
}
