// The directory's record, zapis, and its layout in memory. This header owns it: the fields'
// widths, what the fast paths rely on of the layout (each said once, with the paths that rely on
// it), the reads of a record as words that the listing and the sort's key make, and the loader's
// store of a field. A wider field is changed here; the build then stops at each assumption it
// breaks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "word_bits.hpp"

// One directory record. Each field is a terminated string, and every byte after the terminator
// is zero: the sort and the listing read a field as fixed-width words and rely on it.
struct zapis {
    char ime[20];   // name, at most 19 bytes
    char sifra[6];  // code, at most 5 bytes
};

// The most bytes a name and a code have, less their terminators.
inline constexpr std::size_t najduze_ime = sizeof(zapis::ime) - 1;
inline constexpr std::size_t najduza_sifra = sizeof(zapis::sifra) - 1;

static_assert(offsetof(zapis, sifra) == sizeof(zapis::ime) &&
                  sizeof(zapis) == sizeof(zapis::ime) + sizeof(zapis::sifra),
              "the name, then the code, with nothing between or after: the listing and the sort "
              "read a record's bytes across its fields");
static_assert(sizeof(zapis::sifra) <= 8 && sizeof(zapis) >= 8,
              "the code lies in the record's last word: the listing and the sort's key read it "
              "in one load (poslednja_rec)");
static_assert(sizeof(zapis::ime) <= 3 * 8 && sizeof(zapis) >= 3 * 8,
              "the name lies in the record's first three words: the listing reads them "
              "(rec_imena), and the loader writes a name from three");

#ifdef __SSE2__
static_assert(sizeof(zapis) >= 26 && sizeof(zapis::ime) <= 26,
              "the listing's SSE2 path reads a record as 16 bytes and 16 from its byte 10, within "
              "the record, and finds the name's end among them");
#endif

// The widest field a token is kept for: three words.
inline constexpr std::size_t najvise_cuva = 3 * sizeof(std::uint64_t);

// The loader's store of a field: its W bytes from the first of the words `reci`, a byte of memory
// from each byte of a word in the words' order.
template <std::size_t W>
void upisi_polje(char (&polje)[W], const std::array<std::uint64_t, 3>& reci) {
    static_assert(W <= najvise_cuva);
    unsigned char b[najvise_cuva];
    for (std::size_t i = 0; i < 3; ++i)
        upisi_rec(b + 8 * i, reci[i]);
    std::memcpy(polje, b, W);
}

// Word i (0 to 2) of the record, the name's bytes among them: byte 8i of the record lowest.
inline std::uint64_t rec_imena(const zapis& z, int i) {
    return ucitaj_rec(reinterpret_cast<const unsigned char*>(&z) + 8 * i);
}

// The record's last word, whose top sizeof(zapis::sifra) bytes are the code's field: byte i of
// the field is byte 8 - sizeof(zapis::sifra) + i of the word.
inline std::uint64_t poslednja_rec(const zapis& z) {
    return ucitaj_rec(reinterpret_cast<const unsigned char*>(&z) + sizeof(zapis) - 8);
}

// The code's field as one word: byte i of the field in byte i of the word (the first lowest),
// zeros above it.
inline std::uint64_t rec_sifre(const zapis& z) {
    return poslednja_rec(z) >> (8 * (8 - sizeof(zapis::sifra)));
}
