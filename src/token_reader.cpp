#include "token_reader.hpp"

#include <cstring>

citac::citac(std::FILE* f) : izvor_(f) {
    std::memset(bafer_.data(), 0, dohvat);  // only what a scan of the empty buffer reads
}

std::size_t citac::ostatak(unsigned char* polje, std::size_t W,
                           const std::array<std::uint64_t, 3>& reci, std::size_t duzina,
                           const unsigned char* p) {
    unsigned char sacuvano[najvise_cuva];
    for (std::size_t i = 0; i < 3; ++i)
        upisi_rec(sacuvano + 8 * i, reci[i]);
    std::size_t kraj_cuvanja = sizeof sacuvano;  // bytes before it are kept
    for (;;) {
        const unsigned char c = *p;
        if (c == 0 && p == kraj_) {
            if (!dopuni()) break;
            p = poz_;
        } else if (razmak(c) || c == kraj_unosa) {
            break;  // whitespace ends the token; the next call sees a Ctrl-Z
        } else {
            if (c == 0)
                kraj_cuvanja = std::min(kraj_cuvanja, duzina);  // nothing after a NUL is kept
            if (duzina < kraj_cuvanja) sacuvano[duzina] = c;
            ++duzina;
            ++p;
        }
    }
    std::memcpy(polje, sacuvano, W);
    poz_ = p;
    return duzina;
}

bool citac::dopuni() {
    static_assert(sizeof bafer_ - dohvat >= tekst_datoteke::najmanje);
    const std::size_t n = gotovo_ ? 0 : izvor_.procitaj(bafer_.data(), bafer_.size() - dohvat);
    if (n == 0) {
        if (!gotovo_) neuspeh_ = izvor_.neuspeh();
        gotovo_ = true;
        return false;
    }
    std::memset(bafer_.data() + n, 0, dohvat);
    poz_ = bafer_.data();
    kraj_ = poz_ + n;
    return true;
}
