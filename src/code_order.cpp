#include "code_order.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "sort_key.hpp"

namespace {

using kljuc_sorta::bajtova;
using kljuc_sorta::brojeva;

int poredi_sifre(const char* x, const char* y) {
    const int nx = numericki_deo(x), ny = numericki_deo(y);
    if (nx != ny) return nx - ny;
    return std::strcmp(x, y);
}

// Sorts up to `malo` records by their whole keys, each computed once. A record's place in its
// run goes into the key's low byte, which makes the keys distinct.
constexpr std::size_t malo = 256;
static_assert(std::has_single_bit(malo) && malo <= 256, "a place must fit the key's low byte");
static_assert(std::bit_width(unsigned{brojeva - 1}) + 8 * bajtova + 8 <= 64,
              "a numeric part, the code's bytes and a place fit one key");

void mali(zapis* prvi, zapis* posle) {
    const std::size_t n = posle - prvi;
    std::array<std::uint64_t, malo> k;  // key above the record's place, so each is distinct
    for (std::size_t i = 0; i < n; ++i)
        k[i] = kljuc_sorta::kljuc(prvi[i]) << 8 | i;
    std::sort(k.begin(), k.begin() + n);
    std::array<zapis, malo> redom;
    for (std::size_t i = 0; i < n; ++i)
        redom[i] = prvi[k[i] & (malo - 1)];
    std::copy(redom.begin(), redom.begin() + n, prvi);
}

// Room for the passes of the sort of a table of n records. Keys: sorting a bucket of up to
// `mesta` records by keys takes two arrays of keys (or of codes and counters) and one of records.
// Pool: an in-place pass into `kofa` buckets moves records through a pool that takes `blok`
// records of each bucket at a time. Both sizes follow from n alone, and so the order of records
// with equal codes does too, whatever room a thread has of its own.
struct pomocni {
    static constexpr int mesto_bita = 24;  // low bits of a key: the record's place in its bucket
    static constexpr std::size_t najvise_mesta = 1 << 16;  // the largest bucket sorted by keys
    static_assert(najvise_mesta <= std::size_t{1} << mesto_bita);
    std::size_t mesta = 0;
    std::unique_ptr<std::uint64_t[]> kljucevi;
    std::unique_ptr<zapis[]> redom;
    std::size_t blok = 1;
    std::unique_ptr<zapis[]> velika_zaliha;
    std::array<zapis, brojeva> mala_zaliha;  // the pool for blocks of one record

    pomocni(std::size_t n, std::size_t kofa) {
        const std::size_t m = std::min(n, najvise_mesta);
        kljucevi.reset(new (std::nothrow) std::uint64_t[2 * m]);
        redom.reset(new (std::nothrow) zapis[m]);
        if (kljucevi && redom) mesta = m;
        // Blocks grow with the table up to a size the memory system streams well; the pool
        // stays a small part of the table.
        const std::size_t b = std::clamp<std::size_t>(n / (8 * brojeva), 1, 128);
        if (b > 1 && kofa > 0) velika_zaliha.reset(new (std::nothrow) zapis[kofa * b]);
        if (velika_zaliha) blok = b;
    }
    // Makes the pool of blocks one for `kofa` buckets, when memory allows; else it stays.
    void zaliha_za(std::size_t kofa) {
        if (!velika_zaliha) return;
        if (zapis* z = new (std::nothrow) zapis[kofa * blok]) velika_zaliha.reset(z);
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

// Sorts the n records at prvi by their codes' bytes, stably, given those bytes in the first half
// of the key room and the places at which some of them differ (bit d: the code's byte
// bajtova-1-d). A key of the bytes above the record's place goes through one stable counting pass
// per such place, last byte first; then the records are gathered in key order. Moving 8-byte keys
// instead of whole records halves the traffic.
void po_bajtovima(zapis* prvi, std::size_t n, unsigned razlikuju_se, pomocni& p) {
    static_assert(8 * bajtova + pomocni::mesto_bita <= 64);
    std::uint64_t* iz = p.kljucevi.get();
    std::uint64_t* u = iz + p.mesta;
    for (std::size_t i = 0; i < n; ++i)
        iz[i] = iz[i] << pomocni::mesto_bita | i;
    for (int d = 0; d < bajtova; ++d) {
        if ((razlikuju_se >> d & 1) == 0) continue;
        po_bajtu(iz, u, n, pomocni::mesto_bita + 8 * d);
        std::swap(iz, u);
    }
    constexpr std::uint64_t maska = (std::uint64_t{1} << pomocni::mesto_bita) - 1;
    for (std::size_t i = 0; i < n; ++i)
        p.redom[i] = prvi[iz[i] & maska];
    std::copy(p.redom.get(), p.redom.get() + n, prvi);
}

// Sorts [prvi, posle), whose codes agree in their numeric part, by their bytes, stably.
//
// Codes are renumbered place by place: a byte's rank among the values met at its place, times
// the product of the counts of values met at the places after it, summed over the places. The
// renumbered codes order the records as their bytes do and lie below the product of all the
// counts. When that product is small, one stable counting pass by the renumbered code puts every
// record in its place: codes of a few letters and digits take one pass instead of one per byte
// that varies. Otherwise the bucket goes by its bytes.
//
// Small: the counters fit the key room's second half (p.mesta of them), and there are at most
// `brojaca_po_zapisu` for each record, since setting and summing a counter costs a fraction of
// what a byte pass costs a record.
constexpr std::size_t brojaca_po_zapisu = 16;
void po_kljucevima(zapis* prvi, zapis* posle, pomocni& p) {
    const std::size_t n = posle - prvi;
    std::uint64_t* const kod = p.kljucevi.get();       // a code's bytes, then its renumbered form
    std::array<std::array<bool, 256>, bajtova> ima{};  // ima[d][v]: value v is met at place d
    for (std::size_t i = 0; i < n; ++i) {
        kod[i] = kljuc_sorta::bajtovi(prvi[i]);
        for (int d = 0; d < bajtova; ++d)  // place d is the code's byte bajtova-1-d
            ima[d][kod[i] >> (8 * d) & 0xff] = true;
    }
    std::array<std::array<std::uint32_t, 256>, bajtova> dodaje;  // what value v at place d adds
    std::array<std::uint32_t, bajtova> vrednosti_mesta{};
    unsigned razlikuju_se = 0;
    for (int d = 0; d < bajtova; ++d) {
        for (bool b : ima[d])
            vrednosti_mesta[d] += b;
        if (vrednosti_mesta[d] > 1) razlikuju_se |= 1u << d;
    }
    const std::size_t najvise = std::min(p.mesta, brojaca_po_zapisu * n);
    std::size_t vrednosti = 1;  // at most najvise, so that it times 256 overflows no size_t
    for (int d = 0; d < bajtova; ++d) {
        if (vrednosti * vrednosti_mesta[d] > najvise) return po_bajtovima(prvi, n, razlikuju_se, p);
        std::uint32_t rang = 0;
        for (std::size_t v = 0; v < 256; ++v) {
            dodaje[d][v] = static_cast<std::uint32_t>(rang * vrednosti);
            rang += ima[d][v];
        }
        vrednosti *= vrednosti_mesta[d];
    }
    std::uint64_t* const mesto = kod + p.mesta;
    std::fill(mesto, mesto + vrednosti, 0);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t k = 0;
        for (int d = 0; d < bajtova; ++d)
            k += dodaje[d][kod[i] >> (8 * d) & 0xff];
        kod[i] = k;
        ++mesto[k];
    }
    std::uint64_t zbir = 0;
    for (std::size_t v = 0; v < vrednosti; ++v)
        zbir += std::exchange(mesto[v], zbir);
    for (std::size_t i = 0; i < n; ++i)
        p.redom[mesto[kod[i]]++] = prvi[i];
    std::copy(p.redom.get(), p.redom.get() + n, prvi);
}

// How many records of [prvi, posle) have each digit (0..K-1): digit d's count at d + 1, 0 at 0.
template <std::size_t K, class Cifra>
std::array<std::size_t, K + 1> prebroj(const zapis* prvi, const zapis* posle, Cifra cifra) {
    std::array<std::size_t, K + 1> broj{};
    for (const zapis* z = prvi; z < posle; ++z)
        ++broj[cifra(*z) + 1];
    return broj;
}

// One pass of an in-place most-significant-digit radix sort: given prebroj's counts of the
// records at prvi, moves each of them into the bucket of its digit (0..K-1) and returns the
// buckets' bounds: bucket d is [prvi + granica[d], prvi + granica[d + 1]).
//
// Records reach their buckets through the pool. Taking the next block of a bucket's records into
// the pool frees their places for records of that bucket; each record leaves the pool for the
// next free place of its own bucket, and a bucket with no free place left has its next block
// taken first. So every record is read from the table once and written once, and the table is
// met in blocks that the memory system streams rather than at one random place per record. Each
// bucket has at most `blok` free places at a time, so the pool never holds more than K blocks.
template <std::size_t K, class Cifra>
std::array<std::size_t, K + 1> razvrstaj(zapis* prvi, pomocni& p, Cifra cifra,
                                         std::array<std::size_t, K + 1> granica) {
    static_assert(K <= brojeva);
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
    return granica;
}

// Sorts [prvi, posle), whose records agree in the digits of the key before `nivo` (at least 1):
// digit 0 is the numeric part, digits 1 to 5 the code's bytes.
void sortiraj_od(zapis* prvi, zapis* posle, int nivo, pomocni& p) {
    const std::size_t n = posle - prvi;
    if (n < 2 || nivo > bajtova) return;
    if (n <= malo) return mali(prvi, posle);
    if (n <= p.mesta) return po_kljucevima(prvi, posle, p);
    auto bajt = [b = nivo - 1](const zapis& z) {
        return static_cast<std::size_t>(static_cast<unsigned char>(z.sifra[b]));
    };
    const auto granica = razvrstaj<256>(prvi, p, bajt, prebroj<256>(prvi, posle, bajt));
    for (std::size_t d = 0; d < 256; ++d)
        sortiraj_od(prvi + granica[d], prvi + granica[d + 1], nivo + 1, p);
}

// A table this large has its buckets of one numeric part sorted by two threads.
constexpr std::size_t najmanje_za_dve_niti = std::size_t{1} << 16;

// prebroj<brojeva>, the second half of a large table counted by a second thread.
template <class Cifra>
std::array<std::size_t, brojeva + 1> prebroj_u_dve_niti(const zapis* prvi, const zapis* posle,
                                                        Cifra cifra) {
    const std::size_t n = posle - prvi;
    const zapis* const sredina = prvi + n / 2;
    std::array<std::size_t, brojeva + 1> druga_polovina{};
    std::thread nit;
    if (n >= najmanje_za_dve_niti) {
        try {
            nit = std::thread([&] { druga_polovina = prebroj<brojeva>(sredina, posle, cifra); });
        } catch (const std::system_error&) {
            // No thread to spare: this one counts it all.
        }
    }
    if (!nit.joinable()) return prebroj<brojeva>(prvi, posle, cifra);
    auto broj = prebroj<brojeva>(prvi, sredina, cifra);
    nit.join();
    for (std::size_t d = 0; d <= brojeva; ++d)
        broj[d] += druga_polovina[d];
    return broj;
}

// Sorts each bucket of one numeric part that the first pass made in [prvi, ...): bucket d is
// [prvi + granica[d], prvi + granica[d + 1]). The buckets go one at a time to whichever of two
// threads is free, each with room of its own, those that go through the pool again first, so
// that no long one comes last. A bucket's sort depends on the bucket and the table's size alone,
// so the order is the same whichever thread sorts it.
void sortiraj_kofe(zapis* prvi, const std::array<std::size_t, brojeva + 1>& granica, std::size_t n,
                   pomocni& p) {
    auto velika = [&](std::size_t d) { return granica[d + 1] - granica[d] > p.mesta; };
    std::array<std::uint16_t, brojeva> redosled;  // the buckets in the order they are taken
    std::size_t k = 0;
    for (bool prvo_velike : {true, false})
        for (std::size_t d = 0; d < brojeva; ++d)
            if (velika(d) == prvo_velike) redosled[k++] = static_cast<std::uint16_t>(d);
    std::atomic<std::size_t> sledeca{0};  // the place in redosled of the next bucket to be taken
    auto uzimaj = [&](pomocni& q) {       // takes buckets until none is left
        for (std::size_t i; (i = sledeca.fetch_add(1, std::memory_order_relaxed)) < brojeva;)
            sortiraj_od(prvi + granica[redosled[i]], prvi + granica[redosled[i] + 1], 1, q);
    };
    p.zaliha_za(256);  // later passes go by a byte: the first pass's larger pool is given back
    std::optional<pomocni> drugi;
    std::thread nit;
    if (n >= najmanje_za_dve_niti) {
        drugi.emplace(n, 256);
        if (drugi->mesta == p.mesta && drugi->blok == p.blok) {
            try {
                nit = std::thread(uzimaj, std::ref(*drugi));
            } catch (const std::system_error&) {
                // No thread to spare: this one sorts every bucket.
            }
        }
    }
    uzimaj(p);
    if (nit.joinable()) nit.join();
}

}  // namespace

int numericki_deo(const char* sifra) {
    if (sifra[0] == '\0' || sifra[1] == '\0') return 0;
    const char* p = sifra + 2;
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
    const std::size_t n = t.size();
    if (n <= malo) return mali(t.begin(), t.end());
    pomocni p(n, brojeva);
    auto broj = [](const zapis& z) { return kljuc_sorta::broj(z); };
    const auto granica =
        razvrstaj<brojeva>(t.begin(), p, broj, prebroj_u_dve_niti(t.begin(), t.end(), broj));
    sortiraj_kofe(t.begin(), granica, n, p);
}

// A lower bound in the order of poredi2: each runtime's bsearch picks its own record among
// equals, and the answer must not depend on the platform.
const zapis* pronadji(const tabela& t, const char* sifra) {
    const zapis* prvi = t.begin();
    std::size_t n = t.size();
    while (n > 0) {  // the first record not before `sifra` lies in [prvi, prvi + n]
        const std::size_t pola = n / 2;
        if (poredi2(sifra, prvi + pola) > 0) {
            prvi += pola + 1;
            n -= pola + 1;
        } else {
            n = pola;
        }
    }
    return prvi != t.end() && poredi2(sifra, prvi) == 0 ? prvi : nullptr;
}
