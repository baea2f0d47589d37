// The token readers' slow paths: a token that meets a control byte, NUL, Ctrl-Z or the buffer's
// end, the buffer's refill, and the search code's reader, a byte at a time.
#include "token_reader.hpp"

#include <algorithm>
#include <cstring>

citac::citac(izvor& datoteka) : izvor_(datoteka) {
    std::memset(bafer_.data(), 0, prozor);  // only what a scan of the empty buffer reads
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
    // Once the input has ended (at a Ctrl-Z too), the file is not read again: a read past a
    // Ctrl-Z that fails is no failure of the load.
    if (zavrsen_) return false;
    const std::size_t n = izvor_.procitaj(bafer_.data(), bafer_.size() - prozor);
    if (n == 0) {
        zavrsen_ = true;
        return false;
    }
    std::memset(bafer_.data() + n, 0, prozor);
    poz_ = bafer_.data();
    kraj_ = poz_ + n;
    return true;
}

int citac_sifre::sledeci() {
    if (poz_ == procitano_) {
        if (zavrsen_) return EOF;
        procitano_ = izvor_.procitaj(bafer_.data(), bafer_.size());
        poz_ = 0;
        if (procitano_ == 0) {
            zavrsen_ = true;
            return EOF;
        }
    }
    return poslednji_ = bafer_[poz_++];
}

std::size_t citac_sifre::token(char* kuda, std::size_t najvise) {
    int c;
    do
        c = sledeci();
    while (c != EOF && razmak(c));
    std::memset(kuda, 0, najvise + 1);
    std::size_t duzina = 0, kraj = najvise;  // bytes from `kraj` on are not kept: a NUL came
    for (; c != EOF && !razmak(c) && c != kraj_unosa; c = sledeci()) {
        if (duzina == najvise) {
            std::memset(kuda, 0, najvise + 1);
            return najvise + 1;
        }
        if (c == '\0') kraj = std::min(kraj, duzina);
        if (duzina < kraj) kuda[duzina] = static_cast<char>(c);
        ++duzina;
    }
    return duzina;
}

void citac_sifre::do_kraja_linije() {
    while (poslednji_ != '\n' && sledeci() != EOF) {
    }
}

procitana_sifra procitaj_sifru(izvor& sifre, bool terminal, char* kuda, std::size_t najvise) {
    citac_sifre citac(sifre);
    const std::size_t duzina = citac.token(kuda, najvise);
    if (terminal) citac.do_kraja_linije();
    return {duzina, citac.neuspeh(), citac.na_kraju_linije()};
}
