// The one-step reading of a directory's usual pairs, which loading tries before it reads token by
// token.
//
// The technique: the reader's buffer holds the file's text and then `bajtova_prozora` zero bytes.
// A window is the 64 bytes from a low byte (of value 32 or less) where the reader stands; one
// scan of it (maske_prozora) gives three masks, one bit a byte: the low bytes, those of them that
// are not whitespace, and the line feeds. Every byte that can end a token is low (the reader
// asserts it), so the tokens' ends are the low bytes after a byte above 32, and their first bytes
// the bytes above 32 after a low one. The lowest of these bits, taken two by two, bound each pair,
// with no branch on the tokens' lengths, which vary from line to line: finding a pair's end does
// not wait for the pair before it to be stored. A pair is taken only while it ends before the
// window's first low byte that is not whitespace (a control byte, NUL, Ctrl-Z, or the first zero
// after the text), so every low byte it holds is whitespace and it lies within the text.
//
// Invariants: the window starts at or before the first zero after the text, so its 64 bytes lie
// within the buffer. A pair ends before that zero, and a name begins at most 20 bytes before its
// pair's end, so the name's three words (ucitaj_rec at q, q + 8 and q + 16) end at most 24 bytes
// past it, within the 64 zeros. Between calls the reader stands at a low byte: the one after a code
// taken, which the next window begins with.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "record.hpp"
#include "wide_scans.hpp"
#include "word_bits.hpp"

// For a token of n bytes, the masks that keep its bytes in each of a field's three words.
inline constexpr std::array<std::array<std::uint64_t, 3>, najvise_cuva + 1> maske_polja = [] {
    std::array<std::array<std::uint64_t, 3>, najvise_cuva + 1> m{};
    for (unsigned n = 0; n <= najvise_cuva; ++n)
        for (unsigned i = 0; i < 3; ++i)
            m[n][i] = prvih(~std::uint64_t{0}, n > 8 * i ? std::min(n - 8 * i, 8u) : 0);
    return m;
}();

// Takes the pairs of the usual form that lie whole in the window at p, whose bytes b tells, into
// kuda[k] on, while k < najvise; returns the window's bytes they took, up to the low byte after
// the last code (0 for none). Nizovi: the whitespace before a token may be a run of bytes;
// otherwise it is one byte, each token begins after the low byte that ends the one before it, and
// only the ends of tokens need be looked for.
template <bool Nizovi, class Z>
[[gnu::always_inline]] inline unsigned parovi_u_prozoru(const unsigned char* p,
                                                        const prozor_bajtova& b, Z* kuda,
                                                        std::size_t& k, std::size_t najvise) {
    constexpr unsigned WI = sizeof kuda->ime, WS = sizeof kuda->sifra;
    auto najnizi = [](std::uint64_t bitovi) {  // the lowest bit's place; 64 for none
        return static_cast<unsigned>(std::countr_zero(bitovi));
    };
    // bitovi & (bitovi - 1): the same bits less the lowest, the next bound to take.
    auto bez_najnizeg = [](std::uint64_t bitovi) { return bitovi & (bitovi - 1); };
    const unsigned granica = najnizi(b.ostali);
    // The low bytes that end tokens (after a byte above 32) and the tokens' first bytes (above
    // 32, after a low byte), past the window's first byte, which is low. They alternate, a first
    // byte first.
    const std::uint64_t posle_niskog = b.niski << 1;
    std::uint64_t krajevi = b.niski & ~(posle_niskog | 1);
    std::uint64_t poceci = Nizovi ? ~b.niski & posle_niskog : 0;
    unsigned od = 0;  // the window's bytes the pairs took: up to the low byte after a code
    for (; k < najvise; ++k) {
        const std::uint64_t posle_imena = bez_najnizeg(krajevi);
        if (posle_imena == 0) break;  // the code does not end within the window
        const std::uint64_t posle_pocetka = bez_najnizeg(poceci);
        const unsigned kraj_imena = najnizi(krajevi), kraj_sifre = najnizi(posle_imena);
        const unsigned pocetak_imena = Nizovi ? najnizi(poceci) : od + 1;
        const unsigned pocetak_sifre = Nizovi ? najnizi(posle_pocetka) : kraj_imena + 1;
        const unsigned duzina_imena = kraj_imena - pocetak_imena,
                       duzina_sifre = kraj_sifre - pocetak_sifre;
        // A name of 1 to WI-1 bytes and a code of 1 to WS-1 (a length of 0 or less wraps
        // around), all before granica.
        if (duzina_imena - 1 >= WI - 1 || duzina_sifre - 1 >= WS - 1 || kraj_sifre >= granica)
            break;
        krajevi = bez_najnizeg(posle_imena);
        poceci = bez_najnizeg(posle_pocetka);
        const unsigned char* q = p + pocetak_imena;
        const auto& mi = maske_polja[duzina_imena];
        upisi_polje(kuda[k].ime,
                    {ucitaj_rec(q) & mi[0], ucitaj_rec(q + 8) & mi[1], ucitaj_rec(q + 16) & mi[2]});
        upisi_polje(kuda[k].sifra,
                    {ucitaj_rec(p + pocetak_sifre) & maske_polja[duzina_sifre][0], 0, 0});
        od = kraj_sifre;
    }
    return od;
}

// What parovi_od took: how many pairs, where it stopped (a low byte), and the line feeds among
// the pairs.
struct uzeti_parovi {
    std::size_t broj;
    const unsigned char* posle;
    std::uint64_t prelomi;
};

// Takes, each in one step, as many of the pairs from p on as have the usual form, at most
// `najvise`, into the records at `kuda` (of fields ime and sifra). p is a low byte of a buffer
// that holds bajtova_prozora zeros after its text.
template <class Z>
[[gnu::always_inline]] inline uzeti_parovi parovi_od(const unsigned char* p, Z* kuda,
                                                     std::size_t najvise) {
    constexpr unsigned WI = sizeof kuda->ime, WS = sizeof kuda->sifra;
    static_assert(WI <= najvise_cuva && WS - 1 <= 8 && WI + WS + 3 <= bajtova_prozora,
                  "a pair in one step is a name of a field of three words at most and a code of "
                  "one word (its field's zeros after it the store's), both with the whitespace "
                  "around them within a window");
    std::size_t k = 0;
    std::uint64_t prelomi = 0;
    while (k < najvise) {
        const prozor_bajtova b = maske_prozora(p);  // the zeros after the buffered bytes too
        // The lines of a directory usually have one whitespace byte before each token: then no
        // low byte before the first one that is not whitespace follows another. A window with a
        // run (a CR LF line end, say) looks for the tokens' first bytes too, which in every
        // window would make an LF file's parse 1.05 times as long. ~m & (m - 1): the bits below
        // the lowest of m, all of them where m has none.
        const std::uint64_t do_granice = ~b.ostali & (b.ostali - 1);
        const bool jednostruki = (b.niski & b.niski << 1 & do_granice) == 0;
        const unsigned od = jednostruki ? parovi_u_prozoru<false>(p, b, kuda, k, najvise)
                                        : parovi_u_prozoru<true>(p, b, kuda, k, najvise);
        if (od == 0) break;  // the window does not begin with a pair of the usual form
        // The pairs' line feeds: their low bytes before od (the last one's end is the next's).
        prelomi += postavljenih(b.lf & ((std::uint64_t{1} << od) - 1));
        p += od;
    }
    return {k, p, prelomi};
}
