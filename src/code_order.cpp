// The order of codes, and the sort and the lookup built on it.
//
// The sort is a stable most-significant-digit radix sort, in place, on one thread. A code's
// digits are its numeric part (the first digit, 1099 values) and then its bytes (256 values
// each). A range larger than the room in cache goes through a pool that holds one block (`blok`
// records) of each bucket of its digit, in three phases: the records are dealt into the pool,
// and each full block goes back to the table at the front of the range (razdeli_u_blokove); the
// blocks are put in bucket order by following the cycles of their permutation
// (poredjaj_blokove); then the buckets, from the last to the first, each take their part block
// back from the pool and move up to their places, sorted by the next digit on the way while they
// are in cache (smesti_kofe). A range that fits the room is split by its numeric part through the
// room itself, and a bucket of one numeric part is sorted by its bytes there: in one counting
// pass by its codes renumbered (po_kljucevima), or one pass per byte that varies; a run of at
// most `malo` records by whole keys.
//
// It is stable because each bucket's blocks are written back in the order they filled, which is
// the order of their records in the range, the permutation keeps the order of a bucket's blocks
// (a bucket's k-th block goes to the bucket's k-th place), its part block holds its last records,
// and every sort in cache is stable. It is safe because no record is overwritten before it has
// been read: a full block goes back only over records already read (i + 1 records read fill at
// least one block more than have gone back), a cycle moves the block it finds into hand before
// putting another in its place, and a bucket's place lies as far after its blocks as the part
// blocks of the buckets before it are long, in room the buckets after it have left, so its sort
// writes only over its own records and the room already given up. The room is taken when the sort
// starts, in a size that follows from the table's size alone; without it the sort fails and
// changes nothing.
#include "code_order.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "sort_key.hpp"

namespace {

using kljuc_sorta::brojeva;
using kljuc_sorta::sirina_sifre;

int poredi_sifre(const char* x, const char* y) {
    const int nx = numericki_deo(x), ny = numericki_deo(y);
    if (nx != ny) return nx - ny;
    return std::strcmp(x, y);
}

// A run of at most `malo` records is sorted by whole keys, each computed once. A record's place in
// its run goes into the key's low byte, which makes the keys distinct and the sort stable.
using prag_sorta::malo;
static_assert(std::has_single_bit(malo) && malo <= 256, "a place must fit the key's low byte");
static_assert(std::bit_width(unsigned{brojeva - 1}) + 8 * sirina_sifre + 8 <= 64,
              "a numeric part, the code's bytes and a place fit one key");

void mali(const zapis* iz, std::size_t n, zapis* u) {
    std::array<std::uint64_t, malo> k;
    for (std::size_t i = 0; i < n; ++i)
        k[i] = kljuc_sorta::kljuc(iz[i]) << 8 | i;
    std::sort(k.begin(), k.begin() + n);
    std::array<zapis, malo> redom;
    for (std::size_t i = 0; i < n; ++i)
        redom[i] = iz[k[i] & (malo - 1)];
    std::copy(redom.begin(), redom.begin() + n, u);
}

// The most records of a range sorted in cache (najvise_u_kesu): split in the room, or, for a
// bucket of one numeric part, sorted by keys. Its records, two arrays of keys and the counters
// stay within the caches.
using prag_sorta::najvise_u_kesu;
constexpr int mesto_bita = 24;  // the low bits of a byte pass's key: the record's place
static_assert(najvise_u_kesu <= std::size_t{1} << mesto_bita);
// A larger range goes through blocks of `blok` records: enough that a block goes back to the table
// as one stream and a move of one costs little beside its bytes, few enough that the pool of the
// first digit's 1099 blocks stays small (1.8 MB).
using prag_sorta::blok;
// The levels a range can go through the pool at: the first digit, then each of the code's bytes.
constexpr int nivoa = 1 + sirina_sifre;

// The sort's room, taken whole when the sort starts, in sizes that follow from the table's size
// n and the records to be sorted in cache alone.
class radna_memorija {
  public:
    radna_memorija(std::size_t n, std::size_t u_kesu, memorija* m)
        : u_kesu_(std::min(n, u_kesu)), kljucevi_(m), redom_(m), zalihe_(m), blokovi_(m) {
        cela_ = kljucevi_.promeni(2 * u_kesu_ * sizeof(std::uint64_t)) &&
                redom_.promeni(u_kesu_ * sizeof(zapis));
        if (!cela_ || n <= u_kesu_) return;
        // Pools of the first digit's buckets and of each later level's, two blocks to spare, and
        // a word for each block of the table, whose number the word must hold.
        cela_ = zalihe_.promeni((brojeva + (nivoa - 1) * 256 + 2) * blok * sizeof(zapis)) &&
                n / blok <= std::numeric_limits<std::uint32_t>::max() &&
                blokovi_.promeni(n / blok * sizeof(std::uint32_t));
    }
    // Whether all of it could be had.
    explicit operator bool() const { return cela_; }

    // The most records of a range sorted in cache.
    std::size_t u_kesu() const { return u_kesu_; }
    // Two arrays of u_kesu() words each.
    std::uint64_t* kljucevi() { return static_cast<std::uint64_t*>(kljucevi_.adresa()); }
    // u_kesu() records.
    zapis* redom() { return static_cast<zapis*>(redom_.adresa()); }
    // The pool of level `nivo` (0: the numeric part; 1 to sirina_sifre: the code's bytes), a block
    // for each of the level's buckets.
    zapis* zaliha(int nivo) {
        return static_cast<zapis*>(zalihe_.adresa()) +
               (nivo == 0 ? 0 : brojeva + (nivo - 1) * 256) * blok;
    }
    // The two blocks beside the pools, 0 and 1.
    zapis* rezervni_blok(int i) {
        return static_cast<zapis*>(zalihe_.adresa()) + (brojeva + (nivoa - 1) * 256 + i) * blok;
    }
    // A word for each block of a range that goes through the pool.
    std::uint32_t* blokovi() { return static_cast<std::uint32_t*>(blokovi_.adresa()); }
    // Gives back the words past the first `zadrzi`: once the first digit has split the table,
    // no range left to split has more blocks than its largest bucket. When memory will not
    // shrink the block, it stays as it was.
    void zadrzi_blokova(std::size_t zadrzi) {
        (void)blokovi_.promeni(zadrzi * sizeof(std::uint32_t));
    }

  private:
    std::size_t u_kesu_;
    prostor kljucevi_, redom_, zalihe_, blokovi_;
    bool cela_;
};

// One stable counting pass: moves the n keys of `iz` to `u` in the order of their byte at bit
// `pomak`. The keys go in four runs, each with counters of its own, so that when most keys share
// a byte, four chains of increments advance side by side instead of one.
void po_bajtu(const std::uint64_t* iz, std::uint64_t* u, std::size_t n, int pomak) {
    constexpr std::size_t tokova = 4;
    // Run q is [q * deo, (q + 1) * deo); the last run also takes the rest.
    const std::size_t deo = n / tokova;
    auto bajt = [pomak](std::uint64_t k) { return static_cast<std::size_t>(k >> pomak & 0xff); };
    std::array<std::array<std::uint32_t, 256>, tokova> brojac{};
    for (std::size_t j = 0; j < deo; ++j)
        for (std::size_t q = 0; q < tokova; ++q)
            ++brojac[q][bajt(iz[q * deo + j])];
    for (std::size_t i = tokova * deo; i < n; ++i)
        ++brojac[tokova - 1][bajt(iz[i])];
    std::uint32_t zbir = 0;
    for (std::size_t v = 0; v < 256; ++v)
        for (auto& b : brojac)
            zbir += std::exchange(b[v], zbir);
    for (std::size_t j = 0; j < deo; ++j)
        for (std::size_t q = 0; q < tokova; ++q) {
            const std::uint64_t k = iz[q * deo + j];
            u[brojac[q][bajt(k)]++] = k;
        }
    for (std::size_t i = tokova * deo; i < n; ++i)
        u[brojac[tokova - 1][bajt(iz[i])]++] = iz[i];
}

// Sorts the n records at iz by their codes' bytes, stably, into u, given the places at which some
// of the codes differ (bit d: the code's byte sirina_sifre-1-d). A key of the bytes above the
// record's place goes through one stable counting pass per such place, last byte first; then the
// records are gathered in key order. Moving 8-byte keys instead of whole records halves the
// traffic.
void po_bajtovima(const zapis* iz, std::size_t n, zapis* u, unsigned razlikuju_se,
                  radna_memorija& m) {
    static_assert(8 * sirina_sifre + mesto_bita <= 64,
                  "the code's bytes and a record's place fit one key");
    std::uint64_t* kljucevi = m.kljucevi();
    std::uint64_t* drugi = kljucevi + m.u_kesu();
    for (std::size_t i = 0; i < n; ++i)
        kljucevi[i] = kljuc_sorta::bajtovi(iz[i]) << mesto_bita | i;
    for (int d = 0; d < sirina_sifre; ++d) {
        if ((razlikuju_se >> d & 1) == 0) continue;
        po_bajtu(kljucevi, drugi, n, mesto_bita + 8 * d);
        std::swap(kljucevi, drugi);
    }
    constexpr std::uint64_t maska = (std::uint64_t{1} << mesto_bita) - 1;
    for (std::size_t i = 0; i < n; ++i)
        m.redom()[i] = iz[kljucevi[i] & maska];
    std::copy(m.redom(), m.redom() + n, u);
}

// The renumbered code of z: what the value of each of the P places that vary adds, a place being
// the code's byte mesto[j].
template <int P>
std::uint32_t preimenovana(const zapis& z, const int* mesto,
                           const std::array<std::array<std::uint32_t, 256>, sirina_sifre>& dodaje) {
    std::uint32_t r = 0;
    for (int j = 0; j < P; ++j)
        r += dodaje[j][kljuc_sorta::bajt(z, mesto[j])];
    return r;
}

// Writes the renumbered codes of the n records at iz to kod and counts each.
template <int P>
void prebroj(const zapis* iz, std::uint64_t* kod, std::uint64_t* brojac, std::size_t n,
             const int* mesto,
             const std::array<std::array<std::uint32_t, 256>, sirina_sifre>& dodaje) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t k = preimenovana<P>(iz[i], mesto, dodaje);
        kod[i] = k;
        ++brojac[k];
    }
}

// prebroj with its count of places that vary, `mesta` (1 to sirina_sifre), known at compile time:
// one loop of that many lookups a record, for every width of a code.
template <int P = 1>
void prebroj_na(int mesta, const zapis* iz, std::uint64_t* kod, std::uint64_t* brojac,
                std::size_t n, const int* mesto,
                const std::array<std::array<std::uint32_t, 256>, sirina_sifre>& dodaje) {
    if constexpr (P < sirina_sifre) {
        if (mesta != P) return prebroj_na<P + 1>(mesta, iz, kod, brojac, n, mesto, dodaje);
    }
    prebroj<P>(iz, kod, brojac, n, mesto, dodaje);
}

// Sorts the n records at iz, whose codes agree in their numeric part and which fit the room, by
// their bytes, stably, into u.
//
// A first pass over the records notes the values met at each place of their codes, and a second,
// with the records in cache, renumbers each code. Both read the code's bytes one by one: a 32-bit
// build would take a 64-bit word of them apart in several steps a byte. The places at which the
// codes differ are those with more than one value, and only those count. A code is renumbered
// place by place: a byte's rank among the values met at its place, times the product of the
// counts of values met at the places after it, summed over the places. The renumbered codes order
// the records as their bytes do and lie below the product of all the counts. When that product is
// small, one stable counting pass by the renumbered code puts every record in its place: codes of
// a few letters and digits take one pass instead of one per byte that varies. Otherwise the
// bucket goes by its bytes.
//
// Small: the counters fit the second array of keys (m.u_kesu() of them), and there are at most
// `brojaca_po_zapisu` for each record, since setting and summing a counter costs a fraction of
// what a byte pass costs a record.
constexpr std::size_t brojaca_po_zapisu = 16;

// The places of a bucket's codes and the values met at each.
struct mesta_sifara {
    // ima[b][v]: some code has the value v at its byte b.
    std::array<std::array<std::uint8_t, 256>, sirina_sifre> ima{};
    // The places whose values are not all one, the last byte's first, and how many values each
    // has.
    int mesto[sirina_sifre];
    std::uint32_t broj_vrednosti[sirina_sifre];
    int mesta = 0;
    unsigned razlikuju_se = 0;  // bit d: the values at byte sirina_sifre-1-d are not all one
};

// The first pass: the values met at each place of the n codes at iz, and the places that vary.
// All of them are known before the bucket may go by its bytes, which takes them all.
mesta_sifara mesta_koja_variraju(const zapis* iz, std::size_t n) {
    mesta_sifara r;
    for (std::size_t i = 0; i < n; ++i)
        for (int b = 0; b < sirina_sifre; ++b)
            r.ima[b][kljuc_sorta::bajt(iz[i], b)] = 1;
    for (int b = sirina_sifre; b-- > 0;) {
        std::uint32_t vrednosti = 0;
        for (const std::uint8_t jeste : r.ima[b])
            vrednosti += jeste;
        if (vrednosti < 2) continue;
        r.broj_vrednosti[r.mesta] = vrednosti;
        r.mesto[r.mesta++] = b;
        r.razlikuju_se |= 1u << (sirina_sifre - 1 - b);
    }
    return r;
}

// The renumbering: what the value v at the j-th place that varies adds to a renumbered code, its
// rank among the values met there times the product of the counts at the places after it.
std::array<std::array<std::uint32_t, 256>, sirina_sifre> tablica_preimenovanja(
    const mesta_sifara& r) {
    std::array<std::array<std::uint32_t, 256>, sirina_sifre> dodaje;
    for (std::uint32_t j = 0, tezina = 1; j < static_cast<std::uint32_t>(r.mesta); ++j) {
        std::uint32_t rang = 0;
        for (std::size_t v = 0; v < 256; ++v) {
            dodaje[j][v] = rang * tezina;
            rang += r.ima[r.mesto[j]][v];
        }
        tezina *= rang;
    }
    return dodaje;
}

// The second pass: one stable counting pass of the n records at iz by their renumbered codes,
// which lie below `vrednosti`, into u.
void po_preimenovanim(const zapis* iz, std::size_t n, zapis* u, const mesta_sifara& r,
                      std::size_t vrednosti, radna_memorija& m) {
    const auto dodaje = tablica_preimenovanja(r);
    std::uint64_t* const kod = m.kljucevi();
    std::uint64_t* const brojac = kod + m.u_kesu();
    std::fill(brojac, brojac + vrednosti, 0);
    prebroj_na(r.mesta, iz, kod, brojac, n, r.mesto, dodaje);
    std::uint64_t zbir = 0;
    for (std::size_t v = 0; v < vrednosti; ++v)
        zbir += std::exchange(brojac[v], zbir);
    zapis* const redom = m.redom();
    for (std::size_t i = 0; i < n; ++i)
        redom[brojac[kod[i]]++] = iz[i];
    std::copy(redom, redom + n, u);
}

void po_kljucevima(const zapis* iz, std::size_t n, zapis* u, radna_memorija& m) {
    const mesta_sifara r = mesta_koja_variraju(iz, n);
    if (r.mesta == 0)  // the codes are equal
        return void(std::memmove(static_cast<void*>(u), iz, n * sizeof(zapis)));
    const std::size_t najvise = std::min(m.u_kesu(), brojaca_po_zapisu * n);
    std::size_t vrednosti = 1;  // at most najvise, so that it times 256 overflows no size_t
    for (int j = 0; j < r.mesta; ++j) {
        vrednosti *= r.broj_vrednosti[j];
        if (vrednosti > najvise) return po_bajtovima(iz, n, u, r.razlikuju_se, m);
    }
    po_preimenovanim(iz, n, u, r, vrednosti, m);
}

// Asks the memory system for the n records at p, which the next steps will read.
void predohvati(const zapis* p, std::size_t n) {
    const char* const kraj = reinterpret_cast<const char*>(p + n);
    for (const char* c = reinterpret_cast<const char*>(p); c < kraj; c += 64)
        __builtin_prefetch(c);
}

// Sorts the n records at iz, whose codes agree in the digits before `nivo`, and writes them in
// order at u, which is iz or lies after it and may overlap it: digit 0 is the numeric part,
// digits 1 to sirina_sifre the code's bytes. `nivo` is at least 1: the first level alone splits by
// the numeric part, and this one reads a code's byte nivo - 1.
void sortiraj_od(zapis* iz, std::size_t n, zapis* u, int nivo, radna_memorija& m);

// Sorts a table of n records that fits the room in cache: splits it stably by the numeric part
// (counts the records, deals them into the room in order and copies them back), then sorts each
// bucket by its bytes.
void sortiraj_u_kesu(zapis* prvi, std::size_t n, radna_memorija& m) {
    std::array<std::size_t, brojeva + 1> granica{};  // bucket d is [granica[d], granica[d + 1])
    for (std::size_t i = 0; i < n; ++i)
        ++granica[kljuc_sorta::broj_kofe(prvi[i]) + 1];
    for (std::size_t d = 1; d <= brojeva; ++d)
        granica[d] += granica[d - 1];
    std::array<std::size_t, brojeva> sledeci;
    std::copy(granica.begin(), granica.end() - 1, sledeci.begin());
    for (std::size_t i = 0; i < n; ++i)
        m.redom()[sledeci[kljuc_sorta::broj_kofe(prvi[i])]++] = prvi[i];
    std::copy(m.redom(), m.redom() + n, prvi);
    for (std::size_t d = 0; d < brojeva; ++d) {
        zapis* const kofa = prvi + granica[d];
        sortiraj_od(kofa, granica[d + 1] - granica[d], kofa, 1, m);
    }
}

// A range split through the pool by a digit of K values: for each bucket, its blocks written
// back and the records left in its block in the pool; and for each block written back, first its
// bucket, then its place in bucket order.
template <std::size_t K>
struct podela {
    std::array<std::size_t, K> punih{};       // blocks of each bucket written back
    std::array<std::uint32_t, K> u_zalihi{};  // records of each bucket's block in the pool
    std::size_t blokova = 0;                  // blocks written back, from the range's start on
    std::uint32_t* cilj;                      // for each block written back
};

// Deals the n records at prvi into the pool (`zaliha`) by their bucket at this level (kofa_od):
// each record joins its bucket's block there, and a full block goes back to the table, at the
// front of the range.
template <std::size_t K, class Kofa>
void razdeli_u_blokove(zapis* prvi, std::size_t n, Kofa kofa_od, zapis* zaliha, podela<K>& p) {
    for (std::size_t i = 0; i < n; ++i) {
        predohvati_unapred(prvi + i);
        const std::size_t d = kofa_od(prvi[i]);
        zapis* const blok_kofe = zaliha + d * blok;
        blok_kofe[p.u_zalihi[d]] = prvi[i];
        if (++p.u_zalihi[d] == blok) {  // i + 1 records read, at least blokova * blok + blok
            std::copy(blok_kofe, blok_kofe + blok, prvi + p.blokova * blok);
            p.cilj[p.blokova++] = static_cast<std::uint32_t>(d);
            ++p.punih[d];
            p.u_zalihi[d] = 0;
        }
    }
}

// Puts the blocks written back at prvi in bucket order, the blocks of each bucket in the order
// they were written.
template <std::size_t K>
void poredjaj_blokove(zapis* prvi, podela<K>& p, radna_memorija& m) {
    // In bucket order, bucket d's blocks begin after all the blocks of the buckets before it.
    std::array<std::size_t, K> sledeci;
    for (std::size_t d = 0, zbir = 0; d < K; ++d)
        sledeci[d] = std::exchange(zbir, zbir + p.punih[d]);
    std::uint32_t* const cilj = p.cilj;
    for (std::size_t b = 0; b < p.blokova; ++b)
        cilj[b] = static_cast<std::uint32_t>(sledeci[cilj[b]]++);
    // Each cycle of the permutation, from its first place q0: the block in hand goes to its
    // place, and the block found there is taken in hand, until the place is q0 again. A place
    // filled says so. A step waits on memory for the block it takes, so the block koraka_unapred
    // places further along the cycle is asked for at each step: with only the next one asked
    // for, the cycles took about 1.4 times as long. The place `napred` runs that far ahead; at
    // q0, which says it is filled from the cycle's start, it stays.
    constexpr int koraka_unapred = 4;
    auto blok_na = [&](std::size_t b) { return prvi + b * blok; };
    zapis* u_ruci = m.rezervni_blok(0);
    zapis* zatecen = m.rezervni_blok(1);
    for (std::size_t q0 = 0; q0 < p.blokova; ++q0) {
        if (cilj[q0] == q0) continue;
        std::copy(blok_na(q0), blok_na(q0) + blok, u_ruci);
        std::size_t q = std::exchange(cilj[q0], static_cast<std::uint32_t>(q0));
        std::size_t napred = q;
        for (int k = 1; k < koraka_unapred; ++k) {
            napred = cilj[napred];
            predohvati(blok_na(napred), blok);
        }
        while (q != q0) {
            napred = cilj[napred];
            predohvati(blok_na(napred), blok);
            std::copy(blok_na(q), blok_na(q) + blok, zatecen);
            std::copy(u_ruci, u_ruci + blok, blok_na(q));
            std::swap(u_ruci, zatecen);
            q = std::exchange(cilj[q], static_cast<std::uint32_t>(q));
        }
        std::copy(u_ruci, u_ruci + blok, blok_na(q0));
    }
}

// From the last bucket to the first: the part block the pool holds joins the bucket's blocks, in
// the room the bucket after it has left, and the bucket is sorted by the digit after `nivo` into
// its place at u, which lies as far after its blocks as the part blocks of the buckets before it
// are long.
template <std::size_t K>
void smesti_kofe(zapis* prvi, std::size_t n, zapis* u, int nivo, const zapis* zaliha,
                 const podela<K>& p, radna_memorija& m) {
    std::size_t kraj = n, kraj_blokova = p.blokova;
    for (std::size_t d = K; d-- > 0;) {
        const std::size_t ukupno = p.punih[d] * blok + p.u_zalihi[d];
        kraj_blokova -= p.punih[d];
        zapis* const kofa = prvi + kraj_blokova * blok;
        std::copy(zaliha + d * blok, zaliha + d * blok + p.u_zalihi[d], kofa + p.punih[d] * blok);
        sortiraj_od(kofa, ukupno, u + kraj - ukupno, nivo + 1, m);
        kraj -= ukupno;
    }
}

// Splits the n records at prvi stably by their digit at level `nivo` (kofa_od: 0..K-1) through
// that level's pool,
// in the three phases the paragraph at the top of this file tells, and sorts each bucket by the
// next digit as it moves to its place at u, which is prvi or lies after it.
template <std::size_t K, class Kofa>
void razvrstaj_u_blokovima(zapis* prvi, std::size_t n, zapis* u, Kofa kofa_od, int nivo,
                           radna_memorija& m) {
    zapis* const zaliha = m.zaliha(nivo);  // bucket d's block is [zaliha + d * blok, ... + blok)
    podela<K> p;
    p.cilj = m.blokovi();
    razdeli_u_blokove(prvi, n, kofa_od, zaliha, p);
    poredjaj_blokove(prvi, p, m);
    if (nivo == 0) m.zadrzi_blokova(*std::max_element(p.punih.begin(), p.punih.end()));
    smesti_kofe(prvi, n, u, nivo, zaliha, p, m);
}

void sortiraj_od(zapis* iz, std::size_t n, zapis* u, int nivo, radna_memorija& m) {
    if (n <= malo) return mali(iz, n, u);
    if (nivo > sirina_sifre)  // the codes are equal
        return void(std::memmove(static_cast<void*>(u), iz, n * sizeof(zapis)));
    if (n <= m.u_kesu()) return po_kljucevima(iz, n, u, m);
    auto bajt = [b = nivo - 1](const zapis& z) { return kljuc_sorta::bajt(z, b); };
    razvrstaj_u_blokovima<256>(iz, n, u, bajt, nivo, m);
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

bool sortiraj(tabela& t, std::size_t u_kesu) {
    const std::size_t n = t.size();
    if (n <= malo) {
        mali(t.begin(), n, t.begin());
        return true;
    }
    radna_memorija m(n, std::clamp<std::size_t>(u_kesu, 1, najvise_u_kesu), t.dozvola_memorije());
    if (!m) return false;
    if (n <= m.u_kesu()) {
        sortiraj_u_kesu(t.begin(), n, m);
    } else {
        auto kofa_od = [](const zapis& z) { return kljuc_sorta::broj_kofe(z); };
        razvrstaj_u_blokovima<brojeva>(t.begin(), n, t.begin(), kofa_od, 0, m);
    }
    return true;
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
