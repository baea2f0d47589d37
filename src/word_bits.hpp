// Eight bytes at a time. A word here holds 8 bytes of memory in little-endian order whatever the
// machine's: byte i of memory is bits 8i to 8i+7 of the word. The order is fixed once, at the load
// and the store, so the fast paths built on these helpers serve both byte orders unchanged.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// w with its bytes in the opposite order.
constexpr std::uint64_t obrni(std::uint64_t w) {
    w = (w & 0x00000000ffffffff) << 32 | w >> 32;
    w = (w & 0x0000ffff0000ffff) << 16 | (w & 0xffff0000ffff0000) >> 16;
    return (w & 0x00ff00ff00ff00ff) << 8 | (w & 0xff00ff00ff00ff00) >> 8;
}

// The 8 bytes at p as a word.
inline std::uint64_t ucitaj_rec(const void* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return std::endian::native == std::endian::little ? w : obrni(w);
}

// Stores the word w as the 8 bytes at p.
inline void upisi_rec(void* p, std::uint64_t w) {
    if (std::endian::native != std::endian::little) w = obrni(w);
    std::memcpy(p, &w, 8);
}

// The byte b in each of the 8 bytes of a word.
constexpr std::uint64_t u_svakom(std::uint8_t b) {
    return std::uint64_t{0x0101010101010101} * b;
}

// The top bit of each byte of w whose value is less than n (1 <= n <= 128), every other bit
// clear. Exact for every byte: no borrow crosses from one byte into the next.
constexpr std::uint64_t manji_od(std::uint64_t w, std::uint8_t n) {
    constexpr std::uint64_t vrhovi = u_svakom(0x80);
    // With its top bit set first, a byte less n keeps that bit exactly when its low 7 bits are n or
    // more, and never borrows from the byte above.
    const std::uint64_t t = (w | vrhovi) - u_svakom(n);
    return ~(t | w) & vrhovi;  // low 7 bits under n, and the top bit clear
}

// One bit a byte: bit i of the result is the top bit of byte i of m, whose other bits are clear
// (as manji_od leaves them). Shifted down, byte i holds 0 or 1 at bit 8i; the multiplier has
// 2^(7-j) in byte j, so bit 8i lands at 8i + 7j + 7 for each j. Those places are all different, so
// nothing carries, and the top byte gathers exactly one of them from each byte: bit i at 56 + i.
constexpr std::uint8_t po_bit_od_bajta(std::uint64_t m) {
    return static_cast<std::uint8_t>((m >> 7) * 0x0102040810204080 >> 56);
}

// The place (0 to 7) of the first byte whose top bit is set in m, a mask of top bits; 8 if none.
constexpr unsigned prvi_bajt(std::uint64_t m) {
    return static_cast<unsigned>(std::countr_zero(m)) / 8;
}

// The first n bytes of w (0 <= n <= 8), the others zero.
constexpr std::uint64_t prvih(std::uint64_t w, unsigned n) {
    return n >= 8 ? w : w & ((std::uint64_t{1} << (8 * n)) - 1);
}

// How many bits of w are set, as std::popcount counts them, with no instruction of its own: the
// baseline x86-64 and i686 builds have none, and std::popcount is a call there. The bits are
// summed in pairs, then in fours, then in bytes, each sum in the place of its bits; the multiply
// adds the eight bytes into the top one.
constexpr unsigned postavljenih(std::uint64_t w) {
    w -= w >> 1 & 0x5555555555555555;
    w = (w & 0x3333333333333333) + (w >> 2 & 0x3333333333333333);
    w = (w + (w >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return static_cast<unsigned>(w * 0x0101010101010101 >> 56);
}
