// Each word helper against a plain definition, for every byte value at every place of a word.
#include "word_bits.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

namespace {

using bajtovi = std::array<std::uint8_t, 8>;

// The word of these bytes as the helpers define it: byte i at bits 8i to 8i+7.
std::uint64_t rec_od(const bajtovi& b) {
    std::uint64_t w = 0;
    // Starting at byte 7 leaves b[0] in the lowest bits: {1, 2, 0, ...} gives 0x0201. Shifts give
    // this value whatever the machine's byte order.
    for (int i = 7; i >= 0; --i)
        w = w << 8 | b[i];
    return w;
}

std::uint8_t bajt(std::uint64_t w, int i) {
    return static_cast<std::uint8_t>(w >> (8 * i));
}

// Words with the byte v at place i and, elsewhere, bytes of a few backgrounds that meet each
// helper's edges.
template <class F>
void za_svaki_bajt_na_svakom_mestu(F f) {
    // The values sit on both sides of 0x20 and 0x80, with 0x00 and 0xff as the extremes, so a
    // carry or borrow that leaks from one byte into its neighbour shows up.
    const std::uint8_t pozadine[] = {0x00, 0x01, 0x20, 0x21, 0x7f, 0x80, 0x81, 0xff};
    for (std::uint8_t p : pozadine)
        for (int i = 0; i < 8; ++i)
            for (int v = 0; v < 256; ++v) {
                bajtovi b;
                b.fill(p);
                b[i] = static_cast<std::uint8_t>(v);
                // An ASSERT that fails inside f returns from f alone, so the walk goes on to the
                // next word.
                f(b);
            }
}

TEST(WordBits, LoadAndStoreKeepMemoryOrder) {
    za_svaki_bajt_na_svakom_mestu([](const bajtovi& b) {
        const std::uint64_t w = ucitaj_rec(b.data());
        // The round trip below would also pass if load and store both swapped the bytes; this
        // check pins the order itself.
        ASSERT_EQ(w, rec_od(b));
        bajtovi natrag{};
        upisi_rec(natrag.data(), w);
        ASSERT_EQ(natrag, b);
    });
}

TEST(WordBits, TurnAroundReversesTheBytes) {
    za_svaki_bajt_na_svakom_mestu([](const bajtovi& b) {
        const bajtovi obrnuto = {b[7], b[6], b[5], b[4], b[3], b[2], b[1], b[0]};
        ASSERT_EQ(obrni(rec_od(b)), rec_od(obrnuto));
    });
}

TEST(WordBits, BytesLessThanEveryBound) {
    za_svaki_bajt_na_svakom_mestu([](const bajtovi& b) {
        const std::uint64_t w = rec_od(b);
        for (int n = 1; n <= 128; ++n) {
            std::uint64_t ocekivano = 0;
            // Each smaller byte is marked, not just the first: for n = 0x21 a byte 0x20 gives 0x80
            // in its place, and 0x21 gives 0.
            for (int i = 0; i < 8; ++i)
                if (b[i] < n) ocekivano |= std::uint64_t{0x80} << (8 * i);
            ASSERT_EQ(manji_od(w, static_cast<std::uint8_t>(n)), ocekivano) << "n = " << n;
        }
    });
}

TEST(WordBits, GatheringTopBitsAndTheFirstOfThem) {
    for (int oznake = 0; oznake < 256; ++oznake) {
        std::uint64_t m = 0;
        // For example, oznake = 5 marks bytes 0 and 2, so m is 0x800080.
        for (int i = 0; i < 8; ++i)
            if (oznake >> i & 1) m |= std::uint64_t{0x80} << (8 * i);
        ASSERT_EQ(po_bit_od_bajta(m), oznake);
        unsigned prvi = 0;
        // With no byte marked this stops at 8, the answer expected for a zero word.
        while (prvi < 8 && !(oznake >> prvi & 1))
            ++prvi;
        ASSERT_EQ(prvi_bajt(m), prvi);
    }
}

TEST(WordBits, FirstBytesOfAWord) {
    za_svaki_bajt_na_svakom_mestu([](const bajtovi& b) {
        // Both ends count: 0 must clear the word and 8 keep it whole, though shifting by 64 bits
        // is undefined.
        for (unsigned n = 0; n <= 8; ++n) {
            const std::uint64_t w = prvih(rec_od(b), n);
            for (unsigned i = 0; i < 8; ++i)
                ASSERT_EQ(bajt(w, static_cast<int>(i)), i < n ? b[i] : 0) << n;
        }
    });
}

TEST(WordBits, SetBitsCounted) {
    za_svaki_bajt_na_svakom_mestu([](const bajtovi& b) {
        const std::uint64_t w = rec_od(b);
        ASSERT_EQ(postavljenih(w), static_cast<unsigned>(std::popcount(w))) << w;
        // The complement reaches the dense words too: an all-zero w gives counts 0 and 64.
        ASSERT_EQ(postavljenih(~w), static_cast<unsigned>(std::popcount(~w))) << w;
    });
}

}  // namespace
