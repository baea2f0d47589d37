#include "token_reader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "helpers.hpp"

namespace {

using namespace std::string_literals;

// A token as the reader keeps it in a field of 6 bytes: its length, the whole field, its line.
struct u_polju {
    std::size_t duzina;
    std::string polje;
    std::uint64_t red;
    friend bool operator==(const u_polju&, const u_polju&) = default;
};

std::vector<u_polju> tokeni_u_poljima(const std::string& bajtovi) {
    plik f = datoteka_sa(bajtovi);
    citac c(f.get());
    std::vector<u_polju> v;
    for (;;) {
        char polje[6];
        std::memset(polje, '?', sizeof polje);
        std::uint64_t red = 0;
        const std::size_t n = c.token(polje, red);
        if (n == 0) break;
        v.push_back({n, std::string(polje, sizeof polje), red});
    }
    return v;
}

// The program's whitespace set is the format's, byte for byte, and so is its end-of-input byte.
TEST(Tokens, WhitespaceIsTheFormatsSet) {
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(razmak(c), belina(static_cast<unsigned char>(c))) << c;
    EXPECT_EQ(kraj_unosa, ctrl_z);
}

// A reader must not take the bytes of its buffer before it has read any: built over memory full
// of token bytes, it still finds an empty file empty.
TEST(Tokens, AReaderOverUsedMemorySeesOnlyTheFile) {
    plik f = datoteka_sa("");
    alignas(citac) unsigned char mesto[sizeof(citac)];
    std::memset(mesto, 'a', sizeof mesto);
    citac* c = new (mesto) citac(f.get());
    char ime[20], sifra[6];
    std::uint64_t r1 = 0, r2 = 0;
    EXPECT_FALSE(c->par(ime, sifra, r1, r2));
    EXPECT_EQ(c->token(ime, r1), 0u);
    c->~citac();
}

TEST(Tokens, KeptInAFieldUpToTheFirstNulThenZeros) {
    const struct {
        const char* opis;
        std::string ulaz;
        std::vector<u_polju> tokeni;
    } slucajevi[] = {
        {"short token", "ab", {{2, "ab\0\0\0\0"s, 1}}},
        {"token the field's width", "abcdef", {{6, "abcdef", 1}}},
        {"token past the field: its first bytes",
         "abcdefghij x",
         {{10, "abcdef", 1}, {1, "x\0\0\0\0\0"s, 1}}},
        {"NUL cuts what is kept, not the token",
         "a\0bc d"s,
         {{4, "a\0\0\0\0\0"s, 1}, {1, "d\0\0\0\0\0"s, 1}}},
        {"NUL first", "\0ab"s, {{3, "\0\0\0\0\0\0"s, 1}}},
        {"control bytes belong to tokens",
         "\x01\x02 x\x1fy",
         {{2, "\x01\x02\0\0\0\0"s, 1}, {3, "x\x1fy\0\0\0"s, 1}}},
        {"every whitespace byte separates",
         "a b\tc\nd\ve\ff\rg",
         {{1, "a\0\0\0\0\0"s, 1},
          {1, "b\0\0\0\0\0"s, 1},
          {1, "c\0\0\0\0\0"s, 1},
          {1, "d\0\0\0\0\0"s, 2},
          {1, "e\0\0\0\0\0"s, 2},
          {1, "f\0\0\0\0\0"s, 2},
          {1, "g\0\0\0\0\0"s, 2}}},
        {"lines by LF only",
         "\r\r\na\r\n\rb\n\nc",
         {{1, "a\0\0\0\0\0"s, 2}, {1, "b\0\0\0\0\0"s, 3}, {1, "c\0\0\0\0\0"s, 5}}},
        {"Ctrl-Z ends the input",
         "ab\x1a"
         "cd",
         {{2, "ab\0\0\0\0"s, 1}}},
        {"Ctrl-Z before any token",
         " \x1a"
         "ab",
         {}},
        {"bytes above 127 are ordinary", "\xff\x80\xa0", {{3, "\xff\x80\xa0\0\0\0"s, 1}}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        EXPECT_EQ(tokeni_u_poljima(s.ulaz), s.tokeni);
    }
}

// What the reader gives for one pair: both fields whole, both lengths and lines.
struct par_u_poljima {
    std::string ime, sifra;
    std::size_t duzina_imena, duzina_sifre;
    std::uint64_t red_imena, red_sifre;
    friend bool operator==(const par_u_poljima&, const par_u_poljima&) = default;
};

// Reads the pairs of these bytes, taking the one-step path first when `u_jednom` is given, and
// then marks in it the pairs that path took.
std::vector<par_u_poljima> parovi_citaca(const std::string& bajtovi,
                                         std::vector<bool>* u_jednom = nullptr) {
    plik f = datoteka_sa(bajtovi);
    citac c(f.get());
    std::vector<par_u_poljima> v;
    for (;;) {
        zapis z;
        std::memset(&z, '?', sizeof z);
        par_u_poljima p{};
        const bool brzo = u_jednom && c.par(z.ime, z.sifra, p.red_imena, p.red_sifre);
        if (brzo) {
            p.duzina_imena = std::strlen(z.ime);
            p.duzina_sifre = std::strlen(z.sifra);
        } else {
            p.duzina_imena = c.token(z.ime, p.red_imena);
            p.duzina_sifre = p.duzina_imena ? c.token(z.sifra, p.red_sifre) : 0;
            if (p.duzina_sifre == 0) break;
        }
        if (u_jednom) u_jednom->push_back(brzo);
        p.ime.assign(z.ime, sizeof z.ime);
        p.sifra.assign(z.sifra, sizeof z.sifra);
        v.push_back(p);
    }
    return v;
}

// The one-step path gives what reading token by token gives, on pairs of every length of name
// and code, after and between every kind of separator, with a control byte or NUL inside; and it
// takes exactly the pairs of the usual form. Each file holds the pairs of one kind of separator,
// each pair's code ended by the separator of the next.
TEST(Tokens, OneStepPairEqualsTokenByToken) {
    const std::string razdvojeni[] = {" ", "\n", "\r", "\t", "\v", "\f", "\r\n", "  ", "\n\n"};
    const std::string unutra[] = {"", "\x01", "\0"s};
    for (const std::string& pre : razdvojeni)
        for (const std::string& izmedju : razdvojeni)
            for (const std::string& retko : unutra) {
                std::string bajtovi = "x y1";
                std::vector<bool> obicni = {false};  // the first pair has nothing before it
                for (std::size_t duzina_imena = 1; duzina_imena <= 21; ++duzina_imena)
                    for (std::size_t duzina_sifre = 1; duzina_sifre <= 7; ++duzina_sifre) {
                        std::string ime(duzina_imena, 'i'), sifra(duzina_sifre, 's');
                        if (!retko.empty()) (duzina_imena % 2 ? ime : sifra)[0] = retko[0];
                        bajtovi += pre + ime + izmedju + sifra;
                        obicni.push_back(pre.size() == 1 && izmedju.size() == 1 && retko.empty() &&
                                         duzina_imena <= 19 && duzina_sifre <= 5);
                    }
                bajtovi += "\n";
                SCOPED_TRACE(testing::PrintToString(pre + "|" + izmedju + "|" + retko));
                std::vector<bool> u_jednom;
                EXPECT_EQ(parovi_citaca(bajtovi, &u_jednom), parovi_citaca(bajtovi));
                EXPECT_EQ(u_jednom, obicni);
            }
}

TEST(SearchToken, FirstTokenBoundedToACode) {
    const struct {
        std::string ulaz;
        std::size_t duzina;
        std::string rec;
    } slucajevi[] = {
        {"cd012\n", 5, "cd012"},
        {" \t\r\n\n zz3 ab12", 3, "zz3"},
        {"\v\fzz3\v", 3, "zz3"},
        {"\r\nzz3\r\n", 3, "zz3"},
        {"zz3\fab", 3, "zz3"},
        {"", 0, ""},
        {" \n\t\v\f\r ", 0, ""},
        {"abcdef", 6, ""},
        {std::string(1000000, 'y'), 6, ""},
        {"abcde", 5, "abcde"},
        {"\x1a"
         "ab",
         0, ""},
        {"\r\n\r\n\x1a"
         "ab",
         0, ""},
        {"ab\x1a"
         "cd",
         2, "ab"},
        {"a\0b"s, 3, "a"},
        {"\x01z", 2, "\x01z"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(testing::PrintToString(s.ulaz.substr(0, 20)));
        plik f = datoteka_sa(s.ulaz);
        char sifra[sizeof(zapis::sifra)];
        std::memset(sifra, '?', sizeof sifra);
        EXPECT_EQ(procitaj_token(f.get(), sifra, sizeof sifra - 1), s.duzina);
        EXPECT_EQ(std::string(sifra), s.rec);
        EXPECT_EQ(std::string(sifra, sizeof sifra),
                  s.rec + std::string(sizeof sifra - s.rec.size(), '\0'));
    }
}

}  // namespace
