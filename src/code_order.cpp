#include "code_order.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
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

// The numeric part of a record's code, shifted to 0..brojeva-1: numericki_deo without branches,
// for codes of the table, which hold no whitespace and are zero-filled to the field's end (so a
// code shorter than two bytes reads as 0 here too).
std::size_t broj(const zapis& z) {
    const char* s = z.sifra;
    const bool minus = s[2] == '-';
    const int pocetak = 2 + (minus || s[2] == '+');
    int n = 0;
    bool cifra = true;
    for (int i = 0; i < 3; ++i) {  // at most three digits fit after the first two bytes
        const unsigned c = static_cast<unsigned char>(s[pocetak + i]) - '0';
        cifra = cifra && c < 10;
        n = cifra ? n * 10 + static_cast<int>(c) : n;
    }
    return static_cast<std::size_t>((minus ? -n : n) - najmanji_broj);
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
    return std::uint64_t{broj(z)} << (8 * bajtova) | bajtovi(z);
}

// Sorts up to `malo` records by their whole keys, each computed once.
constexpr std::size_t malo = 256;

void mali(zapis* prvi, zapis* posle) {
    const std::size_t n = posle - prvi;
    std::array<std::uint64_t, malo> k;  // key above the record's place, so each is distinct
    for (std::size_t i = 0; i < n; ++i)
        k[i] = kljuc(prvi[i]) << 8 | i;
    std::sort(k.begin(), k.begin() + n);
    std::array<zapis, malo> redom;
    for (std::size_t i = 0; i < n; ++i)
        redom[i] = prvi[k[i] & (malo - 1)];
    std::copy(redom.begin(), redom.begin() + n, prvi);
}

// Room for a least-significant-digit radix sort of the buckets that fit it.
struct pomocni {
    std::unique_ptr<zapis[]> niz;
    std::size_t mesta = 0;
};

// Sorts [prvi, posle), whose codes agree in the bytes before `od`, by their bytes from `od` on:
// one stable counting pass per byte, last byte first, through the room in `p`.
void po_bajtovima(zapis* prvi, zapis* posle, std::size_t od, const pomocni& p) {
    const std::size_t n = posle - prvi;
    std::array<std::array<std::size_t, 256>, bajtova> broj{};
    for (const zapis* z = prvi; z < posle; ++z)
        for (std::size_t b = od; b < bajtova; ++b)
            ++broj[b][static_cast<unsigned char>(z->sifra[b])];
    zapis* iz = prvi;
    zapis* u = p.niz.get();
    for (std::size_t b = bajtova; b-- > od;) {
        auto& mesto = broj[b];
        if (mesto[static_cast<unsigned char>(prvi->sifra[b])] == n) continue;  // all alike
        std::size_t zbir = 0;
        for (std::size_t& m : mesto)
            zbir += std::exchange(m, zbir);
        for (const zapis* z = iz; z < iz + n; ++z)
            u[mesto[static_cast<unsigned char>(z->sifra[b])]++] = *z;
        std::swap(iz, u);
    }
    if (iz != prvi) std::copy(iz, iz + n, prvi);
}

void sortiraj_od(zapis* prvi, zapis* posle, int nivo, const pomocni& p);

// One pass of an in-place most-significant-digit radix sort: moves every record of [prvi, posle)
// into the bucket of its digit (0..K-1), then sorts each bucket by the next digit.
template <std::size_t K, class Cifra>
void razvrstaj(zapis* prvi, zapis* posle, int nivo, const pomocni& p, Cifra cifra) {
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
        sortiraj_od(prvi + granica[d], prvi + granica[d + 1], nivo + 1, p);
}

// Sorts [prvi, posle), whose records agree in the digits of the key before `nivo`: digit 0 is
// the numeric part, digits 1 to 5 the code's bytes.
void sortiraj_od(zapis* prvi, zapis* posle, int nivo, const pomocni& p) {
    const std::size_t n = posle - prvi;
    if (n < 2 || nivo > bajtova) return;
    if (n <= malo) return mali(prvi, posle);
    if (nivo > 0 && n <= p.mesta) return po_bajtovima(prvi, posle, nivo - 1, p);
    if (nivo == 0) return razvrstaj<brojeva>(prvi, posle, nivo, p, broj);
    razvrstaj<256>(prvi, posle, nivo, p, [b = nivo - 1](const zapis& z) {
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

// Sorts by the numeric part first with one pass into new storage, whose writes go to places
// that need not be read first; then each bucket, now small enough to stay in cache, by its
// bytes. When memory is short, the same order comes from passes in place.
void sortiraj(tabela& t) {
    const std::size_t n = t.size();
    if (n <= malo) return sortiraj_od(t.begin(), t.end(), 0, {});
    pomocni p;
    p.mesta = std::min<std::size_t>(n, 1 << 16);
    p.niz.reset(new (std::nothrow) zapis[p.mesta]);
    if (!p.niz) p.mesta = 0;

    std::array<std::size_t, brojeva + 1> granica{};
    for (const zapis& z : t)
        ++granica[broj(z) + 1];
    for (std::size_t d = 1; d <= brojeva; ++d)
        granica[d] += granica[d - 1];
    std::array<std::size_t, brojeva> sledeci;
    std::copy(granica.begin(), granica.end() - 1, sledeci.begin());
    if (!t.premesti([&sledeci](const zapis& z) { return sledeci[broj(z)]++; }))
        return sortiraj_od(t.begin(), t.end(), 0, p);
    for (std::size_t d = 0; d < brojeva; ++d)
        sortiraj_od(t.begin() + granica[d], t.begin() + granica[d + 1], 1, p);
}

const zapis* pronadji(const tabela& t, const char* sifra) {
    if (t.empty()) return nullptr;
    return static_cast<const zapis*>(
        std::bsearch(sifra, t.begin(), t.size(), sizeof(zapis), poredi2));
}
