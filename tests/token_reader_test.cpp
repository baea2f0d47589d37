// The file's tokens against a plain reading of the format, at the buffer's edges, and the search
// code as the dialogue reads it.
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

// The field the tables below keep a token in: six bytes, a code's width today. The readers take
// a field of any width; these tables are written for this one, whatever the record's is.
constexpr std::size_t sirina_polja = 6;

// The tokens of these bytes, given by a source `po` bytes at a time.
std::vector<u_polju> tokeni_u_poljima(const std::string& bajtovi, std::size_t po = SIZE_MAX) {
    bajtovi_u_memoriji m(bajtovi, po);
    citac c(m);
    std::vector<u_polju> v;
    for (;;) {
        char polje[sirina_polja];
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
    bajtovi_u_memoriji prazno("");
    alignas(citac) unsigned char mesto[sizeof(citac)];
    std::memset(mesto, 'a', sizeof mesto);
    citac* c = new (mesto) citac(prazno);
    zapis z;
    std::uint64_t red = 0;
    EXPECT_EQ(c->parovi(&z, 1), 0u);
    EXPECT_EQ(c->token(z.ime, red), 0u);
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
    for (const auto& s : slucajevi)
        for (std::size_t po : {SIZE_MAX, std::size_t{1}}) {  // at once, and a byte a read
            SCOPED_TRACE(testing::Message() << s.opis << ", " << po << " a read");
            EXPECT_EQ(tokeni_u_poljima(s.ulaz, po), s.tokeni);
        }
}

// Once the input has ended at a Ctrl-Z, the reader asks its source for nothing more: a read that
// would fail there is never made, and the load has not failed.
TEST(Tokens, NothingIsReadAfterTheEnd) {
    bajtovi_u_memoriji m = bajtovi_u_memoriji::koji_otkazuju("ana ab12\x1a", 9);
    citac c(m);
    char polje[sirina_polja];
    std::uint64_t red = 0;
    EXPECT_EQ(c.token(polje, red), 3u);
    EXPECT_EQ(c.token(polje, red), 4u);
    EXPECT_EQ(c.token(polje, red), 0u);
    EXPECT_EQ(c.token(polje, red), 0u);
    EXPECT_FALSE(c.neuspeh());
}

// What the reader gives for one pair: both fields whole, both lengths and lines.
struct par_u_poljima {
    std::string ime, sifra;
    std::size_t duzina_imena, duzina_sifre;
    std::uint64_t red_imena, red_sifre;
    friend bool operator==(const par_u_poljima&, const par_u_poljima&) = default;
};

// Reads the pairs of these bytes, taking the one-step path first, `po` pairs at the most a call,
// when `u_jednom` is given, and then marks in it the pairs that path took; they have no lines.
std::vector<par_u_poljima> parovi_citaca(const std::string& bajtovi,
                                         std::vector<bool>* u_jednom = nullptr,
                                         std::size_t po = 1) {
    bajtovi_u_memoriji m(bajtovi);
    citac c(m);
    std::vector<par_u_poljima> v;
    auto dodaj = [&](const zapis& z, par_u_poljima p, bool brzo) {
        if (u_jednom) u_jednom->push_back(brzo);
        p.ime.assign(z.ime, sizeof z.ime);
        p.sifra.assign(z.sifra, sizeof z.sifra);
        v.push_back(p);
    };
    for (;;) {
        std::vector<zapis> brzi(po);
        for (zapis& z : brzi)
            std::memset(&z, '?', sizeof z);
        const std::size_t k = u_jednom ? c.parovi(brzi.data(), po) : 0;
        for (std::size_t i = 0; i < k; ++i)
            dodaj(brzi[i], {"", "", std::strlen(brzi[i].ime), std::strlen(brzi[i].sifra), 0, 0},
                  true);
        if (k > 0) continue;
        zapis z;
        std::memset(&z, '?', sizeof z);
        par_u_poljima p{};
        p.duzina_imena = c.token(z.ime, p.red_imena);
        p.duzina_sifre = p.duzina_imena ? c.token(z.sifra, p.red_sifre) : 0;
        if (p.duzina_sifre == 0) break;
        dodaj(z, p, false);
    }
    return v;
}

// The one-step path gives what reading token by token gives, on pairs of every length of name
// and code, after and between every kind of separator, with a control byte or NUL within, taken
// one, two, three or as many as it can a step; and it takes exactly the pairs of the usual form,
// those whose separators and tokens lie within a window. Each file holds the pairs of one kind of
// separator, each pair's code ended by the separator of the next.
TEST(Tokens, OneStepPairEqualsTokenByToken) {
    // Runs of whitespace too, up to most of a window.
    const std::string redovi(30, '\n'), razmaci(40, ' ');
    const std::string razdvojeni[] = {" ",    "\n", "\r",   "\t",    "\v",   "\f",
                                      "\r\n", "  ", "\n\n", "\t \r", redovi, razmaci};
    // Besides none: bytes of 32 or less that are not whitespace (those next to it among them),
    // and the first byte above 32.
    const std::string unutra[] = {"", "\x01", "\0"s, "\x08", "\x0e", "\x1f", "!"};
    for (const std::string& pre : razdvojeni)
        for (const std::string& izmedju : razdvojeni)
            for (const std::string& retko : unutra) {
                std::string bajtovi = "x y1";
                std::vector<bool> obicni = {false};  // the first pair has nothing before it
                for (std::size_t duzina_imena = 1; duzina_imena <= 21; ++duzina_imena)
                    for (std::size_t duzina_sifre = 1; duzina_sifre <= 7; ++duzina_sifre) {
                        std::string ime(duzina_imena, 'i'), sifra(duzina_sifre, 's');
                        // In the name or the code, at its first, middle or last byte.
                        std::string& token = duzina_imena % 2 ? ime : sifra;
                        if (!retko.empty()) token[token.size() / 2] = retko[0];
                        bajtovi += pre + ime + izmedju + sifra;
                        const bool obican_bajt = retko.empty() || retko[0] > ' ';
                        // From the window's first byte, the first of `pre`, to the code's end.
                        const bool u_prozoru =
                            pre.size() + duzina_imena + izmedju.size() + duzina_sifre <
                            prag_citaca::prozor;
                        obicni.push_back(obican_bajt && duzina_imena <= najduze_ime &&
                                         duzina_sifre <= najduza_sifra && u_prozoru);
                    }
                bajtovi += "\n";
                // Token by token, with the lines of the pairs the one-step path takes left out;
                // the lines of the others, after them, show that path counted its own.
                std::vector<par_u_poljima> tokenima = parovi_citaca(bajtovi);
                for (std::size_t i = 0; i < tokenima.size() && i < obicni.size(); ++i)
                    if (obicni[i]) tokenima[i].red_imena = tokenima[i].red_sifre = 0;
                for (std::size_t po : {1, 2, 3, 1000}) {
                    SCOPED_TRACE(testing::Message()
                                 << testing::PrintToString(pre + "|" + izmedju + "|" + retko)
                                 << ", " << po << " pairs a step");
                    std::vector<bool> u_jednom;
                    EXPECT_EQ(parovi_citaca(bajtovi, &u_jednom, po), tokenima);
                    EXPECT_EQ(u_jednom, obicni);
                }
            }
}

// The search code's reader, over these bytes given `po` at a time: the token's length, the field
// of a code it fills, and what it left unread.
struct sifra_procitana {
    std::size_t duzina;
    std::string polje;
    std::size_t procitano;
};

sifra_procitana prvi_token(bajtovi_u_memoriji& m) {
    citac_sifre c(m);
    char sifra[sirina_polja];
    std::memset(sifra, '?', sizeof sifra);
    const std::size_t n = c.token(sifra, sizeof sifra - 1);
    return {n, std::string(sifra, sizeof sifra), m.procitano()};
}

TEST(SearchToken, FirstTokenBoundedToACode) {
    const struct {
        std::string ulaz;
        std::size_t duzina;
        std::string sacuvano;  // what the code's field keeps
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
    for (const auto& s : slucajevi)
        for (std::size_t po : {SIZE_MAX, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(s.ulaz.substr(0, 20)) << ", "
                                            << po << " a read");
            bajtovi_u_memoriji m(s.ulaz, po);
            const sifra_procitana p = prvi_token(m);
            EXPECT_EQ(p.duzina, s.duzina);
            EXPECT_EQ(p.polje, s.sacuvano + std::string(sirina_polja - s.sacuvano.size(), '\0'));
        }
}

// Given a byte a read, as a terminal or a pipe may give them, the reader takes nothing past the
// byte that ends the token, nor past the byte that shows a token too long.
TEST(SearchToken, ReadsNothingPastTheToken) {
    const struct {
        std::string ulaz;
        std::size_t procitano;
    } slucajevi[] = {
        {"ab12\nNEXT\n", 5},
        {"  ab12 x", 7},
        {"ab12", 4},
        {"abcdefgh\n", 6},
        {"\x1a"
         "ab",
         1},
        {"ab\x1a"
         "cd",
         3},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(testing::PrintToString(s.ulaz));
        bajtovi_u_memoriji m(s.ulaz, 1);
        EXPECT_EQ(prvi_token(m).procitano, s.procitano);
    }
}

// At a terminal the rest of the code's line is read, however long, and nothing of the next line;
// a line that the code itself ended, or an input that has ended, is left as it is.
TEST(SearchToken, TheRestOfTheLine) {
    const std::string dug(3000, 'x');
    const struct {
        const char* opis;
        std::string ulaz;
        std::size_t procitano;
    } slucajevi[] = {
        {"the code ends its line", "ab12\nNEXT\n", 5},
        {"words after the code", "ab12 " + dug + "\nNEXT\n", 5 + dug.size() + 1},
        {"a code too long", dug + "\nNEXT\n", dug.size() + 1},
        {"after lines of whitespace", "\n\n ab12 x\r\nNEXT\n", 11},
        {"a Ctrl-Z ends the code",
         "ab\x1a"
         "cd\nNEXT\n",
         6},
        {"the input ends on the line", "ab12 x", 6},
        // At a terminal an end is not for good: a read after it would wait for the next line.
        {"the code ends the input", "ab12", 4},
        {"no code at all", " \n", 2},
    };
    for (const auto& s : slucajevi)
        for (std::size_t po : {SIZE_MAX, std::size_t{1}, std::size_t{7}}) {
            SCOPED_TRACE(testing::Message() << s.opis << ", " << po << " a read");
            bajtovi_u_memoriji m = bajtovi_u_memoriji::kao_terminal(s.ulaz, po);
            citac_sifre c(m);
            char sifra[sirina_polja];
            c.token(sifra, sizeof sifra - 1);
            c.do_kraja_linije();
            EXPECT_EQ(m.procitano(), s.procitano);
            EXPECT_FALSE(c.neuspeh());
        }
}

// A read that fails, before the code or inside it, shows as a failure once the token is read: the
// bytes before it are never taken for the code. A failure after the code's end is never met.
TEST(SearchToken, AFailedReadIsAFailure) {
    const struct {
        std::string ulaz;
        std::size_t dobrih;
        bool neuspeh;
    } slucajevi[] = {
        {"ab12\n", 0, true}, {"  ab12\n", 2, true}, {"ab12\n", 2, true},
        {"ab12\n", 4, true}, {"ab12\n", 5, false},  {"ab12 x", 5, false},
    };
    for (const auto& s : slucajevi)
        for (std::size_t po : {SIZE_MAX, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(s.ulaz) << ", " << s.dobrih
                                            << " good, " << po << " a read");
            bajtovi_u_memoriji m = bajtovi_u_memoriji::koji_otkazuju(s.ulaz, s.dobrih, po);
            citac_sifre c(m);
            char sifra[sirina_polja];
            c.token(sifra, sizeof sifra - 1);
            EXPECT_EQ(c.neuspeh(), s.neuspeh);
        }
}

// The search code as the dialogue reads it: at a terminal, a read that fails on the rest of the
// code's line is a failure too, though the code had arrived whole; redirected, nothing after the
// code is read, and no failure there is met.
TEST(SearchToken, TheCodeAndItsLineAsTheDialogueReadsThem) {
    const struct {
        std::size_t dobrih;
        bool terminal, neuspeh;
    } slucajevi[] = {
        {2, false, true}, {2, true, true},  {5, false, false}, {5, true, true},
        {7, true, true},  {9, true, false}, {9, false, false},
    };
    const std::string ulaz = "ab12 xyz\nNEXT\n";
    for (const auto& s : slucajevi)
        for (std::size_t po : {std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(testing::Message() << s.dobrih << " good, " << po << " a read, "
                                            << (s.terminal ? "terminal" : "redirected"));
            bajtovi_u_memoriji m = bajtovi_u_memoriji::koji_otkazuju(ulaz, s.dobrih, po);
            char sifra[sirina_polja];
            const procitana_sifra p = procitaj_sifru(m, s.terminal, sifra, sizeof sifra - 1);
            EXPECT_EQ(p.neuspeh, s.neuspeh);
            if (!p.neuspeh) {
                EXPECT_EQ(p.duzina, 4u);
                EXPECT_STREQ(sifra, "ab12");
            }
        }
}

// At a terminal: whether the code's line ended with a line break, or at the input's end (Ctrl-D
// after the code, or before anything), which leaves the answer to start a line of its own. A CR
// ends no line (a terminal without -icrnl gives the Enter key's CR as it is).
TEST(SearchToken, WhetherTheTypedLineEnded) {
    const struct {
        std::string ulaz;
        bool zavrsena;
    } slucajevi[] = {
        {"ab12\n", true},   {"ab12 x\nNEXT\n", true},
        {"ab12", false},    {"ab12 x", false},
        {"", false},        {"\n", true},
        {" ", false},       {"ab12\r", false},
        {"ab12\r\n", true},
    };
    for (const auto& s : slucajevi) {
        bajtovi_u_memoriji m = bajtovi_u_memoriji::kao_terminal(s.ulaz, 2);
        char sifra[sirina_polja];
        EXPECT_EQ(procitaj_sifru(m, true, sifra, sizeof sifra - 1).linija_zavrsena, s.zavrsena)
            << testing::PrintToString(s.ulaz);
    }
}

}  // namespace
