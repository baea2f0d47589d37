#include "code_order.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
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

// What the code's bytes 2 and 3 say of its numeric part: the number they begin, and how a digit
// in byte 4 would extend it (+1 or -1 for a digit's sign, 0 when the number has ended).
struct pocetak_broja {
    std::int8_t broj = 0;
    std::int8_t znak = 0;
};

constexpr bool je_cifra(unsigned c) {
    return c - '0' < 10;
}

// Indexed by byte 2 | byte 3 << 8.
constexpr std::array<pocetak_broja, 1 << 16> pocetci = [] {
    std::array<pocetak_broja, 1 << 16> t{};
    for (unsigned x = 0; x < 256; ++x)
        for (unsigned y = 0; y < 256; ++y) {
            pocetak_broja& e = t[x | y << 8];
            const int dx = static_cast<int>(x) - '0', dy = static_cast<int>(y) - '0';
            if (je_cifra(x)) {
                e = je_cifra(y) ? pocetak_broja{static_cast<std::int8_t>(10 * dx + dy), 1}
                             : pocetak_broja{static_cast<std::int8_t>(dx), 0};
            } else if ((x == '-' || x == '+') && je_cifra(y)) {
                const int znak = x == '-' ? -1 : 1;
                e = {static_cast<std::int8_t>(znak * dy), static_cast<std::int8_t>(znak)};
            }
        }
    return t;
}();

// The numeric part of a record's code, shifted to 0..brojeva-1: numericki_deo for codes of the
// table, which hold no whitespace and are zero-filled to the field's end (so a code shorter than
// two bytes reads as 0 here too). A table lookup and no branches: the count of digits varies
// from code to code and would defeat branch prediction.
inline std::size_t broj(const zapis& z) {
    const auto* s = reinterpret_cast<const unsigned char*>(z.sifra);
    const pocetak_broja e = pocetci[s[2] | s[3] << 8];
    const int d = s[4] - '0';
    const int znak = je_cifra(s[4]) ? e.znak : 0;  // the sign of the third digit, 0 when none
    return static_cast<std::size_t>(e.broj * (1 + 9 * (znak & 1)) + znak * d - najmanji_broj);
}

// The code's bytes as one number, first byte highest: since bytes past a code's end are zero,
// comparing these numbers compares the codes as strcmp does.
inline std::uint64_t bajtovi(const zapis& z) {
    static_assert(sizeof(zapis) == 26 && offsetof(zapis, sifra) == 20);
    if constexpr (std::endian::native == std::endian::little) {
        // One load of the record's last eight bytes, the code's six among them, turned around.
        std::uint64_t w;
        std::memcpy(&w, reinterpret_cast<const char*>(&z) + sizeof(zapis) - 8, 8);
        w = (w & 0x00000000ffffffff) << 32 | w >> 32;
        w = (w & 0x0000ffff0000ffff) << 16 | (w & 0xffff0000ffff0000) >> 16;
        w = (w & 0x00ff00ff00ff00ff) << 8 | (w & 0xff00ff00ff00ff00) >> 8;
        return w >> 8 & 0xffffffffff;  // the code's bytes 0 to 4, first byte highest
    }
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

// Room for the passes of the sort. Keys: sorting a bucket of up to `mesta` records by keys takes
// two arrays of keys and one of records. Pool: an in-place pass moves records through a pool
// that takes `blok` records of each bucket at a time.
struct pomocni {
    static constexpr int mesto_bita = 24;  // low bits of a key: the record's place in its bucket
    std::size_t mesta = 0;
    std::unique_ptr<std::uint64_t[]> kljucevi;
    std::unique_ptr<zapis[]> redom;
    std::size_t blok = 1;
    std::unique_ptr<zapis[]> velika_zaliha;
    std::array<zapis, brojeva> mala_zaliha;  // the pool for blocks of one record

    explicit pomocni(std::size_t n) {
        const std::size_t m = std::min<std::size_t>(n, 1 << 16);
        kljucevi.reset(new (std::nothrow) std::uint64_t[2 * m]);
        redom.reset(new (std::nothrow) zapis[m]);
        if (kljucevi && redom) mesta = m;
        // Blocks grow with the table up to a size the memory system streams well; the pool
        // stays a small part of the table.
        const std::size_t b = std::clamp<std::size_t>(n / (8 * brojeva), 1, 128);
        if (b > 1) velika_zaliha.reset(new (std::nothrow) zapis[brojeva * b]);
        if (velika_zaliha) blok = b;
    }
    zapis* zaliha() { return velika_zaliha ? velika_zaliha.get() : mala_zaliha.data(); }
};

// One stable counting pass: moves the n keys of `iz` to `u` in the order of their byte at bit
// `pomak`. The keys go in four runs, each with counters of its own, so that when most keys share
// a byte, four chains of increments advance side by side instead of one.
void po_bajtu(const std::uint64_t* iz, std::uint64_t* u, std::size_t n, int pomak) {
    constexpr std::size_t tokova = 4;
    // Run q is [q * deo, (q + 1) * deo); the last run also takes the rest.
    const std::size_t deo = n / tokova;
    auto bajt = [pomak](std::uint64_t k) { return static_cast<std::size_t>(k >> pomak & 0xff); };
    std::array<std::array<std::uint32_t, 256>, tokova> mesto{};
    for (std::size_t j = 0; j < deo; ++j)
        for (std::size_t q = 0; q < tokova; ++q)
            ++mesto[q][bajt(iz[q * deo + j])];
    for (std::size_t i = tokova * deo; i < n; ++i)
        ++mesto[tokova - 1][bajt(iz[i])];
    std::uint32_t zbir = 0;
    for (std::size_t v = 0; v < 256; ++v)
        for (auto& m : mesto)
            zbir += std::exchange(m[v], zbir);
    for (std::size_t j = 0; j < deo; ++j)
        for (std::size_t q = 0; q < tokova; ++q) {
            const std::uint64_t k = iz[q * deo + j];
            u[mesto[q][bajt(k)]++] = k;
        }
    for (std::size_t i = tokova * deo; i < n; ++i)
        u[mesto[tokova - 1][bajt(iz[i])]++] = iz[i];
}

// Sorts [prvi, posle), whose codes agree in their numeric part, by their bytes: a key of the
// code's bytes above the record's place goes through one stable counting pass per byte that
// varies, last byte first; then the records are gathered in key order. Moving 8-byte keys
// instead of whole records halves the traffic.
void po_kljucevima(zapis* prvi, zapis* posle, pomocni& p) {
    static_assert(8 * bajtova + pomocni::mesto_bita <= 64);
    const std::size_t n = posle - prvi;
    std::uint64_t* iz = p.kljucevi.get();
    std::uint64_t* u = iz + p.mesta;
    const std::uint64_t prvi_bajtovi = bajtovi(prvi[0]);
    std::uint64_t razlike = 0;  // the bits in which some code differs from the first
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t b = bajtovi(prvi[i]);
        iz[i] = b << pomocni::mesto_bita | i;
        razlike |= b ^ prvi_bajtovi;
    }
    for (int d = 0; d < bajtova; ++d) {  // byte d from the right is the code's byte bajtova-1-d
        if ((razlike >> (8 * d) & 0xff) == 0) continue;
        po_bajtu(iz, u, n, pomocni::mesto_bita + 8 * d);
        std::swap(iz, u);
    }
    constexpr std::uint64_t maska = (std::uint64_t{1} << pomocni::mesto_bita) - 1;
    for (std::size_t i = 0; i < n; ++i)
        p.redom[i] = prvi[iz[i] & maska];
    std::copy(p.redom.get(), p.redom.get() + n, prvi);
}

void sortiraj_od(zapis* prvi, zapis* posle, int nivo, pomocni& p);

// One pass of an in-place most-significant-digit radix sort: moves every record of [prvi, posle)
// into the bucket of its digit (0..K-1), then sorts each bucket by the next digit.
//
// Records reach their buckets through the pool. Taking the next block of a bucket's records into
// the pool frees their places for records of that bucket; each record leaves the pool for the
// next free place of its own bucket, and a bucket with no free place left has its next block
// taken first. So every record is read from the table once and written once, and the table is
// met in blocks that the memory system streams rather than at one random place per record. Each
// bucket has at most `blok` free places at a time, so the pool never holds more than K blocks.
template <std::size_t K, class Cifra>
void razvrstaj(zapis* prvi, zapis* posle, int nivo, pomocni& p, Cifra cifra) {
    static_assert(K <= brojeva);
    std::array<std::size_t, K + 1> granica{};  // bucket d is [granica[d], granica[d + 1])
    for (const zapis* z = prvi; z < posle; ++z)
        ++granica[cifra(*z) + 1];
    for (std::size_t d = 1; d <= K; ++d)
        granica[d] += granica[d - 1];

    std::array<std::size_t, K> upisano;    // bucket d is settled in [granica[d], upisano[d])
    std::array<std::size_t, K> procitano;  // and its records before procitano[d] are taken
    std::copy(granica.begin(), granica.end() - 1, upisano.begin());
    std::copy(granica.begin(), granica.end() - 1, procitano.begin());
    zapis* const zaliha = p.zaliha();
    std::size_t u_zalihi = 0;
    auto uzmi = [&](std::size_t d) {  // takes bucket d's next block into the pool
        const std::size_t od = procitano[d], m = std::min(p.blok, granica[d + 1] - od);
        std::copy(prvi + od, prvi + od + m, zaliha + u_zalihi);
        u_zalihi += m;
        procitano[d] = od + m;
    };
    for (std::size_t d = 0; d < K; ++d) {
        while (procitano[d] < granica[d + 1]) {
            uzmi(d);
            while (u_zalihi > 0) {
                zapis& z = zaliha[u_zalihi - 1];
                const std::size_t c = cifra(z);
                if (upisano[c] < procitano[c]) {
                    prvi[upisano[c]++] = z;
                    --u_zalihi;
                } else {
                    // No free place in bucket c: z changes places with the first record of its
                    // next block, and the rest of that block joins the pool.
                    std::swap(z, prvi[upisano[c]++]);
                    procitano[c] = upisano[c];
                    uzmi(c);
                }
            }
        }
    }
    for (std::size_t d = 0; d < K; ++d)
        sortiraj_od(prvi + granica[d], prvi + granica[d + 1], nivo + 1, p);
}

// Sorts [prvi, posle), whose records agree in the digits of the key before `nivo`: digit 0 is
// the numeric part, digits 1 to 5 the code's bytes.
void sortiraj_od(zapis* prvi, zapis* posle, int nivo, pomocni& p) {
    const std::size_t n = posle - prvi;
    if (n < 2 || nivo > bajtova) return;
    if (n <= malo) return mali(prvi, posle);
    if (nivo > 0 && n <= p.mesta) return po_kljucevima(prvi, posle, p);
    if (nivo == 0) {
        return razvrstaj<brojeva>(prvi, posle, nivo, p, [](const zapis& z) { return broj(z); });
    }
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

void sortiraj(tabela& t) {
    pomocni p(t.size());
    sortiraj_od(t.begin(), t.end(), 0, p);
}

const zapis* pronadji(const tabela& t, const char* sifra) {
    if (t.empty()) return nullptr;
    return static_cast<const zapis*>(
        std::bsearch(sifra, t.begin(), t.size(), sizeof(zapis), poredi2));
}
