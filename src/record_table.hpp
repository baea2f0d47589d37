// The directory's records, the table that holds them, loading them from a file and listing them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "platform.hpp"

// One directory record. Each field is a terminated string, and every byte after the terminator
// is zero: the sort and the listing read a field as fixed-width words and rely on it.
struct zapis {
    char ime[20];   // name, at most 19 bytes
    char sifra[6];  // code, at most 5 bytes
};

// The record of a name and a code: each field takes its string's bytes up to the first NUL, at
// most the field's width less one, and zeros after them, as loading leaves a record.
zapis napravi_zapis(std::string_view ime, std::string_view sifra);

// The record table: one contiguous block of records that it owns and frees.
class tabela {
  public:
    // A table with room for as many records as memory holds, or for at most `najvise`: a table
    // that stops there as if memory had run out.
    tabela() = default;
    explicit tabela(std::size_t najvise) : najvise_(std::min(najvise, najvise_zapisa)) {}
    tabela(const tabela&) = delete;
    tabela& operator=(const tabela&) = delete;

    // Appends a copy of z. Returns false, leaving the table as it was, when memory runs out.
    [[nodiscard]] bool dodaj(const zapis& z);
    // Appends a record with unset fields and returns it, or nullptr when memory runs out.
    [[nodiscard]] zapis* novi();
    // Drops the last record; the table must not be empty.
    void ukloni_poslednji() { --broj_; }
    // Gives back the room that growing left beyond the last record.
    void sazmi();
    // Frees the storage; the table is empty afterwards.
    void oslobodi();

    [[nodiscard]] std::size_t size() const { return broj_; }
    [[nodiscard]] bool empty() const { return broj_ == 0; }
    zapis* begin() { return niz(); }
    zapis* end() { return niz() + broj_; }
    const zapis* begin() const { return niz(); }
    const zapis* end() const { return niz() + broj_; }

  private:
    bool rasti();
    zapis* niz() const { return static_cast<zapis*>(prostor_.adresa()); }

    prostor prostor_;
    std::size_t broj_ = 0;
    std::size_t kapacitet_ = 0;  // records the storage has room for
    static constexpr std::size_t najvise_zapisa =
        std::numeric_limits<std::size_t>::max() / sizeof(zapis);
    std::size_t najvise_ = najvise_zapisa;  // records the table may hold
};

// Why a load stopped before the end of its input.
enum class razlog : unsigned char {
    nijedan,
    predugacko_ime,
    predugacka_sifra,
    nema_memorije,
    citanje
};

struct prekid {
    razlog zasto = razlog::nijedan;
    std::uint64_t red = 0;  // the 1-based line an over-long token starts on
    explicit operator bool() const { return zasto != razlog::nijedan; }
    friend bool operator==(const prekid&, const prekid&) = default;
};

// Reads name/code pairs from f into t, in file order, until the end of the input, a Ctrl-Z byte
// or a name with no code after it (which is dropped). A name longer than 19 bytes or a code
// longer than 5 stops the load, as do running out of memory and a failed read of the file; the
// table then keeps the whole records read before it.
[[nodiscard]] prekid ucitaj(std::FILE* f, tabela& t);

// Writes one line "ime sifra" per record to f, in table order, in whole lines. A failed write
// shows only in f.isprazni(), which the caller checks once it has written all it will.
void ispisi(const tabela& t, izlaz& f);
