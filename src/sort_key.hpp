// The sort's key of a record: its code's numeric part, read from a table, above the code's bytes.
// Comparing keys compares records as poredi does; the tests check it for every code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "record_table.hpp"
#include "word_bits.hpp"

namespace kljuc_sorta {

constexpr int sirina_sifre = najduza_sifra;  // the most bytes a code has
// A code's numeric part has at most sirina_sifre - 2 bytes: all digits, or a sign and one less.
constexpr int najveci_broj = [] {
    int n = 1;
    for (int i = 2; i < sirina_sifre; ++i)
        n *= 10;
    return n - 1;
}();
constexpr int najmanji_broj = -(najveci_broj / 10);
constexpr int brojeva = najveci_broj - najmanji_broj + 1;  // how many numeric parts there are
static_assert(sirina_sifre == 5,
              "broj_kofe reads a numeric part from bytes 2, 3 and 4: a longer code needs "
              "its further digits read there, and a wider table of buckets");

constexpr bool je_cifra(unsigned c) {
    return c - '0' < 10;
}

// A record's bucket is read in two lookups and no arithmetic: the count of digits varies from
// code to code, and a branch on it would be mispredicted a third of the time. Bytes 2 and 3 give
// a state of the numeric part: a number already ended (0 to 9, its value), or a beginning that a
// digit in byte 4 would extend, positive (two digits, or a plus and one: 10 and the number they
// make) or negative (a minus and one digit: 110 and that digit). The state and byte 4 give the
// bucket.
constexpr int produzen = 10, produzen_minus = 110, stanja = 120;

constexpr std::uint8_t stanje_broja(unsigned x, unsigned y) {
    const unsigned dx = x - '0', dy = y - '0';
    if (je_cifra(x) && je_cifra(y)) return static_cast<std::uint8_t>(produzen + 10 * dx + dy);
    if (x == '+' && je_cifra(y)) return static_cast<std::uint8_t>(produzen + dy);
    if (x == '-' && je_cifra(y)) return static_cast<std::uint8_t>(produzen_minus + dy);
    return static_cast<std::uint8_t>(je_cifra(x) ? dx : 0);
}

// Indexed by byte 2 | byte 3 << 8. A byte 2 that is no digit and no sign begins no number: its
// entries keep the state 0 they start with, which spares the compiler's evaluation most of the
// table.
inline constexpr std::array<std::uint8_t, 1 << 16> stanja_broja = [] {
    std::array<std::uint8_t, 1 << 16> t{};
    for (unsigned x = 0; x < 256; ++x)
        if (je_cifra(x) || x == '+' || x == '-')
            for (unsigned y = 0; y < 256; ++y)
                t[x | y << 8] = stanje_broja(x, y);
    return t;
}();

// Indexed by a state, then byte 4: the numeric part, shifted to 0..brojeva-1.
inline constexpr std::array<std::array<std::uint16_t, 256>, stanja> kofe_stanja = [] {
    std::array<std::array<std::uint16_t, 256>, stanja> t{};
    for (int st = 0; st < stanja; ++st)
        for (unsigned z = 0; z < 256; ++z) {
            const int cifra = je_cifra(z) ? static_cast<int>(z - '0') : -1;
            int broj = st;  // an ended number
            if (st >= produzen_minus) {
                const int v = st - produzen_minus;
                broj = -(cifra < 0 ? v : 10 * v + cifra);
            } else if (st >= produzen) {
                const int v = st - produzen;
                broj = cifra < 0 ? v : 10 * v + cifra;
            }
            t[static_cast<std::size_t>(st)][z] = static_cast<std::uint16_t>(broj - najmanji_broj);
        }
    return t;
}();

// The record's bucket at the sort's first level: its code's numeric part, shifted to
// 0..brojeva-1. It equals numericki_deo for every code loading makes: no whitespace, zeros after
// the code to the field's end (so a code shorter than two bytes reads as 0 here too).
inline std::size_t broj_kofe(const zapis& z) {
    const auto* s = reinterpret_cast<const unsigned char*>(z.sifra);
    return kofe_stanja[stanja_broja[s[2] | s[3] << 8]][s[4]];
}

// The code's bytes 0 to 4 as one number, first byte highest: since bytes past a code's end are
// zero, comparing these numbers compares the codes as strcmp does.
inline std::uint64_t bajtovi(const zapis& z) {
    // The record's last word turned around: the code's byte 0 highest, and the bytes after its
    // last below the bits kept.
    constexpr unsigned pomak = 8 * (sizeof(zapis::sifra) - sirina_sifre);
    return obrni(poslednja_rec(z)) >> pomak & ((std::uint64_t{1} << (8 * sirina_sifre)) - 1);
}

// Byte i (0 to sirina_sifre - 1) of the record's code; 0 past the code's end.
inline std::size_t bajt(const zapis& z, int i) {
    return static_cast<unsigned char>(z.sifra[i]);
}

// The record's whole key: its numeric part above its bytes.
inline std::uint64_t kljuc(const zapis& z) {
    return std::uint64_t{broj_kofe(z)} << (8 * sirina_sifre) | bajtovi(z);
}

}  // namespace kljuc_sorta
