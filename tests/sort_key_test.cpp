// The sort's key against the definition of the order, for every value of the bytes it reads.
#include "sort_key.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code_order.hpp"
#include "helpers.hpp"

namespace {

// For every value of a code's bytes 2 to 4 (a NUL ends the code, as loading keeps it), the
// numeric part from the table is numericki_deo's.
TEST(SortKey, NumericPartEqualsTheDefinitionForEveryCode) {
    for (int b2 = 0; b2 < 256; ++b2)
        for (int b3 = 0; b3 < 256; ++b3)
            for (int b4 = 0; b4 < 256; ++b4) {
                const char sifra[] = {'a', 'b', static_cast<char>(b2), static_cast<char>(b3),
                                      static_cast<char>(b4)};
                const zapis z = napravi_zapis("", std::string_view(sifra, sizeof sifra));
                const int broj =
                    static_cast<int>(kljuc_sorta::broj_kofe(z)) + kljuc_sorta::najmanji_broj;
                if (broj != numericki_deo(z.sifra))
                    FAIL() << "bytes " << b2 << ' ' << b3 << ' ' << b4 << ": " << broj;
            }
    // Codes shorter than the numeric part's start.
    for (const char* s : {"", "a", "7", "-"})
        EXPECT_EQ(kljuc_sorta::broj_kofe(napravi_zapis("", s)), -kljuc_sorta::najmanji_broj) << s;
}

// The code's bytes, first highest, for every byte value at every place.
TEST(SortKey, BytesFirstHighest) {
    for (int polozaj = 0; polozaj < kljuc_sorta::sirina_sifre; ++polozaj)
        for (int v = 1; v < 256; ++v) {
            std::string sifra =
                std::string("ABCDEFGHIJKLMNOP").substr(0, kljuc_sorta::sirina_sifre);
            sifra[polozaj] = static_cast<char>(v);
            std::uint64_t ocekivano = 0;
            for (char c : sifra)
                ocekivano = ocekivano << 8 | static_cast<unsigned char>(c);
            ASSERT_EQ(kljuc_sorta::bajtovi(napravi_zapis("ime", sifra)), ocekivano) << polozaj;
        }
    EXPECT_EQ(kljuc_sorta::bajtovi(napravi_zapis("ime", "ab")), 0x6162000000u);
}

// Comparing whole keys compares records as poredi does.
TEST(SortKey, KeysCompareAsPoredi) {
    for (const std::string& x : razne_sifre)
        for (const std::string& y : razne_sifre) {
            const zapis a = napravi_zapis("a", x), b = napravi_zapis("b", y);
            const auto ka = kljuc_sorta::kljuc(a), kb = kljuc_sorta::kljuc(b);
            EXPECT_EQ(znak(ka < kb ? -1 : ka > kb), znak(poredi(&a, &b))) << x << " : " << y;
        }
}

}  // namespace
