// The tokens of a directory file and of standard input: runs of bytes between whitespace, up to
// the end of the input or a Ctrl-Z byte. The whole file format below the pairing of tokens is here.
//
// The file's reader keeps the file's text in a buffer of its own followed by `prozor` zero bytes,
// and scans it without a check of the buffer's end a byte: every byte that can end a token (the
// whitespace, Ctrl-Z, NUL) is a low byte, of value 32 or less (asserted below), and so is the zero
// after the text, so a scan for the next low byte stops there at the latest, and only then asks
// whether the text has ended. A token is read eight bytes at a time up to its first low byte;
// the usual pairs go in one step each (pair_reader.hpp, which says how). Between calls the reader
// stands at a low byte: the one after the last token taken, or the zero after the text.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "pair_reader.hpp"
#include "text_encoding.hpp"
#include "word_bits.hpp"

// Whitespace between tokens: the C locale's isspace set (space, tab, LF, VT, FF, CR).
constexpr bool razmak(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Ctrl-Z: the input ends at this byte, in the file and on standard input, on every platform.
constexpr unsigned char kraj_unosa = 26;

// The fast paths below look for a token's end only among the bytes of value 32 or less, so every
// byte that can end a token must be one of them.
static_assert(
    [] {
        for (int c = ' ' + 1; c < 256; ++c)
            if (razmak(c)) return false;
        return kraj_unosa <= ' ';
    }(),
    "whitespace and Ctrl-Z must be bytes of value 32 or less");

// Both readers below keep a token in a field of W bytes: its bytes up to the first NUL, at most
// W, then zeros to the field's end. The file's reader takes each token whole, however long, so
// that the tokens after it stay as the file gives them; the search code's reader leaves the rest
// of a token too long unread, since nothing after it is read.

// The sizes of the file reader's buffer, named so that the tests can aim at its edges: the most
// bytes one read of the file brings, and the window of the one-step pairs, which is also how far
// past those bytes a scan may look (the buffer holds that many zeros after them).
namespace prag_citaca {
inline constexpr std::size_t velicina_bafera = std::size_t{1} << 16;
inline constexpr std::size_t prozor = bajtova_prozora;
}  // namespace prag_citaca

// The tokens of a directory file, read through a buffer of its own (the file's text as bytes: see
// tekst_izvora), and the lines counted, by line feeds, for messages. The common paths are inline
// here, since loading calls them once per token.
class citac {
  public:
    explicit citac(izvor& datoteka);
    citac(const citac&) = delete;
    citac& operator=(const citac&) = delete;

    // Reads the next token into `polje` and sets `pocetak` to the 1-based line it starts on.
    // Returns the token's length in bytes (NULs included), or 0 when the input has ended.
    template <std::size_t W>
    std::size_t token(char (&polje)[W], std::uint64_t& pocetak);

    // Reads, each in one step, as many of the next pairs as have the usual form, at most
    // `najvise`, into the records at `kuda` (of fields ime and sifra), and returns how many. The
    // usual form: whitespace, a token of bytes above 32 shorter than `ime`, whitespace, another
    // token shorter than `sifra`, then a whitespace byte, all within the next `prozor` bytes from
    // the first (a line end of LF or of CR LF alike). The tokens' bounds come from masks of those
    // bytes (the low ones, those of them that are not whitespace, the line feeds), with no branch
    // on their lengths, which vary from line to line; the masks serve the pairs that lie whole
    // within them, so that finding a pair's end does not wait for the pair before it to be stored.
    // Between calls the reader stands at a low byte, which a window then begins with: the one
    // after a token or a pair, or the zero after the buffered bytes.
    template <class Z>
    std::size_t parovi(Z* kuda, std::size_t najvise);

    // Whether a read of the file has failed: the tokens read since may be cut short, and the
    // input is no whole directory. The reader reads nothing past the end of its input, so a file
    // that ends (at a Ctrl-Z byte too) before a read would fail has not failed.
    bool neuspeh() const { return izvor_.neuspeh(); }

  private:
    static constexpr std::size_t velicina_bafera = prag_citaca::velicina_bafera;
    static constexpr std::size_t prozor = prag_citaca::prozor;

    // Whether c, a byte of value 32 or less, is whitespace.
    static constexpr bool razmak_do_32(unsigned char c) { return razmaci >> c & 1; }
    // Bit c is set for each whitespace byte c of value 32 or less.
    static constexpr std::uint64_t razmaci = [] {
        std::uint64_t b = 0;
        for (int c = 0; c <= ' '; ++c)
            b |= std::uint64_t{razmak(c)} << c;
        return b;
    }();

    // The rest of a token that met a byte of value 32 or less other than whitespace (a control
    // byte, NUL, Ctrl-Z or the buffer's end) at p, after `duzina` bytes of it, kept in `reci`.
    // Goes byte by byte and keeps up to W bytes; returns the token's length.
    std::size_t ostatak(unsigned char* polje, std::size_t W,
                        const std::array<std::uint64_t, 3>& reci, std::size_t duzina,
                        const unsigned char* p);
    // Refills the buffer; false once the file has ended, failed or met a Ctrl-Z byte.
    bool dopuni();

    tekst_izvora izvor_;
    // The bytes read, then `prozor` zeros that a scan may read past them (the first ends it).
    std::array<unsigned char, velicina_bafera + prozor> bafer_;
    const unsigned char* poz_ = bafer_.data();   // the next byte to look at
    const unsigned char* kraj_ = bafer_.data();  // the first zero after the bytes read
    bool zavrsen_ = false;
    std::uint64_t red_ = 1;
};

template <std::size_t W>
std::size_t citac::token(char (&polje)[W], std::uint64_t& pocetak) {
    const unsigned char* p = poz_;
    for (;;) {  // whitespace before the token
        const unsigned char c = *p;
        if (c > ' ') break;  // the usual first byte of a token
        if (razmak_do_32(c)) {
            red_ += c == '\n';
            ++p;
        } else if (c == kraj_unosa) {
            zavrsen_ = true;
            poz_ = kraj_;
            return 0;
        } else if (p == kraj_) {
            if (!dopuni()) return 0;
            p = poz_;
        } else {
            break;  // a control byte or a NUL starts the token
        }
    }
    pocetak = red_;
    // Eight bytes at a time up to the first byte of value 32 or less: every byte that can end a
    // token is one, and the zero after the buffered bytes stops the scan. The words stay in
    // registers: a token of ordinary bytes ends here.
    std::uint64_t w0 = 0, w1 = 0, w2 = 0, ostalo;
    std::size_t duzina = 0;
    auto sledeca = [&](std::uint64_t& w) {  // the next word's bytes; true if the token goes on
        w = ucitaj_rec(p);
        const unsigned k = prvi_bajt(manji_od(w, 33));
        w = prvih(w, k);
        duzina += k;
        p += k;
        return k == 8;
    };
    if (sledeca(w0) && sledeca(w1) && sledeca(w2))
        while (sledeca(ostalo)) {
        }
    if (razmak_do_32(*p)) {
        upisi_polje(polje, {w0, w1, w2});
        poz_ = p;
        return duzina;
    }
    return ostatak(reinterpret_cast<unsigned char*>(polje), W, {w0, w1, w2}, duzina, p);
}

template <class Z>
[[gnu::always_inline]] inline std::size_t citac::parovi(Z* kuda, std::size_t najvise) {
    const uzeti_parovi u = parovi_od(poz_, kuda, najvise);
    red_ += u.prelomi;
    poz_ = u.posle;
    return u.broj;
}

// The search code's reader: the tokens of a source (standard input's text) a byte at a time,
// through a small buffer, under the file's rules: whitespace before a token is skipped, and a
// Ctrl-Z byte ends the input. Standard input has this reader rather than a citac, because each of
// its reads takes only what the source has ready (at a terminal, the line typed), and it reads
// nothing after the token unless asked to: a citac would wait for lines the user never types.
class citac_sifre {
  public:
    explicit citac_sifre(izvor& i) : izvor_(i) {}
    citac_sifre(const citac_sifre&) = delete;
    citac_sifre& operator=(const citac_sifre&) = delete;

    // Reads the next token. Up to `najvise` of its bytes before any NUL are kept at `kuda`, which
    // is then terminated and zero-filled to `najvise + 1` bytes. Returns the token's length, 0
    // when the input ends before one, or najvise + 1 as soon as the token is known to be longer
    // than najvise: then the rest of it is left unread.
    std::size_t token(char* kuda, std::size_t najvise);
    // Reads on to the end of the line the last byte read was on, unless that byte ended it or the
    // input has ended: at a terminal, so that nothing typed on it is left for the next program.
    void do_kraja_linije();
    // Whether the input ended at a failed read.
    bool neuspeh() const { return izvor_.neuspeh(); }
    // Whether the last byte read was a line feed.
    bool na_kraju_linije() const { return poslednji_ == '\n'; }

  private:
    int sledeci();  // the next byte, or EOF once the input has ended

    izvor& izvor_;
    std::array<unsigned char, 256> bafer_;
    std::size_t poz_ = 0, procitano_ = 0;  // the next byte of bafer_, and how many there are
    bool zavrsen_ = false;                 // the source has ended or failed
    int poslednji_ = EOF;                  // the last byte read, EOF before any
};

// The search code as read from standard input's text.
struct procitana_sifra {
    std::size_t duzina;    // as citac_sifre::token returns it
    bool neuspeh;          // a read failed: what was read is no code
    bool linija_zavrsena;  // at a terminal: the line ended with a line break, not at the
                           // input's end (Ctrl-D after the code), nor before anything came
};

// Reads the search code from `sifre`: its first token, kept at `kuda` as citac_sifre::token keeps
// it. At a terminal the line the code was typed on is then read to its end, so that nothing typed
// on it is left for the next program. A read that fails, of the code or of the rest of its line,
// is a failure, even when the whole code had arrived.
procitana_sifra procitaj_sifru(izvor& sifre, bool terminal, char* kuda, std::size_t najvise);
