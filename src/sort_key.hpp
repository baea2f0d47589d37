// The sort's key of a record: its code's numeric part, read from a table, above the code's bytes.
// Comparing keys compares records as poredi does; the tests prove it for every code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "record_table.hpp"
#include "word_bits.hpp"

namespace kljuc_sorta {

constexpr int bajtova = sizeof(zapis::sifra) - 1;  // the most bytes a code has
// A code's numeric part has at most bajtova - 2 bytes: all digits, or a sign and one less.
constexpr int najveci_broj = [] {
    int n = 1;
    for (int i = 2; i < bajtova; ++i)
        n *= 10;
    return n - 1;
}();
constexpr int najmanji_broj = -(najveci_broj / 10);
constexpr int brojeva = najveci_broj - najmanji_broj + 1;  // how many numeric parts there are
static_assert(bajtova == 5,
              "broj_kofe reads a numeric part from bytes 2, 3 and 4: a longer code needs "
              "its further digits read there, and a wider table of buckets");

constexpr bool je_cifra(unsigned c) {
    return c - '0' < 10;
}

// What a code's bytes 2 and 3 say of its numeric part: the number they begin, and how a digit in
// byte 4 would extend it (+1 or -1, the number's sign, while the number goes on; 0 once it has
// ended).
struct pocetak_broja {
    std::int8_t vrednost = 0;
    std::int8_t znak = 0;
};

// Indexed by byte 2 | byte 3 << 8.
inline constexpr std::array<pocetak_broja, 1 << 16> pocetci = [] {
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

// The record's bucket at the sort's first level: its code's numeric part, shifted to
// 0..brojeva-1. It equals numericki_deo for every
// code loading makes: no whitespace, zeros after the code to the field's end (so a code shorter
// than two bytes reads as 0 here too). A table lookup and no branches: the count of digits varies
// from code to code and would defeat branch prediction.
inline std::size_t broj_kofe(const zapis& z) {
    const auto* s = reinterpret_cast<const unsigned char*>(z.sifra);
    const pocetak_broja e = pocetci[s[2] | s[3] << 8];
    // The sign of a third digit, 0 when byte 4 is none: a product, not a choice, which the
    // compiler would turn into a branch that a third of the codes mispredict.
    const int znak = e.znak * int{je_cifra(s[4])};
    // A third digit makes the number ten times what it was, plus or minus that digit: znak & 1
    // is 1 for either sign and 0 for none, which spares a branch.
    const int puta = 1 + 9 * (znak & 1);
    return static_cast<std::size_t>(e.vrednost * puta + znak * (s[4] - '0') - najmanji_broj);
}

// The code's bytes 0 to 4 as one number, first byte highest: since bytes past a code's end are
// zero, comparing these numbers compares the codes as strcmp does.
inline std::uint64_t bajtovi(const zapis& z) {
    // One load of the record's last 8 bytes, the code's field among them, turned around.
    const std::uint64_t w =
        obrni(ucitaj_rec(reinterpret_cast<const char*>(&z) + sizeof(zapis) - 8));
    static_assert(
        sizeof(zapis::sifra) == 6 && offsetof(zapis, sifra) + 6 == sizeof(zapis),
        "the code's bytes are read as one word, the record's last, whose last 6 are the code");
    return w >> 8 & 0xffffffffff;
}

// Byte i (0 to bajtova - 1) of the record's code; 0 past the code's end.
inline std::size_t bajt(const zapis& z, int i) {
    return static_cast<unsigned char>(z.sifra[i]);
}

// The record's whole key: its numeric part above its bytes.
inline std::uint64_t kljuc(const zapis& z) {
    return std::uint64_t{broj_kofe(z)} << (8 * bajtova) | bajtovi(z);
}

}  // namespace kljuc_sorta
