#include "text_encoding.hpp"

#include <algorithm>
#include <cstring>

bool je_utf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* const kraj = p + s.size();
    while (p < kraj) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        // The sequence's length and the range of its second byte, which rules out overlong
        // forms, surrogates and values past U+10FFFF; later bytes are 80-BF.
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
            return false;
        }
        if (static_cast<std::size_t>(kraj - p) < n || p[1] < od || p[1] > do_) return false;
        for (std::size_t k = 2; k < n; ++k)
            if (p[k] < 0x80 || p[k] > 0xbf) return false;
        p += n;
    }
    return true;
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
constexpr bool visoki(std::uint32_t u) {
    return u >= 0xd800 && u < 0xdc00;
}
constexpr bool niski(std::uint32_t u) {
    return u >= 0xdc00 && u < 0xe000;
}

}  // namespace

std::size_t utf16_u_utf8::dodaj(std::uint16_t u, unsigned char* kuda) {
    std::size_t n = 0;
    if (visoki_ != 0) {
        if (niski(u)) {
            const std::uint32_t c = 0x10000 + ((visoki_ - 0xd800u) << 10) + (u - 0xdc00u);
            visoki_ = 0;
            return u_utf8(c, kuda);
        }
        n = u_utf8(zamena, kuda);
        visoki_ = 0;
    }
    if (visoki(u)) {
        visoki_ = u;
        return n;
    }
    return n + u_utf8(niski(u) ? zamena : u, kuda + n);
}

std::size_t utf16_u_utf8::zavrsi(unsigned char* kuda) {
    if (visoki_ == 0) return 0;
    visoki_ = 0;
    return u_utf8(zamena, kuda);
}

std::size_t tekst_datoteke::citaj(unsigned char* kuda, std::size_t koliko) {
    if (neuspeh_) return 0;
    const std::size_t n = std::fread(kuda, 1, koliko, f_);
    neuspeh_ = n < koliko && std::ferror(f_);
    return n;
}

void tekst_datoteke::prepoznaj() {
    u_pocetku_ = citaj(pocetak_.data(), pocetak_.size());
    const auto pocinje = [&](std::string_view oznaka) {
        return u_pocetku_ >= oznaka.size() &&
               std::memcmp(pocetak_.data(), oznaka.data(), oznaka.size()) == 0;
    };
    if (pocinje("\xef\xbb\xbf")) {
        oblik_ = oblik::bajtovi;
        od_pocetka_ = 3;
    } else if (pocinje("\xff\xfe") || pocinje("\xfe\xff")) {
        oblik_ = pocetak_[0] == 0xff ? oblik::utf16le : oblik::utf16be;
        od_pocetka_ = 2;
    } else {
        oblik_ = oblik::bajtovi;
    }
}

std::size_t tekst_datoteke::procitaj(unsigned char* kuda, std::size_t koliko) {
    if (oblik_ == oblik::nepoznat) prepoznaj();
    if (oblik_ != oblik::bajtovi) return iz_utf16(kuda, koliko);
    std::size_t n = 0;
    for (; od_pocetka_ < u_pocetku_; ++od_pocetka_)
        kuda[n++] = pocetak_[od_pocetka_];
    return n + citaj(kuda + n, koliko - n);
}

// Each unit gives at most 3 bytes beyond what the decoder held back, which itself is at most
// 3; a lone last byte gives 3 more. So a read of (koliko - 6) / 3 units always fits.
std::size_t tekst_datoteke::iz_utf16(unsigned char* kuda, std::size_t koliko) {
    const std::size_t jedinica = std::min((koliko - 6) / 3, surovo_.size() / 2);
    std::size_t n = 0;
    while (n == 0 && !procitana_ && !neuspeh_) {
        // The bytes of this read: what is left of the first three, a unit's waiting first byte,
        // then the file's.
        std::size_t m = 0;
        if (polovina_ >= 0) surovo_[m++] = static_cast<unsigned char>(polovina_);
        for (; od_pocetka_ < u_pocetku_; ++od_pocetka_)
            surovo_[m++] = pocetak_[od_pocetka_];
        m += citaj(surovo_.data() + m, 2 * jedinica - m);
        polovina_ = m % 2 ? surovo_[m - 1] : -1;
        for (std::size_t i = 0; i + 1 < m; i += 2) {
            const unsigned char a = surovo_[i], b = surovo_[i + 1];
            n += dekoder_.dodaj(
                static_cast<std::uint16_t>(oblik_ == oblik::utf16le ? b << 8 | a : a << 8 | b),
                kuda + n);
        }
        if (neuspeh_) break;     // the text ends with the units of the failed read
        if (m < 2 * jedinica) {  // the file has ended
            procitana_ = true;
            n += dekoder_.zavrsi(kuda + n);
            if (polovina_ >= 0) n += dekoder_.dodaj(static_cast<std::uint16_t>(zamena), kuda + n);
        }
    }
    return n;
}
