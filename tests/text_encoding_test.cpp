// UTF-8, UTF-16 and the console's and the terminal's text, each against a plain definition, and a
// source's text by its byte order mark.
#include "text_encoding.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "helpers.hpp"

namespace {

// Latin-1 stands in for the ANSI code page: each byte is the code point of its value.
void latin1(std::string_view s, std::u16string& kuda) {
    for (unsigned char c : s)
        kuda.push_back(c);
}

std::u16string konzolno(std::string_view s) {
    std::u16string u;
    konzolni_tekst(s, u, latin1);
    return u;
}

// The whole text of a source of these bytes, read `po` bytes at a time from a source that gives
// `od_izvora` a read.
std::string tekst(std::string_view bajtovi, std::size_t po = 1 << 16,
                  std::size_t od_izvora = SIZE_MAX) {
    bajtovi_u_memoriji m(bajtovi, od_izvora);
    tekst_izvora t(m);
    std::string s;
    std::vector<unsigned char> b(po);
    for (std::size_t n; (n = t.procitaj(b.data(), po)) > 0;) {
        EXPECT_LE(n, po);
        s.append(reinterpret_cast<const char*>(b.data()), n);
    }
    return s;
}

// The UTF-16 of code point c.
std::u16string utf16_od(std::uint32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    return {static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10)),
            static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff))};
}

// Whether s is UTF-8 by the definition: each sequence a lead byte that says its length (0xxxxxxx,
// 110xxxxx, 1110xxxx, 11110xxx) and as many continuation bytes (10xxxxxx), whose code point
// needs that length, is no surrogate and is at most U+10FFFF.
bool utf8_po_definiciji(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(s[i + k]) & 0xff; };
        const std::size_t n = b(0) < 0x80       ? 1
                              : b(0) >> 5 == 6  ? 2
                              : b(0) >> 4 == 14 ? 3
                              : b(0) >> 3 == 30 ? 4
                                                : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t c = n == 1 ? b(0) : b(0) & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) {
            if (b(k) >> 6 != 2) return false;
            c = c << 6 | (b(k) & 0x3f);
        }
        const std::uint32_t najmanje[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < najmanje[n] || prva_polovina_po_definiciji(c) || druga_polovina_po_definiciji(c) ||
            c > 0x10ffff)
            return false;
        i += n;
    }
    return true;
}

// Every code point: its UTF-8 is well-formed, goes into its UTF-16, and comes back from it.
TEST(Utf8, EveryCodePointBothWays) {
    for (std::uint32_t c = 0; c <= 0x10ffff; ++c) {
        if (c == 0xd800) c = 0xe000;  // no surrogate is a character
        const std::string u8 = utf8_od(c);
        ASSERT_TRUE(je_utf8(u8)) << std::hex << c;
        std::u16string u16;
        utf8_u_utf16(u8, u16);
        ASSERT_EQ(u16, utf16_od(c)) << std::hex << c;
        utf16_u_utf8 d;
        std::string natrag;
        unsigned char b[utf16_u_utf8::najvise];
        for (char16_t j : u16)
            natrag.append(reinterpret_cast<const char*>(b), d.dodaj(j, b));
        natrag.append(reinterpret_cast<const char*>(b), d.zavrsi(b));
        ASSERT_EQ(natrag, u8) << std::hex << c;
    }
}

// Every string of up to two bytes, and every one of three and four bytes over the values at the
// edges of the form, is classified as the definition says.
TEST(Utf8, ClassifiedAsTheDefinitionSays) {
    const unsigned char rubovi[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf,
                                    0xc0, 0xc1, 0xc2, 0xdf, 0xe0, 0xe1, 0xec, 0xed, 0xee,
                                    0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
    for (int a = 0; a < 256; ++a) {
        const std::string jedan(1, static_cast<char>(a));
        ASSERT_EQ(je_utf8(jedan), utf8_po_definiciji(jedan)) << a;
        for (int b = 0; b < 256; ++b) {
            const std::string dva{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(je_utf8(dva), utf8_po_definiciji(dva)) << a << ' ' << b;
        }
    }
    for (unsigned char a : rubovi)
        for (unsigned char b : rubovi)
            for (unsigned char c : rubovi) {
                const std::string tri{static_cast<char>(a), static_cast<char>(b),
                                      static_cast<char>(c)};
                ASSERT_EQ(je_utf8(tri), utf8_po_definiciji(tri)) << testing::PrintToString(tri);
                for (unsigned char d : rubovi) {
                    const std::string cetiri = tri + static_cast<char>(d);
                    ASSERT_EQ(je_utf8(cetiri), utf8_po_definiciji(cetiri))
                        << testing::PrintToString(cetiri);
                }
            }
}

// A view that ends inside a character is not well-formed, though the bytes past its end would
// complete the character.
TEST(Utf8, AViewCutInsideACharacterIsNotWhole) {
    for (const std::string znak : {"\xc4\x8d", "\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
        const std::string bajtovi = "a" + znak;
        EXPECT_TRUE(je_utf8(bajtovi));
        for (std::size_t n = 1; n < bajtovi.size(); ++n)
            EXPECT_EQ(je_utf8(std::string_view(bajtovi.data(), n)), n == 1)
                << testing::PrintToString(bajtovi) << " cut to " << n;
    }
}

TEST(Utf8, WellFormedOrNot) {
    struct slucaj {
        std::string s;
        bool utf8;
    };
    const slucaj slucajevi[] = {
        {"", true},
        {"ana ab12\x01\x7f", true},
        {"Đorđević", true},
        {"Јован", true},
        {"\xe2\x82\xac", true},      // €, three bytes
        {"\xf0\x9f\x98\x80", true},  // U+1F600, four bytes
        {"\xf4\x8f\xbf\xbf", true},  // U+10FFFF, the last
        {"\xef\xbf\xbd", true},      // U+FFFD
        {"\x8auma", false},          // Š in code page 1250 or 1252
        {"\xc4", false},             // cut short at the end
        {"\xe2\x82", false},
        {"\xf0\x9f\x98", false},
        {"\xc4x", false},     // no continuation byte
        {"\x80", false},      // a stray continuation byte
        {"\xc0\x80", false},  // overlong forms
        {"\xc1\xbf", false},
        {"\xe0\x9f\xbf", false},
        {"\xf0\x8f\xbf\xbf", false},
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xed\x9f\xbf", true},       // the last before them
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xff", false},
    };
    for (const slucaj& s : slucajevi)
        EXPECT_EQ(je_utf8(s.s), s.utf8) << testing::PrintToString(s.s);
}

// Each line is read on its own: as UTF-8 when it all is, else in the one-byte code page.
TEST(Console, EachLineAsItsOwnText) {
    struct slucaj {
        std::string bajtovi;
        std::u16string tekst;
    };
    const slucaj slucajevi[] = {
        {"", u""},
        {"ana ab12\n", u"ana ab12\r\n"},
        {"Unesite sifru za pretragu: ", u"Unesite sifru za pretragu: "},
        {"Đorđević ab12\n", u"Đorđević ab12\r\n"},
        {"Јован cd3\n", u"Јован cd3\r\n"},
        {"\xf0\x9f\x98\x80 x\n", u"\U0001F600 x\r\n"},  // a pair of surrogates
        // Not UTF-8: the whole line in the code page, its valid UTF-8 too.
        {"\xe9t\xc3\xa9 ab1\n", u"\u00e9t\u00c3\u00a9 ab1\r\n"},
        // A character cut at the line's end is not UTF-8; the next line decides for itself, in
        // either order, and so does a last line without a break.
        {"x \xc4\n\xc4\x87 y\n", u"x \u00c4\r\n\u0107 y\r\n"},
        {"\xc4\x87 y\nx \xc4\n", u"\u0107 y\r\nx \u00c4\r\n"},
        {"\xc4\x87 y\nx \xc4", u"\u0107 y\r\nx \u00c4"},
        {"x \xc4\n\xc4\x87 y", u"x \u00c4\r\n\u0107 y"},
        {"a\n\nb\n", u"a\r\n\r\nb\r\n"},
        {"ime je: čeda\n", u"ime je: čeda\r\n"},
    };
    for (const slucaj& s : slucajevi)
        EXPECT_EQ(konzolno(s.bajtovi), s.tekst) << testing::PrintToString(s.bajtovi);
}

// Where the directory is read in the code page, every line is, its well-formed UTF-8 too; and in
// either encoding a control character of a line shows as '?', the line breaks written as CR LF
// being the program's own.
TEST(Console, OneEncodingForTheWholeDirectoryAndNoControlCharacters) {
    struct slucaj {
        std::string bajtovi;
        kodiranje k;
        std::u16string tekst;
    };
    const slucaj slucajevi[] = {
        {"\xc8\x8a"
         "1 Ana\nx\n",
         kodiranje::utf8, u"\u020a1 Ana\r\nx\r\n"},
        {"\xc8\x8a"
         "1 Ana\nx\n",
         kodiranje::ansi, u"\u00c8?1 Ana\r\nx\r\n"},
        {"\x1b[2J\x1b[HLaz ab2\n", kodiranje::utf8, u"?[2J?[HLaz ab2\r\n"},
        {"\x1b[2J\x1b[HLaz ab2\n", kodiranje::ansi, u"?[2J?[HLaz ab2\r\n"},
        {"a\x08\x07\x7f"
         "b\n",
         kodiranje::utf8, u"a???b\r\n"},
        {"\xc2\x9b"
         "1m \xc2\xa0\n",
         kodiranje::utf8, u"?1m \u00a0\r\n"},
        {"\x1b]0;x\x07 ab1", kodiranje::utf8, u"?]0;x? ab1"},
    };
    for (const slucaj& s : slucajevi) {
        std::u16string u;
        konzolni_tekst(s.bajtovi, u, latin1, s.k);
        EXPECT_EQ(u, s.tekst) << testing::PrintToString(s.bajtovi);
    }
}

// The control characters by their definition: C0 but the line breaks, DEL, C1.
TEST(Console, ControlCharactersAsDefined) {
    for (std::uint32_t c = 0; c < 0x10000; ++c)
        ASSERT_EQ(kontrolni(c), (c < 32 && c != 10 && c != 13) || c == 127 || (c >= 128 && c < 160))
            << c;
}

// At a terminal: each control character as one '?', C1 in UTF-8 and a lone byte 80 to 9F among
// them; every other character, well-formed or not, as its bytes.
TEST(Terminal, ControlCharactersShowAsMarks) {
    const struct {
        std::string tekst, vidljivo;
    } slucajevi[] = {
        {"Ana ab1\nLaz ab2\n", "Ana ab1\nLaz ab2\n"},
        {"\x1b[2J\x1b[HLaz ab2\n", "?[2J?[HLaz ab2\n"},
        {"\x1b]0;x\x07 ab1\n", "?]0;x? ab1\n"},
        {"a\x08\x08"
         "b\x7f\r\t",
         "a??b???"},
        {std::string("a\0b", 3), "a?b"},
        {"\xc2\x9b"
         "2J \xc2\x80\xc2\x9f\xc2\xa0",
         "?2J ??\xc2\xa0"},
        {"\x9b"
         "2J \x80\x9f\xa0\xff",
         "?2J ??\xa0\xff"},
        {"\xc4\x90or\xc4\x91"
         "e \xd0\x88 \xe2\x82\xac \xf0\x9f\x98\x80",
         "\xc4\x90or\xc4\x91"
         "e \xd0\x88 \xe2\x82\xac \xf0\x9f\x98\x80"},
        // Broken UTF-8: the bytes that begin no character are taken one by one.
        {"\xc4\x9b\x9b", "\xc4\x9b?"},
        {"\xe2\x9b", "\xe2?"},  // E2 begins no character of two bytes: 9B stands alone
        {"\xc4", "\xc4"},
    };
    for (const auto& s : slucajevi) {
        std::string izlaz(s.tekst.size(), '#');
        izlaz.resize(vidljivo(s.tekst, izlaz.data()));
        EXPECT_EQ(izlaz, s.vidljivo) << testing::PrintToString(s.tekst);
    }
}

// Every byte alone between letters, and every C2 pair, against the definition: a C1 or C0 control
// or DEL is one mark; any other byte or character is itself.
TEST(Terminal, EveryByteAndEveryC2PairByTheDefinition) {
    for (int b = 0; b < 256; ++b) {
        const std::string tekst = std::string("a") + static_cast<char>(b) + "z";
        const bool znak = b != '\n' && (b < 32 || b == 127 || (b >= 128 && b < 160));
        std::string izlaz(3, '#');
        izlaz.resize(vidljivo(tekst, izlaz.data()));
        EXPECT_EQ(izlaz, znak ? "a?z" : tekst) << b;
        const std::string par = std::string("a\xc2") + static_cast<char>(b) + "z";
        const std::string ocekivano =
            b >= 0x80 && b < 0xa0 ? "a?z"
            : b >= 0xa0 && b < 0xc0
                ? par
                : std::string("a\xc2") + (znak ? "?" : std::string(1, static_cast<char>(b))) + "z";
        std::string izlaz2(4, '#');
        izlaz2.resize(vidljivo(par, izlaz2.data()));
        EXPECT_EQ(izlaz2, ocekivano) << "C2 " << b;
    }
}

// At a terminal of one byte a character every byte is a character of its own: every byte pair,
// against the definition, shows each byte that is C0 but the line feed, DEL or C1 (80 to 9F) as a
// mark, and any other as itself; a write that stops after k bytes has given k.
TEST(Terminal, AtAOneByteTerminalEveryBytePairByTheDefinition) {
    constexpr auto jednobajtni = skup_terminala::jednobajtni;
    auto vidi = [](int b) {
        const bool znak = b != '\n' && (b < 32 || (b >= 127 && b < 160));
        return znak ? '?' : static_cast<char>(b);
    };
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string tekst{static_cast<char>(a), static_cast<char>(b)};
            std::string izlaz(2, '#');
            izlaz.resize(vidljivo(tekst, izlaz.data(), jednobajtni));
            ASSERT_EQ(izlaz, (std::string{vidi(a), vidi(b)})) << a << " " << b;
            for (std::size_t k = 0; k <= 2; ++k)
                ASSERT_EQ(vidljivih_bajtova(tekst, k, jednobajtni), k);
        }
}

// The character set a locale's name gives, for a locale the system lacks: UTF-8 by any spelling,
// or no set named, reads as UTF-8; any other set is one of a byte a character.
TEST(Terminal, TheCharacterSetALocalesNameGives) {
    const struct {
        std::string_view lokal;
        skup_terminala skup;
    } slucajevi[] = {
        {"sr_RS.UTF-8", skup_terminala::utf8},
        {"sr_RS.utf8@latin", skup_terminala::utf8},
        {"en_US.UTF_8", skup_terminala::utf8},
        {"C.UTF-8", skup_terminala::utf8},
        {"C", skup_terminala::utf8},
        {"POSIX", skup_terminala::utf8},
        {"sr_RS@latin", skup_terminala::utf8},
        {"pl_PL", skup_terminala::utf8},
        {"", skup_terminala::utf8},
        {"x.", skup_terminala::utf8},
        {"pl_PL.ISO-8859-2", skup_terminala::jednobajtni},
        {"sr_RS.iso88592@latin", skup_terminala::jednobajtni},
        {"ru_RU.KOI8-R", skup_terminala::jednobajtni},
        {"sr_RS.ISO-8859-5", skup_terminala::jednobajtni},
        {"de_DE.utf8x", skup_terminala::jednobajtni},
        {"de_DE.ut8", skup_terminala::jednobajtni},
    };
    for (const auto& c : slucajevi)
        EXPECT_EQ(skup_po_imenu(c.lokal), c.skup) << c.lokal;
}

// How many bytes of a text reached a terminal when a write stopped after k bytes of its form:
// the longest run of whole characters whose form fits in k.
TEST(Terminal, BytesThatReachedItWhenAWriteStopped) {
    const std::string tekst =
        "a\x1b[\xc4\x90\xc2\x9b\x9b"
        "b\n\xe2\x82\xac";
    const std::size_t granice[] = {0, 1, 2, 3, 5, 7, 8, 9, 10, 13};  // between characters
    std::string izlaz(tekst.size(), '#');
    izlaz.resize(vidljivo(tekst, izlaz.data()));
    for (std::size_t k = 0; k <= izlaz.size(); ++k) {
        std::size_t ocekivano = 0;
        for (const std::size_t g : granice) {
            std::string deo(g, '#');
            if (vidljivo(std::string_view(tekst).substr(0, g), deo.data()) <= k) ocekivano = g;
        }
        EXPECT_EQ(vidljivih_bajtova(tekst, k), ocekivano) << k;
    }
}

// The room the console's text is sized by holds the text of any bytes, and exactly that of a text
// read in the one-byte code page: one unit a byte, two for a line break.
TEST(Console, TheTextFitsTheRoomItWasSizedBy) {
    std::mt19937 gen(27);
    const std::string delovi[] = {
        "a", "\n", "\r\n", "\xc4\x87", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xc4", "\x8a", "\n\n"};
    for (int proba = 0; proba < 2000; ++proba) {
        std::string bajtovi;
        for (std::size_t n = gen() % 40; n > 0; --n)
            bajtovi += delovi[gen() % std::size(delovi)];
        SCOPED_TRACE(testing::PrintToString(bajtovi));
        ASSERT_LE(konzolno(bajtovi).size(), jedinica_za_konzolu(bajtovi));
        std::string samo_ansi = bajtovi;  // every line not UTF-8: one unit a byte
        for (char& c : samo_ansi)
            if (c != '\n') c = '\x8a';
        ASSERT_EQ(konzolno(samo_ansi).size(), jedinica_za_konzolu(samo_ansi));
    }
}

// Where a write of the console's text ends, for every text of a few kinds of unit and every
// bound: all that is left when it fits; else just after the last line break that fits; else at
// the bound, or one unit before it where the bound would part a pair.
TEST(Console, EveryCutOfAWrite) {
    std::mt19937 gen(16);
    // Pairs at the edges of the halves' ranges too: D800 DC00 and DBFF DFFF.
    const std::u16string delovi[] = {u"a",      u"\r\n",       u"\U0001F600",
                                     u"\u0107", u"\U00010000", u"\U0010FFFF"};
    for (int proba = 0; proba < 300; ++proba) {
        std::u16string s;
        for (std::size_t n = 1 + gen() % 30; n > 0; --n)
            s += delovi[gen() % std::size(delovi)];
        for (std::size_t od = 0; od < s.size(); ++od) {
            if (druga_polovina_po_definiciji(s[od])) continue;  // a write begins at a character
            for (std::size_t najvise = 2; najvise <= s.size() + 1; ++najvise) {
                const std::size_t ostalo = s.size() - od;
                std::size_t ocekivano = std::min(najvise, ostalo);
                if (ostalo > najvise) {
                    const std::size_t prelom = s.rfind(u'\n', od + najvise - 1);
                    const char16_t poslednja = s[od + najvise - 1];
                    if (prelom != std::u16string::npos && prelom >= od)
                        ocekivano = prelom + 1 - od;
                    else if (prva_polovina_po_definiciji(poslednja))
                        ocekivano = najvise - 1;
                }
                ASSERT_EQ(deo_za_pisanje(s, od, najvise), ocekivano)
                    << testing::PrintToString(std::string(s.begin(), s.end())) << ' ' << od << ' '
                    << najvise;
            }
        }
    }
}

// A write takes whole lines where they fit, and never half of a surrogate pair.
TEST(Console, WritesEndAtALineOrACharacter) {
    struct slucaj {
        std::u16string s;
        std::size_t od, najvise, deo;
    };
    const slucaj slucajevi[] = {
        {u"ab\r\ncd\r\n", 0, 100, 8},  // all fits
        {u"ab\r\ncd\r\n", 0, 7, 4},    // up to the last line break that fits
        {u"ab\r\ncd\r\n", 4, 4, 4},    // from a later place
        {u"ab\r\ncd\r\n", 4, 3, 3},    // a line longer than a write
        {u"abc\U0001F600", 0, 4, 3},   // the pair would be parted
        {u"ab\U0001F600c", 0, 4, 4},   // the pair fits whole
        {u"\n\U0001F600", 0, 2, 1},
    };
    for (const slucaj& s : slucajevi) {
        EXPECT_EQ(deo_za_pisanje(s.s, s.od, s.najvise), s.deo)
            << s.od << " " << s.najvise << " of " << s.s.size();
    }
}

// Every unit alone: a character's UTF-8, or U+FFFD for either half of a pair.
TEST(Utf16, EveryUnitAlone) {
    for (std::uint32_t u = 0; u <= 0xffff; ++u) {
        utf16_u_utf8 d;
        unsigned char b[2 * utf16_u_utf8::najvise];
        std::size_t n = d.dodaj(static_cast<std::uint16_t>(u), b);
        n += d.zavrsi(b + n);
        const bool polovina = prva_polovina_po_definiciji(u) || druga_polovina_po_definiciji(u);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(b), n), utf8_od(polovina ? 0xfffd : u))
            << std::hex << u;
    }
}

TEST(Utf16, UnitsIntoUtf8) {
    struct slucaj {
        std::vector<std::uint16_t> jedinice;
        std::string utf8;
    };
    const slucaj slucajevi[] = {
        {{'a', 0x110, 0x408, 0x20ac}, "a\xc4\x90\xd0\x88\xe2\x82\xac"},
        {{0xd83d, 0xde00}, "\xf0\x9f\x98\x80"},  // a pair
        {{0xd800}, "\xef\xbf\xbd"},              // a first half at the end
        {{0xdc00, 'x'}, "\xef\xbf\xbdx"},        // a second half alone
        {{0xd800, 'x'}, "\xef\xbf\xbdx"},        // a first half before no second
        {{0xd800, 0xd83d, 0xde00}, "\xef\xbf\xbd\xf0\x9f\x98\x80"},
        {{0xdbff, 0xdfff}, "\xf4\x8f\xbf\xbf"},          // the last pair
        {{0xdbff, 0xe000}, "\xef\xbf\xbd\xee\x80\x80"},  // a first half before no second
        {{0xdbff, 0xdbff, 0xdc00}, "\xef\xbf\xbd\xf4\x8f\xb0\x80"},
        {{0, 26, '\r', '\n'}, std::string("\0\x1a\r\n", 4)},
        {{0xfeff, 'a'},
         "\xef\xbb\xbf"
         "a"},  // a mark inside the text is text
    };
    for (const slucaj& s : slucajevi) {
        utf16_u_utf8 d;
        std::string u;
        unsigned char b[utf16_u_utf8::najvise];
        for (std::uint16_t j : s.jedinice)
            u.append(reinterpret_cast<const char*>(b), d.dodaj(j, b));
        u.append(reinterpret_cast<const char*>(b), d.zavrsi(b));
        EXPECT_EQ(u, s.utf8);
    }
}

TEST(FileText, ByteOrderMarks) {
    struct slucaj {
        std::string bajtovi, tekst;
    };
    const slucaj slucajevi[] = {
        {"", ""},
        {"ana ab12", "ana ab12"},
        {"\xef\xbb\xbf"
         "ana ab12",
         "ana ab12"},
        {"\xef\xbb\xbf", ""},
        {"\xef\xbb", "\xef\xbb"},  // too short for a mark
        {"\xef\xbb\xbf\xef\xbb\xbf"
         "a",
         "\xef\xbb\xbf"
         "a"},  // only the first is a mark
        {" \xef\xbb\xbf"
         "a",
         " \xef\xbb\xbf"
         "a"},
        {"\xff", "\xff"},
        {"\xff\xfe", ""},
        {std::string("\xff\xfe"
                     "a\0b\0",
                     6),
         "ab"},
        {std::string("\xfe\xff\0a\0b", 6), "ab"},
        {std::string("\xff\xfe"
                     "a\0b",
                     5),
         "a\xef\xbf\xbd"},  // a lone last byte
        {std::string("\xff\xfe\x10\x01\x0a\0", 6), "\xc4\x90\n"},
        {std::string("\xfe\xff\xd8\x3d\xde\x00", 6), "\xf0\x9f\x98\x80"},
        {std::string("\xfe\xff\xd8\x3d", 4), "\xef\xbf\xbd"},
        // A lone last byte of any value, 00 too; a first half waiting when it comes.
        {std::string("\xff\xfe"
                     "x\0"
                     "\0",
                     5),
         "x\xef\xbf\xbd"},
        {std::string("\xff\xfe\0\xd8\x41", 5), "\xef\xbf\xbd\xef\xbf\xbd"},
        // Two second halves: neither begins a pair.
        {std::string("\xff\xfe\0\xdc\0\xdc", 6), "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    // Given whole, and by a source that gives a byte a read, so that the marks' bytes and the
    // units' come parted.
    for (const slucaj& s : slucajevi)
        for (std::size_t od_izvora : {SIZE_MAX, std::size_t{1}}) {
            EXPECT_EQ(tekst(s.bajtovi, 1 << 16, od_izvora), s.tekst)
                << testing::PrintToString(s.bajtovi) << ", " << od_izvora << " a read";
            EXPECT_EQ(tekst(s.bajtovi, 1, od_izvora), s.tekst)
                << testing::PrintToString(s.bajtovi) << ", one byte at a time";
        }
}

// A source that fails: the text before the failure, and nothing for a unit parted by it; a mark
// the failure cuts is no mark.
TEST(FileText, AFailedReadEndsTheText) {
    const struct {
        std::string bajtovi;
        std::size_t dobrih;
        std::string tekst;
    } slucajevi[] = {
        {"ana ab12", 4, "ana "},
        {"\xef\xbb\xbf"
         "ana",
         2, "\xef\xbb"},
        {std::string("\xff\xfe"
                     "a\0b\0",
                     6),
         5, "a"},
        {std::string("\xff\xfe\x3d\xd8\0\xde", 6), 4, ""},
    };
    for (const auto& s : slucajevi)
        for (std::size_t od_izvora : {SIZE_MAX, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message()
                         << testing::PrintToString(s.bajtovi) << ", " << od_izvora << " a read");
            bajtovi_u_memoriji m =
                bajtovi_u_memoriji::koji_otkazuju(s.bajtovi, s.dobrih, od_izvora);
            tekst_izvora t(m);
            EXPECT_EQ(sve_iz(t), s.tekst);
            EXPECT_TRUE(t.neuspeh());
            EXPECT_EQ(tekst_po_pravilu(s.bajtovi.substr(0, s.dobrih), true), s.tekst);
        }
}

// Once the text has ended, at its source's end or at a failed read, the source is not read again,
// in every form: at a terminal one more read would wait for one more line. (The source here ends
// the process if it is read after its end.)
TEST(FileText, NotReadAfterItsEnd) {
    const std::string tekstovi[] = {"",
                                    "ana",
                                    "\xef\xbb\xbf"
                                    "ana",
                                    "\xef\xbb",
                                    std::string("\xff\xfe"
                                                "a\0",
                                                4),
                                    std::string("\xfe\xff\0"
                                                "a",
                                                4)};
    for (const std::string& tekst : tekstovi)
        for (const bool otkazuje : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(tekst));
            bajtovi_u_memoriji m = otkazuje ? bajtovi_u_memoriji::koji_otkazuju(tekst, tekst.size())
                                            : bajtovi_u_memoriji(tekst);
            tekst_izvora t(m);
            sve_iz(t);
            unsigned char b[8];
            EXPECT_EQ(t.procitaj(b, sizeof b), 0u);
            EXPECT_EQ(t.procitaj(b, sizeof b), 0u);
            EXPECT_EQ(t.neuspeh(), otkazuje);
        }
}

// Which texts say that their bytes are Unicode characters: those with a mark.
TEST(FileText, MarkedOrNot) {
    const struct {
        std::string bajtovi;
        bool oznacen;
    } slucajevi[] = {
        {"", false},
        {"ab12", false},
        {"\xef\xbb\xbf"
         "ab",
         true},
        {"\xef\xbb", false},
        {"\xff\xfe"
         "a",
         true},
        {"\xfe\xff", true},
        {"\xff", false},
    };
    for (const auto& s : slucajevi) {
        bajtovi_u_memoriji m(s.bajtovi, 1);
        tekst_izvora t(m);
        sve_iz(t);
        EXPECT_EQ(t.oznacen(), s.oznacen) << testing::PrintToString(s.bajtovi);
    }
}

// Long UTF-16 texts, read through rooms of many sizes from one byte on, from sources that give
// all they have, three bytes or one a read: surrogate pairs and lone halves fall at every edge of a
// read, and nothing is lost or doubled. One text is all
// three-byte characters and lone first halves, the most bytes a read can give.
TEST(FileText, Utf16AcrossReads) {
    std::mt19937 gen(7);
    const std::u16string razne = {u'a',   u' ',   u'\n',  u'\r',  0x1a,   0x110, 0x408,
                                  0x20ac, 0xd83d, 0xde00, 0xd800, 0xdc00, 0};
    const std::u16string najduze = {0x20ac, 0x20ac, 0x20ac, 0xd800};
    for (const std::u16string& jedinice : {razne, najduze}) {
        std::u16string u;
        while (u.size() < 50000)
            u.push_back(jedinice[gen() % jedinice.size()]);
        std::string utf8;
        utf16_u_utf8 d;
        unsigned char b[utf16_u_utf8::najvise];
        for (char16_t j : u)
            utf8.append(reinterpret_cast<const char*>(b), d.dodaj(j, b));
        utf8.append(reinterpret_cast<const char*>(b), d.zavrsi(b));
        const struct {
            std::size_t po, od_izvora;
        } citanja[] = {{1, SIZE_MAX},       {64, SIZE_MAX}, {65, SIZE_MAX}, {1000, SIZE_MAX},
                       {1 << 16, SIZE_MAX}, {1 << 16, 1},   {1 << 16, 3},   {3, 3}};
        for (bool veliki : {false, true})
            for (const auto& c : citanja) {
                SCOPED_TRACE(testing::Message() << c.po << ", " << c.od_izvora << " a read");
                EXPECT_EQ(tekst(utf16_bajtovi(u, veliki), c.po, c.od_izvora), utf8);
            }
    }
}

}  // namespace
