#include "record_table.hpp"

#include <algorithm>
#include <array>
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

// Bytes that belong to a token: all but whitespace and the end-of-input byte.
constexpr std::array<bool, 256> deo_reci = [] {
    std::array<bool, 256> d{};
    for (int c = 0; c < 256; ++c)
        d[c] = !razmak(c) && c != kraj_unosa;
    return d;
}();

// Ends a field of `sirina` bytes whose first `kopirano` bytes were copied from a token: the string
// stops at the first NUL byte, and every byte after its end is zeroed.
void zavrsi_polje(char* polje, std::size_t kopirano, std::size_t sirina) {
    const void* nul = std::memchr(polje, '\0', kopirano);
    const std::size_t duzina = nul ? static_cast<const char*>(nul) - polje : kopirano;
    std::memset(polje + duzina, 0, sirina - duzina);
}

// Tokens of a file, read through a buffer of its own. A token is always consumed whole, however
// long, but only the first bytes that fit its field are kept. Counts line feeds for messages.
class citac {
  public:
    explicit citac(std::FILE* f) : f_(f) {}

    // Reads the next token into a field of `sirina` bytes (see zavrsi_polje) and sets `red` to the
    // 1-based line it starts on. Returns the token's length, or 0 when the input has ended.
    std::size_t rec(char* polje, std::size_t sirina, std::uint64_t& red) {
        for (;;) {
            if (poz_ == kraj_ && !dopuni()) return 0;
            const unsigned char c = bafer_[poz_];
            if (deo_reci[c]) break;
            if (c == kraj_unosa) {
                gotovo_ = true;
                return 0;
            }
            if (c == '\n') ++red_;
            ++poz_;
        }
        red = red_;
        std::size_t duzina = 0;
        for (;;) {
            std::size_t i = poz_;
            while (i < kraj_ && deo_reci[static_cast<unsigned char>(bafer_[i])])
                ++i;
            if (duzina < sirina) {
                const std::size_t n = std::min(i - poz_, sirina - duzina);
                std::memcpy(polje + duzina, bafer_.data() + poz_, n);
            }
            duzina += i - poz_;
            poz_ = i;
            if (poz_ < kraj_ || !dopuni()) break;
        }
        zavrsi_polje(polje, std::min(duzina, sirina), sirina);
        return duzina;
    }

  private:
    // Refills the buffer; false once the file has ended, failed or met a Ctrl-Z byte.
    bool dopuni() {
        if (gotovo_) return false;
        kraj_ = std::fread(bafer_.data(), 1, bafer_.size(), f_);
        poz_ = 0;
        gotovo_ = kraj_ == 0;
        return !gotovo_;
    }

    std::FILE* f_;
    std::array<char, 1 << 16> bafer_;
    std::size_t poz_ = 0, kraj_ = 0;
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

// Copies a terminated field to `kuda` and returns the length of its string.
template <std::size_t N>
std::size_t prepisi(char* kuda, const char (&polje)[N]) {
    std::memcpy(kuda, polje, N);
    return std::strlen(polje);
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

bool tabela::dodaj(const zapis& z) {
    if (broj_ == mesta_ && !rasti()) return false;
    niz_[broj_++] = z;
    return true;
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
    zapis z;
    std::uint64_t red_imena = 0, red_sifre = 0;
    for (;;) {
        const std::size_t ime = c.rec(z.ime, sizeof z.ime, red_imena);
        if (ime == 0) break;
        const std::size_t sifra = c.rec(z.sifra, sizeof z.sifra, red_sifre);
        if (sifra == 0) break;  // a name with no code after it is dropped
        if (ime >= sizeof z.ime) return na_redu("predugacko ime", red_imena);
        if (sifra >= sizeof z.sifra) return na_redu("predugacka sifra", red_sifre);
        if (!t.dodaj(z)) return poruka_od("nema memorije");
    }
    t.sazmi();
    return {};
}

void ispisi(const tabela& t, std::FILE* f) {
    std::array<char, 1 << 16> bafer;
    std::size_t n = 0;
    for (const zapis& z : t) {
        if (bafer.size() - n < sizeof(zapis) + 2) {
            std::fwrite(bafer.data(), 1, n, f);
            n = 0;
        }
        n += prepisi(bafer.data() + n, z.ime);
        bafer[n++] = ' ';
        n += prepisi(bafer.data() + n, z.sifra);
        bafer[n++] = '\n';
    }
    std::fwrite(bafer.data(), 1, n, f);
}

std::size_t procitaj_rec(std::FILE* f, char* odrediste, std::size_t mesto) {
    int c;
    do
        c = std::getc(f);
    while (c != EOF && razmak(c));
    std::size_t duzina = 0;
    for (; c != EOF && deo_reci[c]; c = std::getc(f)) {
        if (duzina == mesto) {
            std::memset(odrediste, 0, mesto + 1);
            return mesto + 1;
        }
        odrediste[duzina++] = static_cast<char>(c);
    }
    zavrsi_polje(odrediste, duzina, mesto + 1);
    return duzina;
}
