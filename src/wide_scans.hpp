// The scans that the loader, the listing and the Windows output make many bytes at a time. Each
// comes in two forms with one contract: 16 bytes a step with SSE2, and 8 bytes a step in a
// machine word, which every build compiles (the big-endian build runs only that one). The plain
// name (maske_prozora, ime_u_stavku, s_cr_lf) is the form the build runs: SSE2 where the processor
// has it. The tests hold both forms to a plain definition, byte by byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "record.hpp"
#include "word_bits.hpp"

// What the 64 bytes of a window hold, one bit a byte (bit i: byte i): the low bytes (of value 32
// or less), those of them that are not whitespace (a control byte, NUL, Ctrl-Z), and the line
// feeds. Whitespace here is the space and the bytes from tab to CR; the tests tie it to the file
// format's.
struct prozor_bajtova {
    std::uint64_t niski = 0, ostali = 0, lf = 0;
};
inline constexpr std::size_t bajtova_prozora = 64;

// The masks of the 64 bytes at p, read as eight words.
inline prozor_bajtova maske_recima(const unsigned char* p) {
    prozor_bajtova r;
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint64_t w = ucitaj_rec(p + 8 * i);
        const std::uint64_t niski = manji_od(w, ' ' + 1);
        const std::uint64_t beli =
            manji_od(w ^ u_svakom(' '), 1) | (manji_od(w, '\r' + 1) & ~manji_od(w, '\t'));
        r.niski |= std::uint64_t{po_bit_od_bajta(niski)} << (8 * i);
        r.ostali |= std::uint64_t{po_bit_od_bajta(niski & ~beli)} << (8 * i);
        r.lf |= std::uint64_t{po_bit_od_bajta(manji_od(w ^ u_svakom('\n'), 1))} << (8 * i);
    }
    return r;
}

#ifdef __SSE2__
// The masks of the 64 bytes at p, read as four vectors of 16.
inline prozor_bajtova maske_sse2(const unsigned char* p) {
    const __m128i razmak = _mm_set1_epi8(' '), nula = _mm_setzero_si128();
    const __m128i tab = _mm_set1_epi8('\t'), cetiri = _mm_set1_epi8('\r' - '\t');
    const __m128i lf = _mm_set1_epi8('\n');
    auto bitovi = [](__m128i m, std::size_t od) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(m))} << od;
    };
    prozor_bajtova r;
    for (std::size_t od = 0; od < bajtova_prozora; od += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + od));
        // A byte is 32 or less when taking 32 from it, stopping at zero, leaves zero; it is
        // whitespace when it is a space or lies 0 to 4 above a tab.
        const __m128i niski = _mm_cmpeq_epi8(_mm_subs_epu8(b, razmak), nula);
        const __m128i beli =
            _mm_or_si128(_mm_cmpeq_epi8(b, razmak),
                         _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(b, tab), cetiri), nula));
        r.niski |= bitovi(niski, od);
        r.ostali |= bitovi(_mm_andnot_si128(beli, niski), od);
        r.lf |= bitovi(_mm_cmpeq_epi8(b, lf), od);
    }
    return r;
}
#endif

inline prozor_bajtova maske_prozora(const unsigned char* p) {
#ifdef __SSE2__
    return maske_sse2(p);
#else
    return maske_recima(p);
#endif
}

// The listing's name: writes the name of z at `kuda`, with bytes after it (najvise_iza_imena in
// all from `kuda`: what follows it in the record, or to the end of its words), and returns its
// length. Each field is zero after its string, so the name's first zero byte ends it.
#ifdef __SSE2__
inline constexpr std::size_t bajtova_imena = sizeof(zapis);  // two loads within the record
#else
inline constexpr std::size_t bajtova_imena = 3 * sizeof(std::uint64_t);  // its three words
#endif

// The name as three words, within the record; the places of their zero bytes find its end.
inline std::size_t ime_u_stavku_recima(char* kuda, const zapis& z) {
    auto nule = [](std::uint64_t w) -> std::uint32_t { return po_bit_od_bajta(manji_od(w, 1)); };
    const std::uint64_t w0 = rec_imena(z, 0), w1 = rec_imena(z, 1), w2 = rec_imena(z, 2);
    upisi_rec(kuda, w0);
    upisi_rec(kuda + 8, w1);
    upisi_rec(kuda + 16, w2);
    // The name holds a zero byte within its own bytes.
    return static_cast<std::size_t>(std::countr_zero(nule(w0) | nule(w1) << 8 | nule(w2) << 16));
}

#ifdef __SSE2__
// The name as two 16-byte loads within the record, the second from byte 10; a mask of their zero
// bytes finds its end.
inline std::size_t ime_u_stavku_sse2(char* kuda, const zapis& z) {
    const auto* b = reinterpret_cast<const char*>(&z);
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 10));
    const __m128i nula = _mm_setzero_si128();
    const auto nule = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, nula))) |
                      static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, nula))) << 10;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(kuda), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(kuda + 10), c);
    return static_cast<std::size_t>(std::countr_zero(nule));  // the name holds a zero byte
}
#endif

inline std::size_t ime_u_stavku(char* kuda, const zapis& z) {
#ifdef __SSE2__
    return ime_u_stavku_sse2(kuda, z);
#else
    return ime_u_stavku_recima(kuda, z);
#endif
}

// Windows' redirected output: copies the bytes of [p, kraj) to `deo`, from its byte n on, with a
// CR before each LF, for as long as a byte and a CR LF after it still fit its `bajtova_dela` bytes;
// returns where it stopped in the text, with n past the bytes written. The byte at a time form is
// the definition; the SSE2 one takes the text 16 bytes a step while 18 bytes of room are left,
// and then leaves the rest to it.
inline const char* s_cr_lf_po_bajtu(const char* p, const char* kraj, char* deo,
                                    std::size_t bajtova_dela, std::size_t& n) {
    for (; p < kraj && n + 2 < bajtova_dela; ++p) {
        if (*p == '\n') deo[n++] = '\r';
        deo[n++] = *p;
    }
    return p;
}

#ifdef __SSE2__
// Each step stores 16 bytes and keeps them up to the first LF among them, which it follows with
// CR LF. With 18 bytes of room, each byte it keeps still has room for a CR LF after it, as the
// byte at a time form asks.
inline const char* s_cr_lf_sse2(const char* p, const char* kraj, char* deo,
                                std::size_t bajtova_dela, std::size_t& n) {
    const __m128i lf = _mm_set1_epi8('\n');
    while (kraj - p >= 16 && bajtova_dela - n >= 18) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(deo + n), b);
        const auto gde = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, lf)));
        if (gde == 0) {
            p += 16, n += 16;
            continue;
        }
        const auto k = static_cast<std::size_t>(std::countr_zero(gde));
        n += k;
        deo[n++] = '\r', deo[n++] = '\n';
        p += k + 1;
    }
    return s_cr_lf_po_bajtu(p, kraj, deo, bajtova_dela, n);
}
#endif

// A listing's lines are short, so its LFs are found 16 bytes at a time rather than by a call a
// line.
inline const char* s_cr_lf(const char* p, const char* kraj, char* deo, std::size_t bajtova_dela,
                           std::size_t& n) {
#ifdef __SSE2__
    return s_cr_lf_sse2(p, kraj, deo, bajtova_dela, n);
#else
    return s_cr_lf_po_bajtu(p, kraj, deo, bajtova_dela, n);
#endif
}
