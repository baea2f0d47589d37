// The directory's records, the table that holds them, loading them from a file and listing them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform.hpp"
#include "record.hpp"

// A pass that reads records in order asks for the one this many places ahead of the record it
// reads (about 5 KB): the processor's own prefetcher falls behind records that an earlier pass
// has just written. The split at the sort's second level took twice as long without it, the
// listing about 1.15 times as long.
inline constexpr std::size_t zapisa_unapred = 192;

// Asks the memory system for the record zapisa_unapred places after z. That record may lie past
// the table, even past the memory mapped, so its address is reckoned as a number: a prefetch
// never faults.
inline void predohvati_unapred(const zapis* z) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(z) +
                                                     zapisa_unapred * sizeof(zapis)));
}

// Why a load stopped before the end of its input.
enum class razlog : unsigned char {
    nijedan,
    predugacko_ime,
    predugacka_sifra,
    nema_memorije,
    citanje
};

struct prekid {
    razlog razlog_prekida = razlog::nijedan;
    std::uint64_t red = 0;  // the 1-based line an over-long token starts on
    explicit operator bool() const { return razlog_prekida != razlog::nijedan; }
};

// The record table: one contiguous block of records that it owns and frees. Records enter it
// whole, written into the room after the last one (slobodno, then dodato): loading writes them
// there, a pair at a time or many at once.
class tabela {
  public:
    // An empty table, whose memory requests `m` may refuse (none when it is null), and whose
    // storage's calls to the system go through `s`.
    explicit tabela(memorija* m = nullptr, sistem& s = pravi_sistem()) : prostor_(m, s) {}
    tabela(const tabela&) = delete;
    tabela& operator=(const tabela&) = delete;

    // Frees the storage; the table is empty afterwards.
    void oslobodi();

    [[nodiscard]] std::size_t size() const { return broj_; }
    [[nodiscard]] bool empty() const { return broj_ == 0; }
    zapis* begin() { return niz(); }
    zapis* end() { return niz() + broj_; }
    const zapis* begin() const { return niz(); }
    const zapis* end() const { return niz() + broj_; }
    // The memory the table's requests are asked of, which the sort takes its room from too.
    memorija* dozvola_memorije() const { return prostor_.dozvola_memorije(); }

    // The room for records after the last one, the storage grown when there is none: returns its
    // first record and sets `koliko` to how many it holds, at least one; nullptr when memory runs
    // out. Its records' fields are unset until written.
    zapis* slobodno(std::size_t& koliko);
    // Takes the first k records of that room, written whole, into the table.
    void dodato(std::size_t k);
    // Gives back the room that growing left beyond the last record.
    void sazmi();

  private:
    bool rasti();
    zapis* niz() const { return static_cast<zapis*>(prostor_.adresa()); }

    prostor prostor_;
    std::size_t broj_ = 0;
    std::size_t kapacitet_ = 0;  // records the storage has room for
    static constexpr std::size_t najvise_zapisa =
        std::numeric_limits<std::size_t>::max() / sizeof(zapis);
};

// Reads name/code pairs from the directory file f into t, in file order, until the end of the
// input, a Ctrl-Z byte or a name with no code after it (which is dropped). A name or a code too
// long for its field (its width less the terminator) stops the load, as do running out of memory
// and a failed read of the file; the table then keeps the whole records read before it. A table
// loaded whole has room for exactly its records.
[[nodiscard]] prekid ucitaj(izvor& f, tabela& t);

// The directory's encoding where a code page exists beside UTF-8: UTF-8 when every name and
// code of the table is well-formed UTF-8, else the ANSI code page for all of them.
kodiranje kodiranje_imenika(const tabela& t);

// The listing's text goes out in writes of at most this many bytes, each a whole number of lines.
constexpr std::size_t najveci_deo_ispisa = std::size_t{1} << 16;

// Writes one line "ime sifra" per record to f, in table order. Stops at the first write that
// fails and returns false: nothing after it is written.
[[nodiscard]] bool ispisi(const tabela& t, odrediste& f);
