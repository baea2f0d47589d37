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

// The whole text of a file of these bytes, read `po` bytes at a time.
std::string tekst(std::string_view bajtovi, std::size_t po = tekst_datoteke::najmanje) {
    plik f = datoteka_sa(bajtovi);
    tekst_datoteke t(f.get());
    std::string s;
    std::vector<unsigned char> b(po);
    for (std::size_t n; (n = t.procitaj(b.data(), po)) > 0;) {
        EXPECT_LE(n, po);
        s.append(reinterpret_cast<const char*>(b.data()), n);
    }
    return s;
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
        // A character cut at the line's end is not UTF-8; the next line decides for itself.
        {"x \xc4\n\xc4\x87 y\n", u"x \u00c4\r\n\u0107 y\r\n"},
        {"a\n\nb\n", u"a\r\n\r\nb\r\n"},
        {"ime je: čeda\n", u"ime je: čeda\r\n"},
    };
    for (const slucaj& s : slucajevi)
        EXPECT_EQ(konzolno(s.bajtovi), s.tekst) << testing::PrintToString(s.bajtovi);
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
    };
    for (const slucaj& s : slucajevi)
        EXPECT_EQ(tekst(s.bajtovi), s.tekst) << testing::PrintToString(s.bajtovi);
}

// Long UTF-16 texts, read through rooms of every size from the least on: surrogate pairs and
// lone halves fall at every edge of a read, and nothing is lost or doubled. One text is all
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
        for (bool veliki : {false, true})
            for (std::size_t po : {std::size_t{64}, std::size_t{65}, std::size_t{66},
                                   std::size_t{67}, std::size_t{1000}, std::size_t{1} << 16}) {
                SCOPED_TRACE(po);
                EXPECT_EQ(tekst(utf16_bajtovi(u, veliki), po), utf8);
            }
    }
}

}  // namespace
