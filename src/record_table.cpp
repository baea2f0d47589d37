#include "record_table.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr unsigned char kraj_unosa = 26;  // Ctrl-Z: the input ends here, on every platform

// Whitespace between tokens: the C locale's isspace set.
constexpr bool razmak(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// What a byte is to the reader. NUL belongs to a token but ends its stored string; it also
// marks the end of the buffered bytes, so a scan stops there without a bounds check.
enum vrsta : unsigned char { slovo, belina, posebno };

constexpr std::array<vrsta, 256> vrste = [] {
    std::array<vrsta, 256> v{};
    for (int c = 0; c < 256; ++c)
        v[c] = razmak(c) ? belina : slovo;
    v[0] = v[kraj_unosa] = posebno;
    return v;
}();

// One bit a byte: bit i of the result is the top bit of byte i (in memory order) of w, whose
// other bits are clear.
constexpr std::uint32_t po_bit_od_bajta(std::uint64_t w) {
    return static_cast<std::uint32_t>((w >> 7) * 0x0102040810204080 >> 56);
}

// Tokens of a file, read through a buffer of its own. A token is always consumed whole, however
// long, but only the bytes that fit its field are kept. Counts line feeds for messages.
class citac {
  public:
    explicit citac(std::FILE* f) : f_(f) { bafer_[0] = '\0'; }

    // Reads the next token into a field of W bytes: its first bytes up to W, or up to its first
    // NUL, then zeros. Sets `pocetak` to the 1-based line the token starts on. Returns the
    // token's length, or 0 when the input has ended.
    template <std::size_t W>
    std::size_t rec(char (&polje)[W], std::uint64_t& pocetak) {
        const unsigned char* p = poz_;
        for (;;) {  // whitespace before the token
            const unsigned char c = *p;
            if (c > ' ') break;  // the usual first byte of a token
            if (razmak_do_32(c)) {
                red_ += c == '\n';
                ++p;
            } else if (vrste[c] == slovo) {
                break;
            } else if (p == kraj_) {
                if (!dopuni()) return 0;
                p = poz_;
            } else if (*p == kraj_unosa) {
                gotovo_ = true;
                poz_ = kraj_;
                return 0;
            } else {
                break;  // a NUL byte starts the token
            }
        }
        pocetak = red_;
        std::array<std::uint64_t, 3> slova{};  // the kept bytes, zero beyond them
        std::size_t duzina = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Eight bytes at a time up to the first byte of value 32 or less: every byte that
            // can end a token is one, and the NUL after the buffered bytes stops the scan. The
            // words stay in registers: a token of ordinary bytes ends here.
            std::uint64_t w0 = 0, w1 = 0, w2 = 0, ostalo;
            auto rec_od = [&](std::uint64_t& u) {  // the next word; true if the token goes on
                std::memcpy(&u, p, 8);
                const std::uint64_t nisko = (u - 0x2121212121212121) & ~u & 0x8080808080808080;
                const std::size_t k = nisko ? std::countr_zero(nisko) / 8 : 8;
                if (k < 8) u &= (std::uint64_t{1} << (8 * k)) - 1;
                duzina += k;
                p += k;
                return k == 8;
            };
            if (rec_od(w0) && rec_od(w1) && rec_od(w2))
                while (rec_od(ostalo)) {
                }
            slova = {w0, w1, w2};
            if (razmak_do_32(*p)) {
                upisi(polje, slova);
                poz_ = p;
                return duzina;
            }
        }
        return ostatak(polje, slova, duzina, p);
    }

    // Reads the next pair in one step when it has the usual form: a whitespace byte, a name of
    // ordinary bytes that fits its field, a whitespace byte, a code likewise, and whitespace,
    // all within the next 32 buffered bytes. Returns false, having read nothing, otherwise. The
    // tokens' ends come from one mask of the low bytes among those 32, with no branch on their
    // lengths, which vary from line to line.
    bool par(zapis& z, std::uint64_t& red_imena, std::uint64_t& red_sifre) {
        if constexpr (std::endian::native != std::endian::little) return false;
        const unsigned char* p = poz_;
        std::uint32_t niski = 0;  // bit i: byte i is 32 or less, as the NUL ending the buffer is
        for (std::size_t i = 0; i < 4; ++i) {
            std::uint64_t w;
            std::memcpy(&w, p + 8 * i, 8);
            niski |= niski_bajtovi(w) << (8 * i);
        }
        if ((niski & 3) != 1) return false;  // one byte before the name
        const auto kraj_imena = 1 + static_cast<unsigned>(std::countr_zero(niski >> 1));
        const unsigned sifra = kraj_imena + 1;
        if (kraj_imena - 1 >= sizeof z.ime || (niski >> sifra & 1)) return false;
        const unsigned kraj_sifre = sifra + static_cast<unsigned>(std::countr_zero(niski >> sifra));
        const unsigned duzina_sifre = kraj_sifre - sifra;
        if (duzina_sifre >= sizeof z.sifra) return false;
        // Each of these bytes is 32 or less; a control byte or NUL among them is left to the
        // slow path, which knows what each means.
        if ((razmaci >> p[0] & razmaci >> p[kraj_imena] & razmaci >> p[kraj_sifre] & 1) == 0)
            return false;
        red_ += p[0] == '\n';
        red_imena = red_;
        red_ += p[kraj_imena] == '\n';
        red_sifre = red_;
        const auto& maske = maske_imena[kraj_imena - 1];
        std::uint64_t w[3];
        for (std::size_t i = 0; i < 3; ++i) {
            std::memcpy(&w[i], p + 1 + 8 * i, 8);
            w[i] &= maske[i];
        }
        std::memcpy(z.ime, &w[0], 8);
        std::memcpy(z.ime + 8, &w[1], 8);
        std::memcpy(z.ime + 16, &w[2], sizeof z.ime - 16);
        std::uint64_t s;
        std::memcpy(&s, p + sifra, 8);
        s &= (std::uint64_t{1} << (8 * duzina_sifre)) - 1;
        std::memcpy(z.sifra, &s, sizeof z.sifra);
        poz_ = p + kraj_sifre;
        return true;
    }

  private:
    // Bit i is set when byte i of the 8-byte word w (in memory order) is of value 32 or less.
    static std::uint32_t niski_bajtovi(std::uint64_t w) {
        constexpr std::uint64_t visoki = 0x8080808080808080;
        // Each byte's low 7 bits less 33 keep the top bit only when they are 33 or more; no
        // borrow crosses bytes, since the top bits are set first.
        const std::uint64_t t = (w | visoki) - 0x2121212121212121;
        return po_bit_od_bajta(~(t | w) & visoki);
    }

    // For a name of n bytes, the masks that keep its bytes in each of the field's three words.
    static constexpr std::array<std::array<std::uint64_t, 3>, 20> maske_imena = [] {
        std::array<std::array<std::uint64_t, 3>, 20> m{};
        for (std::size_t n = 0; n < 20; ++n)
            for (std::size_t i = 0; i < 3; ++i) {
                const std::size_t k = n > 8 * i ? std::min<std::size_t>(n - 8 * i, 8) : 0;
                m[n][i] = k == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * k)) - 1;
            }
        return m;
    }();

    // Bit c is set for each whitespace byte c of value 32 or less.
    static constexpr std::uint64_t razmaci = [] {
        std::uint64_t b = 0;
        for (int c = 0; c <= ' '; ++c)
            b |= std::uint64_t{razmak(c)} << c;
        return b;
    }();

    // Whether c, a byte of value 32 or less, is whitespace.
    static constexpr bool razmak_do_32(unsigned char c) { return razmaci >> c & 1; }

    // Copies the first W kept bytes into the field.
    template <std::size_t W>
    static void upisi(char (&polje)[W], const std::array<std::uint64_t, 3>& slova) {
        static_assert(W <= sizeof slova);
        for (std::size_t i = 0; i < W / 8; ++i)
            std::memcpy(polje + 8 * i, &slova[i], 8);
        if constexpr (W % 8 != 0) std::memcpy(polje + W / 8 * 8, &slova[W / 8], W % 8);
    }

    // The rest of a token from p, byte by byte through the rare bytes: controls, NUL, the
    // buffer's end. `duzina` bytes of it are read, those kept in `slova`.
    template <std::size_t W>
    std::size_t ostatak(char (&polje)[W], std::array<std::uint64_t, 3> slova, std::size_t duzina,
                        const unsigned char* p) {
        auto* bajtovi = reinterpret_cast<unsigned char*>(slova.data());
        std::size_t mesto = sizeof slova;
        for (;;) {
            const vrsta v = vrste[*p];
            if (v == slovo) {
                if (duzina < mesto) bajtovi[duzina] = *p;
                ++duzina;
                ++p;
            } else if (v != posebno || *p == kraj_unosa) {
                break;  // whitespace ends the token; the next call sees a Ctrl-Z
            } else if (p == kraj_) {
                if (!dopuni()) break;
                p = poz_;
            } else {
                mesto = std::min(mesto, duzina);  // NUL: nothing after it is kept
                ++duzina;
                ++p;
            }
        }
        upisi(polje, slova);
        poz_ = p;
        return duzina;
    }

    // Refills the buffer; false once the file has ended, failed or met a Ctrl-Z byte.
    bool dopuni() {
        const std::size_t n =
            gotovo_ ? 0 : std::fread(bafer_.data(), 1, bafer_.size() - dohvat, f_);
        if (n == 0) {
            gotovo_ = true;
            return false;
        }
        bafer_[n] = '\0';
        poz_ = bafer_.data();
        kraj_ = poz_ + n;
        return true;
    }

    std::FILE* f_;
    static constexpr std::size_t dohvat = 32;  // how far past the buffered bytes a scan may read
    std::array<unsigned char, (1 << 16) + dohvat> bafer_{};  // the bytes read, a NUL, room to scan
    const unsigned char* poz_ = bafer_.data();               // the next byte to look at
    const unsigned char* kraj_ = bafer_.data();
    bool gotovo_ = false;
    std::uint64_t red_ = 1;
};

// The message "<opis> (red N)".
poruka na_redu(const char* opis, std::uint64_t red) {
    char broj[24];
    *std::to_chars(broj, broj + sizeof broj - 1, red).ptr = '\0';
    poruka p;
    std::snprintf(p.tekst, sizeof p.tekst, "%s (red %s)", opis, broj);
    return p;
}

poruka poruka_od(const char* tekst) {
    poruka p;
    std::strcpy(p.tekst, tekst);
    return p;
}

// One bit for each byte of the 8-byte word w (in memory order): bit i is set when byte i is zero.
// Bits above the lowest set one may be set too, so only the lowest one is to be read.
inline std::uint32_t nule(std::uint64_t w) {
    return po_bit_od_bajta((w - 0x0101010101010101) & ~w & 0x8080808080808080);
}

// Writes the line "ime sifra" of z at `kuda` and returns the line's length. It may write bytes
// past the line, up to 28 bytes from `kuda` in all. Since each field is zero after its string,
// the field's first zero byte ends it; the fields are read as 8-byte words, which spares a
// search byte by byte.
std::size_t red(char* kuda, const zapis& z) {
    static_assert(sizeof(zapis) == 26 && offsetof(zapis, sifra) == 20);
    const auto* b = reinterpret_cast<const unsigned char*>(&z);
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t w0, w1, w2, s;  // the name's 20 bytes, then 4 bytes of the code
        std::memcpy(&w0, b, 8);
        std::memcpy(&w1, b + 8, 8);
        std::memcpy(&w2, b + 16, 8);
        std::memcpy(&s, b + 18, 8);
        s >>= 16;  // the code's 6 bytes, then 2 zeros
        // Each field holds a zero byte, the name's within its 20 bytes.
        const auto ime =
            static_cast<std::size_t>(std::countr_zero(nule(w0) | nule(w1) << 8 | nule(w2) << 16));
        std::memcpy(kuda, &w0, 8);
        std::memcpy(kuda + 8, &w1, 8);
        std::memcpy(kuda + 16, &w2, 8);
        kuda[ime] = ' ';
        std::memcpy(kuda + ime + 1, &s, 8);
        const std::size_t duzina = ime + 1 + static_cast<std::size_t>(std::countr_zero(nule(s)));
        kuda[duzina] = '\n';
        return duzina + 1;
    }
    const std::size_t ime = std::strlen(z.ime), sifra = std::strlen(z.sifra);
    std::memcpy(kuda, z.ime, ime);
    kuda[ime] = ' ';
    std::memcpy(kuda + ime + 1, z.sifra, sifra);
    kuda[ime + 1 + sifra] = '\n';
    return ime + sifra + 2;
}

}  // namespace

bool tabela::rasti() {
    constexpr std::size_t najvise = std::numeric_limits<std::size_t>::max() / sizeof(zapis);
    if (mesta_ == najvise) return false;
    // Geometric growth keeps loading linear; when memory is too tight for it, one more record
    // may still fit.
    for (std::size_t nova :
         {mesta_ < 16 ? 16 : mesta_ + std::min(mesta_ / 2, najvise - mesta_), mesta_ + 1}) {
        if (void* p = std::realloc(niz_, nova * sizeof(zapis))) {
            niz_ = static_cast<zapis*>(p);
            mesta_ = nova;
            return true;
        }
    }
    return false;
}

zapis* tabela::novi() {
    if (broj_ == mesta_ && !rasti()) return nullptr;
    return &niz_[broj_++];
}

bool tabela::dodaj(const zapis& z) {
    zapis* novi = this->novi();
    if (novi) *novi = z;
    return novi != nullptr;
}

void tabela::sazmi() {
    if (broj_ == mesta_) return;
    if (broj_ == 0) {
        oslobodi();
    } else if (void* p = std::realloc(niz_, broj_ * sizeof(zapis))) {
        niz_ = static_cast<zapis*>(p);
        mesta_ = broj_;
    }
}

void tabela::oslobodi() {
    std::free(niz_);
    niz_ = nullptr;
    broj_ = mesta_ = 0;
}

poruka ucitaj(std::FILE* f, tabela& t) {
    citac c(f);
    std::uint64_t red_imena = 0, red_sifre = 0;
    for (;;) {
        // The pair is read straight into a new last record; when there is no room for one,
        // into `rezerva`, to tell a pair that does not fit from the end of the input.
        zapis rezerva;
        zapis* novi = t.novi();
        if (novi && c.par(*novi, red_imena, red_sifre)) continue;
        zapis& z = novi ? *novi : rezerva;
        const std::size_t ime = c.rec(z.ime, red_imena);
        const std::size_t sifra = ime == 0 ? 0 : c.rec(z.sifra, red_sifre);
        const bool predugacko = ime >= sizeof z.ime || sifra >= sizeof z.sifra;
        if (sifra == 0 || predugacko) {  // the table keeps whole records only
            if (novi) t.ukloni_poslednji();
            if (sifra == 0) break;  // the end of the input; a lone final name is dropped
            return ime >= sizeof z.ime ? na_redu("predugacko ime", red_imena)
                                       : na_redu("predugacka sifra", red_sifre);
        }
        if (!novi) return poruka_od("nema memorije");
    }
    t.sazmi();
    return {};
}

void ispisi(const tabela& t, std::FILE* f) {
    std::array<char, 1 << 16> bafer;
    constexpr std::size_t najduzi = 28;  // the bytes red may write
    std::size_t n = 0;
    for (const zapis& z : t) {
        if (bafer.size() - n < najduzi) {
            std::fwrite(bafer.data(), 1, n, f);
            n = 0;
        }
        n += red(bafer.data() + n, z);
    }
    std::fwrite(bafer.data(), 1, n, f);
}

std::size_t procitaj_rec(std::FILE* f, char* odrediste, std::size_t mesto) {
    int c;
    do
        c = std::getc(f);
    while (c != EOF && razmak(c));
    std::memset(odrediste, 0, mesto + 1);
    std::size_t duzina = 0, kraj = mesto;
    for (; c != EOF && !razmak(c) && c != kraj_unosa; c = std::getc(f)) {
        if (duzina == mesto) {
            std::memset(odrediste, 0, mesto + 1);
            return mesto + 1;
        }
        if (c == '\0') kraj = std::min(kraj, duzina);
        if (duzina < kraj) odrediste[duzina] = static_cast<char>(c);
        ++duzina;
    }
    return duzina;
}
