// UTF-8 and UTF-16: well-formed UTF-8, what a terminal is shown (and the character set a locale
// names), a source's text by its byte order mark, and UTF-16 units into UTF-8.
#include "text_encoding.hpp"

#include <algorithm>
#include <cstring>

namespace {

// The length of the well-formed UTF-8 character that begins at p, before kraj; 0 when none does.
std::size_t utf8_znak(const unsigned char* p, const unsigned char* kraj) {
    const unsigned char b = *p;
    if (b < 0x80) return 1;
    // The sequence's length and the range of its second byte, which rules out overlong forms,
    // surrogates and values past U+10FFFF; later bytes are 80-BF.
    std::size_t n;
    unsigned char od = 0x80, do_ = 0xbf;
    if (b >= 0xc2 && b <= 0xdf) {
        n = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
        n = 3;
        if (b == 0xe0) od = 0xa0;
        if (b == 0xed) do_ = 0x9f;
    } else if (b >= 0xf0 && b <= 0xf4) {
        n = 4;
        if (b == 0xf0) od = 0x90;
        if (b == 0xf4) do_ = 0x8f;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(kraj - p) < n || p[1] < od || p[1] > do_) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (p[k] < 0x80 || p[k] > 0xbf) return 0;
    return n;
}

// What vidljivo makes of the character or lone byte at p: its length in `tekst`, and whether it
// shows as '?'.
struct vidljiv_znak {
    std::size_t duzina;
    bool kontrolni;
};
vidljiv_znak sledeci_znak(const unsigned char* p, const unsigned char* kraj, skup_terminala s) {
    if (s == skup_terminala::jednobajtni) return {1, kontrolni(*p) || *p == '\r'};
    const std::size_t n = utf8_znak(p, kraj);
    if (n == 0) return {1, *p >= 0x80 && *p <= 0x9f};  // a lone byte: C1 to an 8-bit terminal
    if (n == 1) return {1, kontrolni(*p) || *p == '\r'};
    return {n, n == 2 && kontrolni(static_cast<std::uint32_t>(p[0] & 0x1f) << 6 | (p[1] & 0x3f))};
}

}  // namespace

skup_terminala skup_po_imenu(std::string_view lokal) {
    // The set: after the dot, up to a modifier (@latin). No substr, which could throw and would
    // bring the runtime's exceptions into a program that has none.
    const std::size_t tacka = lokal.find('.');
    if (tacka == std::string_view::npos) return skup_terminala::utf8;
    std::string_view skup = lokal;
    skup.remove_prefix(tacka + 1);
    if (const std::size_t et = skup.find('@'); et != std::string_view::npos)
        skup.remove_suffix(skup.size() - et);
    // UTF-8 as the names spell it: utf8, UTF-8, utf-8, UTF_8.
    char slova[5];
    std::size_t n = 0;
    for (const char c : skup) {
        if (c == '-' || c == '_') continue;
        if (n == sizeof slova) return skup_terminala::jednobajtni;
        slova[n++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (n == 0 || std::string_view(slova, n) == "utf8") return skup_terminala::utf8;
    return skup_terminala::jednobajtni;
}

bool je_utf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const kraj = p + s.size();
    while (p < kraj) {
        const std::size_t n = utf8_znak(p, kraj);
        if (n == 0) return false;
        p += n;
    }
    return true;
}

std::size_t vidljivo(std::string_view tekst, char* kuda, skup_terminala s) {
    const auto* p = reinterpret_cast<const unsigned char*>(tekst.data());
    const auto* const kraj = p + tekst.size();
    char* const pocetak = kuda;
    while (p < kraj) {
        const vidljiv_znak z = sledeci_znak(p, kraj, s);
        if (z.kontrolni) {
            *kuda++ = '?';
        } else {
            std::memcpy(kuda, p, z.duzina);
            kuda += z.duzina;
        }
        p += z.duzina;
    }
    return static_cast<std::size_t>(kuda - pocetak);
}

std::size_t vidljivih_bajtova(std::string_view tekst, std::size_t izlaza, skup_terminala s) {
    const auto* const pocetak = reinterpret_cast<const unsigned char*>(tekst.data());
    const auto* p = pocetak;
    const auto* const kraj = p + tekst.size();
    while (p < kraj) {
        const vidljiv_znak z = sledeci_znak(p, kraj, s);
        const std::size_t prikazano = z.kontrolni ? 1 : z.duzina;
        if (prikazano > izlaza) break;
        izlaza -= prikazano;
        p += z.duzina;
    }
    return static_cast<std::size_t>(p - pocetak);
}

namespace {

// Writes the UTF-8 of code point c at `kuda`; returns its length.
std::size_t u_utf8(std::uint32_t c, unsigned char* kuda) {
    if (c < 0x80) {
        kuda[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        kuda[0] = static_cast<unsigned char>(0xc0 | c >> 6);
        kuda[1] = static_cast<unsigned char>(0x80 | (c & 0x3f));
        return 2;
    }
    if (c < 0x10000) {
        kuda[0] = static_cast<unsigned char>(0xe0 | c >> 12);
        kuda[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3f));
        kuda[2] = static_cast<unsigned char>(0x80 | (c & 0x3f));
        return 3;
    }
    kuda[0] = static_cast<unsigned char>(0xf0 | c >> 18);
    kuda[1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3f));
    kuda[2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3f));
    kuda[3] = static_cast<unsigned char>(0x80 | (c & 0x3f));
    return 4;
}

constexpr std::uint32_t zamena = 0xfffd;  // U+FFFD, for what is not a character

}  // namespace

std::size_t utf16_u_utf8::dodaj(std::uint16_t u, unsigned char* kuda) {
    std::size_t n = 0;
    if (visoki_ != 0) {
        if (druga_polovina(u)) {
            const std::uint32_t c = 0x10000 + ((visoki_ - 0xd800u) << 10) + (u - 0xdc00u);
            visoki_ = 0;
            return u_utf8(c, kuda);
        }
        n = u_utf8(zamena, kuda);
        visoki_ = 0;
    }
    if (prva_polovina(u)) {
        visoki_ = u;
        return n;
    }
    return n + u_utf8(druga_polovina(u) ? zamena : u, kuda + n);
}

std::size_t utf16_u_utf8::zavrsi(unsigned char* kuda) {
    if (visoki_ == 0) return 0;
    visoki_ = 0;
    return u_utf8(zamena, kuda);
}

bool tekst_izvora::oznacen() const {
    switch (oblik_) {
        case oblik::nepoznat:
        case oblik::bajtovi:
            return false;
        case oblik::utf8:
        case oblik::utf16le:
        case oblik::utf16be:
            return true;
    }
    return false;
}

void tekst_izvora::prepoznaj() {
    for (;;) {
        const std::string_view procitano(reinterpret_cast<const char*>(pocetak_.data()),
                                         u_pocetku_);
        bool duza_moguca = false;  // a mark longer than the bytes read begins with them
        for (const oznaka& o : oznake)
            duza_moguca = duza_moguca ||
                          (o.bajtovi.size() > procitano.size() && o.bajtovi.starts_with(procitano));
        if (!duza_moguca) break;
        const std::size_t n =
            izvor_.procitaj(pocetak_.data() + u_pocetku_, pocetak_.size() - u_pocetku_);
        if (n == 0) {
            zavrsen_ = true;
            break;
        }
        u_pocetku_ += n;
    }
    const std::string_view procitano(reinterpret_cast<const char*>(pocetak_.data()), u_pocetku_);
    oblik_ = oblik::bajtovi;
    for (const oznaka& o : oznake)
        if (procitano.starts_with(o.bajtovi) && o.bajtovi.size() > od_pocetka_) {
            oblik_ = o.oblik_teksta;
            od_pocetka_ = o.bajtovi.size();
        }
}

std::size_t tekst_izvora::bajtova_jedinice(oblik o) {
    switch (o) {
        case oblik::nepoznat:
        case oblik::bajtovi:
        case oblik::utf8:
            return 1;
        case oblik::utf16le:
        case oblik::utf16be:
            return 2;
    }
    return 1;
}

std::size_t tekst_izvora::procitaj(unsigned char* kuda, std::size_t koliko) {
    if (oblik_ == oblik::nepoznat) prepoznaj();
    switch (oblik_) {
        case oblik::nepoznat:  // told by prepoznaj
        case oblik::bajtovi:
        case oblik::utf8:
            return kao_bajtovi(kuda, koliko);
        case oblik::utf16le:
        case oblik::utf16be:
            return dekodirano(kuda, koliko);
    }
    return 0;
}

std::size_t tekst_izvora::kao_bajtovi(unsigned char* kuda, std::size_t koliko) {
    if (od_pocetka_ < u_pocetku_) {
        const std::size_t n = std::min(koliko, u_pocetku_ - od_pocetka_);
        std::memcpy(kuda, pocetak_.data() + od_pocetka_, n);
        od_pocetka_ += n;
        return n;
    }
    if (zavrsen_) return 0;
    const std::size_t n = izvor_.procitaj(kuda, koliko);
    zavrsen_ = n == 0;
    return n;
}

std::size_t tekst_izvora::dekodirano(unsigned char* kuda, std::size_t koliko) {
    while (od_dekodiranog_ == dekodirano_bajtova_) {
        if (zavrsen_) return 0;
        dekodiraj();
    }
    const std::size_t n = std::min(koliko, dekodirano_bajtova_ - od_dekodiranog_);
    std::memcpy(kuda, dekodirano_.data() + od_dekodiranog_, n);
    od_dekodiranog_ += n;
    return n;
}

// The bytes of a unit held back come first, then what is left of the first bytes or else the
// source's next bytes.
void tekst_izvora::dekodiraj() {
    std::size_t m = drzano_;
    if (od_pocetka_ < u_pocetku_) {
        const std::size_t k = std::min(u_pocetku_ - od_pocetka_, surovo_.size() - m);
        std::memcpy(surovo_.data() + m, pocetak_.data() + od_pocetka_, k);
        od_pocetka_ += k;
        m += k;
    } else {
        const std::size_t k = izvor_.procitaj(surovo_.data() + m, surovo_.size() - m);
        zavrsen_ = k == 0;
        m += k;
    }
    const std::size_t celih = m - m % bajtova_jedinice(oblik_);
    std::size_t n = 0;
    switch (oblik_) {
        case oblik::nepoznat:  // no form that is decoded
        case oblik::bajtovi:
        case oblik::utf8:
            break;
        case oblik::utf16le:
        case oblik::utf16be:
            n = iz_utf16(surovo_.data(), celih, dekodirano_.data());
            break;
    }
    drzano_ = m - celih;
    std::memmove(surovo_.data(), surovo_.data() + celih, drzano_);
    // At the end of the text, a first half still waiting and a cut unit are U+FFFD; after a
    // failed read they are no text.
    if (zavrsen_ && !izvor_.neuspeh()) {
        n += dekoder_.zavrsi(dekodirano_.data() + n);
        if (drzano_ > 0)
            n += dekoder_.dodaj(static_cast<std::uint16_t>(zamena), dekodirano_.data() + n);
        drzano_ = 0;
    }
    od_dekodiranog_ = 0;
    dekodirano_bajtova_ = n;
}

std::size_t tekst_izvora::iz_utf16(const unsigned char* p, std::size_t m, unsigned char* kuda) {
    const bool mali_kraj = oblik_ == oblik::utf16le;
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < m; i += 2) {
        const unsigned char a = p[i], b = p[i + 1];
        n += dekoder_.dodaj(static_cast<std::uint16_t>(mali_kraj ? b << 8 | a : a << 8 | b),
                            kuda + n);
    }
    return n;
}
