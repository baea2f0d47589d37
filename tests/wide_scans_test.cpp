// Every form of each wide scan (SSE2, words, bytes) against a plain definition, for every byte
// value at every place.
#include "wide_scans.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "helpers.hpp"
#include "token_reader.hpp"

namespace {

// Every form of each scan this build compiles: the word form always, SSE2's where it is there.
using maske_fn = prozor_bajtova (*)(const unsigned char*);
const std::vector<std::pair<const char*, maske_fn>> izvedbe_maski = {
    {"words", maske_recima},
#ifdef __SSE2__
    {"SSE2", maske_sse2},
#endif
};
using ime_fn = std::size_t (*)(char*, const zapis&);
const std::vector<std::pair<const char*, ime_fn>> izvedbe_imena = {
    {"words", ime_u_stavku_recima},
#ifdef __SSE2__
    {"SSE2", ime_u_stavku_sse2},
#endif
};
using cr_lf_fn = const char* (*)(const char*, const char*, char*, std::size_t, std::size_t&);
const std::vector<std::pair<const char*, cr_lf_fn>> izvedbe_cr_lf = {
    {"bytes", s_cr_lf_po_bajtu},
#ifdef __SSE2__
    {"SSE2", s_cr_lf_sse2},
#endif
};

// The masks of a window by their definition, from the file format's whitespace.
prozor_bajtova maske_po_definiciji(const unsigned char* p) {
    prozor_bajtova m;
    for (std::size_t i = 0; i < bajtova_prozora; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (p[i] <= ' ') m.niski |= bit;
        if (p[i] <= ' ' && !razmak(p[i])) m.ostali |= bit;
        if (p[i] == '\n') m.lf |= bit;
    }
    return m;
}

void ocekuj_iste(const prozor_bajtova& a, const prozor_bajtova& b) {
    EXPECT_EQ(a.niski, b.niski);
    EXPECT_EQ(a.ostali, b.ostali);
    EXPECT_EQ(a.lf, b.lf);
}

// Every byte value at every place of a window, among bytes of a token and among spaces, and
// random windows of the bytes that matter: each form gives the masks of the definition.
TEST(WindowMasks, EveryByteAtEveryPlace) {
    for (const auto& [ime, maske] : izvedbe_maski)
        for (const unsigned char okolo : {'a', ' ', '\0'})
            for (std::size_t i = 0; i < bajtova_prozora; ++i)
                for (int v = 0; v < 256; ++v) {
                    std::array<unsigned char, bajtova_prozora> p;
                    p.fill(okolo);
                    p[i] = static_cast<unsigned char>(v);
                    SCOPED_TRACE(testing::Message() << ime << ", byte " << v << " at " << i
                                                    << " among " << int{okolo});
                    ocekuj_iste(maske(p.data()), maske_po_definiciji(p.data()));
                    if (HasFailure()) return;
                }
    std::mt19937 gen(43);
    const std::string bajtovi = std::string("\t\n\v\f\r \x1a\x01\x1f!\x7f\x80\xff", 13) + '\0';
    for (int proba = 0; proba < 20000; ++proba) {
        std::array<unsigned char, bajtova_prozora> p;
        for (unsigned char& b : p)
            b = static_cast<unsigned char>(gen() % 3 ? 'a' : bajtovi[gen() % bajtovi.size()]);
        for (const auto& [ime, maske] : izvedbe_maski) {
            SCOPED_TRACE(ime);
            ocekuj_iste(maske(p.data()), maske_po_definiciji(p.data()));
        }
        if (HasFailure()) return;
    }
}

// Every length of name, each byte value at each of its places, beside a code of every byte: each
// form gives the name's length and writes its bytes.
TEST(ListingName, EveryLengthAndByte) {
    for (const auto& [ime, u_stavku] : izvedbe_imena)
        for (std::size_t duzina = 0; duzina <= najduze_ime; ++duzina)
            for (std::size_t i = 0; i < std::max<std::size_t>(duzina, 1); ++i)
                for (int v = 1; v < 256; ++v) {
                    zapis z{};
                    std::memset(z.ime, 'n', duzina);
                    if (duzina > 0) z.ime[i] = static_cast<char>(v);
                    std::memset(z.sifra, v, najduza_sifra);
                    char kuda[64];
                    SCOPED_TRACE(testing::Message()
                                 << ime << ", " << duzina << " bytes, " << v << " at " << i);
                    ASSERT_EQ(u_stavku(kuda, z), duzina);
                    ASSERT_EQ(std::memcmp(kuda, z.ime, duzina), 0);
                }
}

// Windows' CR LF copy by its contract, written plainly: a byte is taken while the room left holds
// it and a CR LF after it (three bytes), whatever the byte is, and each LF goes as CR LF. Returns
// the bytes written and sets `uzeto` to the bytes of `tekst` taken.
std::string cr_lf_po_definiciji(std::string_view tekst, std::size_t mesta, std::size_t& uzeto) {
    std::string deo;
    for (uzeto = 0; uzeto < tekst.size() && deo.size() + 3 <= mesta; ++uzeto) {
        if (tekst[uzeto] == '\n') deo += '\r';
        deo += tekst[uzeto];
    }
    return deo;
}

// Texts of every length up to 40 bytes, an LF or another byte at each place, into rooms of every
// size, from the room's first bytes on or after a few written before: each form writes the bytes
// of the definition, stops where it does, and so never past the room.
TEST(CrLf, EveryPlaceAndRoom) {
    for (const char v : {'\n', 'x', '\r', '\0', '\xff'})
        for (std::size_t duzina = 0; duzina <= 40; ++duzina)
            for (std::size_t i = 0; i < std::max<std::size_t>(duzina, 1); ++i)
                for (std::size_t bajtova_dela = 1; bajtova_dela <= 64;
                     bajtova_dela += bajtova_dela < 40 ? 1 : 24)
                    for (std::size_t pre = 0; pre <= std::min<std::size_t>(bajtova_dela, 3);
                         ++pre) {
                        std::string tekst(duzina, 'a');
                        if (duzina > 0) tekst[i] = v;
                        if (duzina > 5) tekst[duzina / 2] = '\n';
                        std::size_t uzeto = 0;
                        const std::string ocekivano =
                            cr_lf_po_definiciji(tekst, bajtova_dela - pre, uzeto);
                        const char* kraj = tekst.data() + tekst.size();
                        for (const auto& [ime, s_cr_lf_izvedba] : izvedbe_cr_lf) {
                            std::string deo(bajtova_dela + 16, '#');
                            std::size_t n = pre;
                            SCOPED_TRACE(testing::Message()
                                         << ime << ", " << duzina << " bytes, " << int{v} << " at "
                                         << i << ", room " << bajtova_dela << " from " << pre);
                            ASSERT_EQ(
                                s_cr_lf_izvedba(tekst.data(), kraj, deo.data(), bajtova_dela, n),
                                tekst.data() + uzeto);
                            ASSERT_EQ(n, pre + ocekivano.size());
                            ASSERT_EQ(deo.substr(pre, n - pre), ocekivano);
                            ASSERT_EQ(deo.substr(n), std::string(deo.size() - n, '#'));
                        }
                    }
    // The definition itself: each LF as CR LF, every other byte as it is.
    std::string deo(64, '#');
    std::size_t n = 0;
    const std::string tekst = "a\nb\r\n\n";
    s_cr_lf_po_bajtu(tekst.data(), tekst.data() + tekst.size(), deo.data(), deo.size(), n);
    EXPECT_EQ(deo.substr(0, n), "a\r\nb\r\r\n\r\n");
}

}  // namespace
