// The directory's records, the table that holds them, and the text file they come from.
#pragma once

#include <cstddef>
#include <cstdio>

// One directory record. Each field is a terminated string; every byte after the terminator is
// zero, so a field can also be compared as a fixed-width array.
struct zapis {
    char ime[20];   // name, at most 19 bytes
    char sifra[6];  // code, at most 5 bytes
};

// The record table: one contiguous block of records that it owns and frees.
class tabela {
  public:
    tabela() = default;
    tabela(const tabela&) = delete;
    tabela& operator=(const tabela&) = delete;
    ~tabela() { oslobodi(); }

    // Appends a copy of z. Returns false, leaving the table as it was, when memory runs out.
    [[nodiscard]] bool dodaj(const zapis& z);
    // Appends a record with unset fields and returns it, or nullptr when memory runs out.
    [[nodiscard]] zapis* novi();
    // Drops the last record.
    void ukloni_poslednji() { --broj_; }
    // Gives back the room that growing left beyond the last record.
    void sazmi();
    // Frees the storage; the table is empty afterwards.
    void oslobodi();

    [[nodiscard]] std::size_t size() const { return broj_; }
    [[nodiscard]] bool empty() const { return broj_ == 0; }
    zapis* begin() { return niz_; }
    zapis* end() { return niz_ + broj_; }
    const zapis* begin() const { return niz_; }
    const zapis* end() const { return niz_ + broj_; }

  private:
    bool rasti();

    zapis* niz_ = nullptr;
    std::size_t broj_ = 0;
    std::size_t mesta_ = 0;  // records the storage has room for
};

// Why a load ended the run: the text for the error message, empty when the load went well.
struct poruka {
    char tekst[48] = {};
    explicit operator bool() const { return tekst[0] != '\0'; }
};

// Reads name/code pairs from f into t, in file order, until the end of the input, a read error,
// a Ctrl-Z byte or a name with no code after it. A pair whose name is longer than 19 bytes or
// whose code is longer than 5 stops the load with a message naming the line the token starts on;
// so does running out of memory.
[[nodiscard]] poruka ucitaj(std::FILE* f, tabela& t);

// Writes one line "ime sifra" per record to f, in table order.
void ispisi(const tabela& t, std::FILE* f);

// Reads the next token from f byte by byte, as ucitaj would: whitespace before it is skipped and
// a Ctrl-Z byte ends the input. Up to `mesto` bytes are kept in `odrediste`, which is then
// terminated and zero-filled to `mesto + 1` bytes. Returns the token's length, 0 when the input
// ends first, or mesto + 1 as soon as the token is known to be longer than mesto; the rest of a
// long token is left unread.
std::size_t procitaj_rec(std::FILE* f, char* odrediste, std::size_t mesto);
