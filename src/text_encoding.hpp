// The text forms the program meets beyond plain bytes: a directory file or a standard input saved
// with a byte order mark (UTF-8, or UTF-16 in either byte order), read as the UTF-8 it holds; and
// the UTF-16 of the Windows console, to which a line goes as UTF-8 where it is valid UTF-8 and
// else in a one-byte code page, and from which typed text comes.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "byte_stream.hpp"

// The halves of a UTF-16 surrogate pair: a first (high) one, D800-DBFF, then a second (low) one,
// DC00-DFFF.
constexpr bool prva_polovina(std::uint32_t u) {
    return u >= 0xd800 && u < 0xdc00;
}
constexpr bool druga_polovina(std::uint32_t u) {
    return u >= 0xdc00 && u < 0xe000;
}

// Whether s is well-formed UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool je_utf8(std::string_view s);

// Appends the UTF-16 units of s, which must be well-formed UTF-8, to `kuda` (a string of 16-bit
// units: std::u16string, or std::wstring on Windows).
template <class Niz>
void utf8_u_utf16(std::string_view s, Niz& kuda) {
    using J = typename Niz::value_type;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(s[i + k]) & 0xff; };
        std::uint32_t c;
        if (b(0) < 0x80) {
            c = b(0), i += 1;
        } else if (b(0) < 0xe0) {
            c = (b(0) & 0x1f) << 6 | (b(1) & 0x3f), i += 2;
        } else if (b(0) < 0xf0) {
            c = (b(0) & 0x0f) << 12 | (b(1) & 0x3f) << 6 | (b(2) & 0x3f), i += 3;
        } else {
            c = (b(0) & 0x07) << 18 | (b(1) & 0x3f) << 12 | (b(2) & 0x3f) << 6 | (b(3) & 0x3f);
            i += 4;
        }
        if (c < 0x10000) {
            kuda.push_back(static_cast<J>(c));
        } else {
            kuda.push_back(static_cast<J>(0xd800 | (c - 0x10000) >> 10));
            kuda.push_back(static_cast<J>(0xdc00 | (c & 0x3ff)));
        }
    }
}

// How a directory's text reads where a one-byte code page exists beside UTF-8 (on Windows, the
// ANSI code page): decided once for the whole directory, as an editor decides a file's encoding.
enum class kodiranje : unsigned char {
    utf8,  // every name and code is well-formed UTF-8
    ansi,  // some is not: every one is read in the ANSI code page
};

// Whether the character c is a control character that a terminal or a console would act on
// rather than show: C0 (below 32) but the line breaks the program writes, DEL, and C1
// (U+0080 to U+009F).
constexpr bool kontrolni(std::uint32_t c) {
    return (c < 0x20 && c != '\n' && c != '\r') || (c >= 0x7f && c <= 0x9f);
}

// How a terminal reads the bytes it is sent: as UTF-8 (also where the locale names no character
// set, C or POSIX), or each byte as a character of a one-byte set (ISO-8859-2, KOI8-R), to which
// every byte 80 to 9F is a C1 control, inside UTF-8 too.
enum class skup_terminala : unsigned char { utf8, jednobajtni };

// The character set a locale's name gives after its dot (sr_RS.ISO-8859-2, pl_PL.iso88592@euro):
// UTF-8 by any spelling, or none named, is utf8; any other is jednobajtni, the safe reading of a
// set not known here too.
skup_terminala skup_po_imenu(std::string_view lokal);

// At a terminal: copies `tekst` to `kuda`, which has room for as many bytes, with each control
// character shown as one '?' (as ls shows them at a terminal): C0 but the line feed, DEL, and C1.
// At a UTF-8 terminal C1 is C2 80 to C2 9F, and a byte 80 to 9F that begins no well-formed UTF-8
// character, which an 8-bit terminal would take for C1; at a one-byte terminal it is every byte 80
// to 9F. Returns the bytes written, never more than it was given. A character is taken whole only
// when all of its bytes are in `tekst`: the caller cuts a text between characters.
std::size_t vidljivo(std::string_view tekst, char* kuda, skup_terminala s = skup_terminala::utf8);
// How many of the first bytes of `tekst` have their whole form within the first `izlaza` bytes
// that vidljivo writes for it: those that reached a terminal when a write stopped there.
std::size_t vidljivih_bajtova(std::string_view tekst, std::size_t izlaza,
                              skup_terminala s = skup_terminala::utf8);

// Appends to `kuda` the text of `bajtovi` as a console shows it: each line (a line break ends
// one, and what follows the last break is one too) as UTF-8 when the directory's encoding `k` is
// UTF-8 and the whole line is well-formed UTF-8, and otherwise through `ansi(line, kuda)`, the
// one-byte code page's reading of it; every control character of a line shows as '?'. Each line
// break goes out as CR LF, as a console's text mode writes it.
template <class Niz, class Ansi>
void konzolni_tekst(std::string_view bajtovi, Niz& kuda, Ansi&& ansi,
                    kodiranje k = kodiranje::utf8) {
    using J = typename Niz::value_type;
    while (!bajtovi.empty()) {
        const std::size_t kraj = bajtovi.find('\n');
        const std::string_view linija = bajtovi.substr(0, kraj);
        const std::size_t od = kuda.size();
        if (k == kodiranje::utf8 && je_utf8(linija))
            utf8_u_utf16(linija, kuda);
        else
            ansi(linija, kuda);
        for (std::size_t i = od; i < kuda.size(); ++i)
            if (kontrolni(static_cast<std::uint32_t>(kuda[i]) & 0xffff))
                kuda[i] = static_cast<J>('?');
        if (kraj == std::string_view::npos) break;
        kuda.push_back(static_cast<J>('\r'));
        kuda.push_back(static_cast<J>('\n'));
        bajtovi.remove_prefix(kraj + 1);
    }
}

// The most UTF-16 units konzolni_tekst gives for these bytes: one a byte, and one more for each
// line break, which goes out as CR LF. The writer sizes the text's room with it.
constexpr std::size_t jedinica_za_konzolu(std::string_view bajtovi) {
    return bajtovi.size() +
           static_cast<std::size_t>(std::count(bajtovi.begin(), bajtovi.end(), '\n'));
}

// How many of the units of s from `od` on one write takes, when it takes at most `najvise`
// (at least 2): all that is left if it fits, else up to the last line break that fits, and for a
// line longer than that, up to a place that does not part a surrogate pair.
template <class Niz>
std::size_t deo_za_pisanje(const Niz& s, std::size_t od, std::size_t najvise) {
    const std::size_t ostalo = s.size() - od;
    if (ostalo <= najvise) return ostalo;
    for (std::size_t n = najvise; n > 0; --n)
        if (s[od + n - 1] == u'\n') return n;
    return prva_polovina(static_cast<std::uint32_t>(s[od + najvise - 1])) ? najvise - 1 : najvise;
}

// Turns UTF-16 units into UTF-8, one at a time; a surrogate without its pair becomes U+FFFD.
class utf16_u_utf8 {
  public:
    static constexpr std::size_t najvise = 6;  // bytes one unit may give (a pair's end: 4)

    // Writes the UTF-8 that unit u completes at `kuda` and returns its length.
    std::size_t dodaj(std::uint16_t u, unsigned char* kuda);
    // Writes U+FFFD for a first half of a pair still waiting (0 or 3 bytes): the text has ended.
    std::size_t zavrsi(unsigned char* kuda);

  private:
    std::uint16_t visoki_ = 0;  // a first half (D800-DBFF) waiting for its second, or 0
};

// A byte order mark's bytes: every byte of the array they are written as, NULs and all (UTF-32's
// marks hold two), where a string_view made from the literal would stop at its first NUL.
struct bajtovi_oznake : std::string_view {
    template <std::size_t N>
    constexpr bajtovi_oznake(const char (&b)[N]) : std::string_view(b, N - 1) {}
};

// The text a source's bytes hold, by the rules of a directory file, which standard input shares.
// A source that begins with a UTF-8 byte order mark is read without it; one that begins with a
// UTF-16 mark (FF FE little-endian, FE FF big-endian) is read as the UTF-8 of the text it holds,
// an unpaired surrogate or a lone last byte as U+FFFD. Every other source is read byte for byte.
// The text ends where the source ends or fails: what came before a failed read is given, and
// then nothing more.
class tekst_izvora final : public izvor {
  public:
    explicit tekst_izvora(izvor& i) : izvor_(i) {}
    tekst_izvora(const tekst_izvora&) = delete;
    tekst_izvora& operator=(const tekst_izvora&) = delete;

    std::size_t procitaj(unsigned char* kuda, std::size_t koliko) override;
    bool neuspeh() const override { return izvor_.neuspeh(); }
    // Whether the text began with a byte order mark, which says that its bytes are Unicode
    // characters; known once a read has been made.
    bool oznacen() const;

  private:
    // The forms a source's text can take, told by its first bytes.
    enum class oblik : unsigned char {
        nepoznat,  // not read yet
        bajtovi,   // no mark: the bytes as they are
        utf8,      // the bytes after a UTF-8 mark
        utf16le,   // UTF-16, little-endian, after FF FE
        utf16be,   // UTF-16, big-endian, after FE FF
    };
    // A byte order mark, and the form it tells.
    struct oznaka {
        bajtovi_oznake bajtovi;
        oblik oblik_teksta;
    };
    static constexpr oznaka oznake[] = {
        {"\xef\xbb\xbf", oblik::utf8}, {"\xff\xfe", oblik::utf16le}, {"\xfe\xff", oblik::utf16be}};
    // Two marks of the same bytes would leave a text's form to the order of the table.
    static_assert(
        [] {
            for (const oznaka& a : oznake)
                for (const oznaka& b : oznake)
                    if (&a != &b && a.bajtovi == b.bajtovi) return false;
            return true;
        }(),
        "two byte order marks are the same bytes");
    static constexpr std::size_t najduza_oznaka = [] {
        std::size_t n = 0;
        for (const oznaka& o : oznake)
            n = std::max(n, o.bajtovi.size());
        return n;
    }();

    // Reads the first bytes until no longer mark can begin with them; the longest mark they
    // begin with tells the form.
    void prepoznaj();
    // How many bytes a unit of the form has, for the forms that are decoded: 1 for the others.
    static std::size_t bajtova_jedinice(oblik o);
    // procitaj, for the bytes of a source without a mark or after a UTF-8 one.
    std::size_t kao_bajtovi(unsigned char* kuda, std::size_t koliko);
    // procitaj, for a form that is decoded: the UTF-8 of the units decoded and not given yet, then
    // of the next.
    std::size_t dekodirano(unsigned char* kuda, std::size_t koliko);
    // Decodes the whole units of one read, through the form's own decoder, and holds back the
    // bytes of a unit the read cut.
    void dekodiraj();
    // The form's decoders: the UTF-8 of the m bytes at p, whole units of it, written at kuda;
    // returns its length.
    std::size_t iz_utf16(const unsigned char* p, std::size_t m, unsigned char* kuda);

    izvor& izvor_;
    oblik oblik_ = oblik::nepoznat;
    bool zavrsen_ = false;  // the source has ended (or failed) and is not read again
    // The first bytes, read to tell the form, that belong to the text and are not handed on yet.
    std::array<unsigned char, najduza_oznaka> pocetak_{};
    std::size_t od_pocetka_ = 0, u_pocetku_ = 0;
    // The forms that are decoded: the bytes of one read, the first `drzano_` of them those of a
    // unit the read before cut, and their UTF-8: at most 3 bytes for each 2 (UTF-16's most) beyond
    // the 3 of a first half held back from the read before, and at the end 3 for a half and 3 for
    // a cut unit.
    static constexpr std::size_t surovih = 1 << 14;
    std::array<unsigned char, surovih> surovo_;
    std::size_t drzano_ = 0;
    std::array<unsigned char, 3 * (surovih / 2) + 3 + 3 + 3> dekodirano_;
    std::size_t od_dekodiranog_ = 0, dekodirano_bajtova_ = 0;
    utf16_u_utf8 dekoder_;
};
