// Small helpers shared by the unit tests and the fuzzers: tables from lists, files from bytes.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record_table.hpp"
#include "token_reader.hpp"

using unos = std::pair<std::string, std::string>;  // (ime, sifra): a record as strings

// Codes from every class the order distinguishes: negative, zero, missing and signed numeric
// parts, capitals, bytes above 127, empty and one-byte codes, prefixes of one another.
inline const std::vector<std::string> razne_sifre = {
    "ab12",
    "zz3",
    "cd012",
    "ab012",
    "ab-5",
    "xyz",
    "AB12",
    "ab+7",
    "ab7",
    "abcde",
    "ab",
    "abc5",
    "ab0",
    "a",
    "b",
    "\xff",
    "ab-99",
    "ab999",
    "ab-0",
    "ab+0",
    "ab1",
    "ab10",
    "ab100",
    "Zz3",
    "zz03",
    "\xe9"
    "b3",
    "ab\xe9",
    "a\x7f"
    "1",
    "11",
    "421",
    "ab-",
    "ab+",
    "ab+-1",
    "0",
    "ab12x",
    "ab3x",
    "-1",
    "--1",
    "zz",
    "",
    "99",
    "\x80\x80\x80",
};

inline void napuni(tabela& t, const std::vector<unos>& parovi) {
    for (const auto& [ime, sifra] : parovi) {
        if (!t.dodaj(napravi_zapis(ime, sifra))) std::abort();
    }
}

inline std::vector<unos> parovi(const tabela& t) {
    std::vector<unos> v;
    for (const zapis& z : t)
        v.emplace_back(z.ime, z.sifra);
    return v;
}

// These records one to a line, "ime sifra": the listing's text, and a directory file's usual form.
inline std::string linije(const std::vector<unos>& v) {
    std::string s;
    for (const auto& [ime, sifra] : v)
        s.append(ime).append(" ").append(sifra).append("\n");
    return s;
}

// The codes of t, in table order.
inline std::vector<std::string> sifre(const tabela& t) {
    std::vector<std::string> v;
    for (const zapis& z : t)
        v.emplace_back(z.sifra);
    return v;
}

// The sign of a comparison's result: -1, 0 or 1.
inline int znak(long long x) {
    return (x > 0) - (x < 0);
}

// A fuzzer's check: a failed one ends the run with a crash that the fuzzer reports.
inline void proveri(bool uslov, const char* sta) {
    if (!uslov) {
        std::fprintf(stderr, "check failed: %s\n", sta);
        std::abort();
    }
}

// Whether every record of t is byte for byte the one napravi_zapis makes of its strings: zeros
// after each string to its field's end.
inline bool kao_napravljeni(const tabela& t) {
    for (const zapis& z : t) {
        const zapis n = napravi_zapis(z.ime, z.sifra);
        if (std::memcmp(&z, &n, sizeof z) != 0) return false;
    }
    return true;
}

// The file format's rule, written out from its definition rather than taken from the program:
// whitespace is space, tab, LF, VT, FF and CR, and Ctrl-Z (26) ends the input.
inline bool belina(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr unsigned char ctrl_z = 26;

// A token as the file format defines it, and the 1-based line it starts on.
struct token {
    std::string bajtovi;
    std::uint64_t red;
};

// The tokens of these bytes, read plainly: runs of bytes other than whitespace, up to the end or
// a Ctrl-Z byte; lines counted by line feeds.
inline std::vector<token> tokeni(std::string_view b) {
    std::vector<token> v;
    std::uint64_t red = 1;
    std::size_t i = 0;
    auto kraj = [&] { return i == b.size() || static_cast<unsigned char>(b[i]) == ctrl_z; };
    while (!kraj()) {
        if (belina(static_cast<unsigned char>(b[i]))) {
            red += b[i++] == '\n';
            continue;
        }
        token t{"", red};
        while (!kraj() && !belina(static_cast<unsigned char>(b[i])))
            t.bajtovi += b[i++];
        v.push_back(t);
    }
    return v;
}

// What loading these bytes must give, read plainly: the pairs of tokens as records (each string
// up to its first NUL) until the first token too long for its field, and why it stopped there.
struct ocekivano {
    std::vector<unos> zapisi;
    prekid zasto;
};

// The text a file's bytes hold, read plainly by the rule: without a UTF-8 byte order mark at the
// start; for a UTF-16 mark (FF FE little-endian, FE FF big-endian) the UTF-8 of the units after
// it, where an unpaired surrogate and a lone last byte are U+FFFD; otherwise the bytes. When the
// bytes end at a failed read (`otkaz`), a lone last byte and a first half of a pair at the end
// are no text.
inline std::string tekst_po_pravilu(std::string_view b, bool otkaz = false) {
    if (b.substr(0, 3) == "\xef\xbb\xbf") return std::string(b.substr(3));
    const bool le = b.substr(0, 2) == "\xff\xfe", be = b.substr(0, 2) == "\xfe\xff";
    if (!le && !be) return std::string(b);
    std::vector<std::uint32_t> jedinice;
    for (std::size_t i = 2; i < b.size(); i += 2) {
        if (i + 1 == b.size()) {
            if (!otkaz) jedinice.push_back(0xfffd);
            break;
        }
        const std::uint32_t x = static_cast<unsigned char>(b[i]),
                            y = static_cast<unsigned char>(b[i + 1]);
        jedinice.push_back(le ? (y << 8 | x) : (x << 8 | y));
    }
    std::string s;
    auto utf8 = [&s](std::uint32_t c) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xc0 | c >> 6);
            s += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xe0 | c >> 12);
            s += static_cast<char>(0x80 | (c >> 6 & 0x3f));
            s += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            s += static_cast<char>(0xf0 | c >> 18);
            s += static_cast<char>(0x80 | (c >> 12 & 0x3f));
            s += static_cast<char>(0x80 | (c >> 6 & 0x3f));
            s += static_cast<char>(0x80 | (c & 0x3f));
        }
    };
    for (std::size_t i = 0; i < jedinice.size(); ++i) {
        const std::uint32_t u = jedinice[i];
        const bool prva = u >= 0xd800 && u < 0xdc00, druga = u >= 0xdc00 && u < 0xe000;
        const std::uint32_t sledeca = i + 1 < jedinice.size() ? jedinice[i + 1] : 0;
        if (prva && sledeca >= 0xdc00 && sledeca < 0xe000) {
            utf8(0x10000 + ((u - 0xd800) << 10) + (sledeca - 0xdc00));
            ++i;
        } else if (prva && otkaz && i + 1 == jedinice.size()) {
            break;
        } else {
            utf8(prva || druga ? 0xfffd : u);
        }
    }
    return s;
}

// The bytes may be those a file gives before a read of it fails (`otkaz`): a load that reads them
// all without stopping first, at a Ctrl-Z or a token too long, ends there with the failure.
inline ocekivano ucitaj_obicno(std::string_view bajtovi, bool otkaz = false) {
    const std::string b = tekst_po_pravilu(bajtovi, otkaz);
    const std::vector<token> v = tokeni(b);
    auto niska = [](const std::string& s) { return s.substr(0, s.find('\0')); };
    ocekivano o;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        if (v[i].bajtovi.size() > sizeof(zapis::ime) - 1) {
            o.zasto = {razlog::predugacko_ime, v[i].red};
            break;
        }
        if (v[i + 1].bajtovi.size() > sizeof(zapis::sifra) - 1) {
            o.zasto = {razlog::predugacka_sifra, v[i + 1].red};
            break;
        }
        o.zapisi.emplace_back(niska(v[i].bajtovi), niska(v[i + 1].bajtovi));
    }
    if (otkaz && !o.zasto && b.find(static_cast<char>(ctrl_z)) == std::string::npos)
        o.zasto = {razlog::citanje, 0};
    return o;
}

// Closes a file, and removes it when it has a name.
struct zatvarac {
    std::string ime;
    void operator()(std::FILE* f) const {
        std::fclose(f);
        if (!ime.empty()) std::remove(ime.c_str());
    }
};
using plik = std::unique_ptr<std::FILE, zatvarac>;

// A new temporary file, open for reading and writing as bytes, removed when closed. Its name is
// drawn at random and taken only if no file has it, so that test processes running side by side
// never share one (as a runtime's tmpfile names under wine can).
inline plik privremena() {
    static std::mt19937_64 gen(
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::filesystem::path mapa = std::filesystem::temp_directory_path();
    for (int proba = 0; proba < 100; ++proba) {
        const std::string ime = (mapa / ("imenik_" + std::to_string(gen()) + ".tmp")).string();
        if (std::filesystem::exists(ime)) continue;
        if (std::FILE* f = std::fopen(ime.c_str(), "w+b")) return plik(f, zatvarac{ime});
    }
    return nullptr;
}

// A temporary file holding exactly these bytes, positioned at its start.
inline plik datoteka_sa(std::string_view bajtovi) {
    plik f = privremena();
    if (!f) {
        std::perror("temporary file");
        std::abort();
    }
    std::fwrite(bajtovi.data(), 1, bajtovi.size(), f.get());
    std::rewind(f.get());
    return f;
}

#ifdef __GLIBC__
// A file of these bytes whose reads fail, as a disk's that fails part way, once `dobrih` of them
// have been read; the stream frees what it reads when it is closed.
inline plik datoteka_koja_otkazuje(std::string_view bajtovi, std::size_t dobrih) {
    struct izvor {
        std::string bajtovi;
        std::size_t poz = 0;
    };
    cookie_io_functions_t f{};
    f.read = [](void* k, char* b, std::size_t n) -> ssize_t {
        auto* i = static_cast<izvor*>(k);
        if (i->poz == i->bajtovi.size()) {
            errno = EIO;
            return -1;
        }
        n = std::min(n, i->bajtovi.size() - i->poz);
        std::memcpy(b, i->bajtovi.data() + i->poz, n);
        i->poz += n;
        return static_cast<ssize_t>(n);
    };
    f.close = [](void* k) {
        delete static_cast<izvor*>(k);
        return 0;
    };
    auto* i = new izvor{std::string(bajtovi.substr(0, dobrih))};
    std::FILE* d = fopencookie(i, "rb", f);
    if (!d) std::abort();
    return plik(d);
}
#endif

// The bytes of UTF-16 text u after its byte order mark, in either byte order.
inline std::string utf16_bajtovi(const std::u16string& u, bool veliki) {
    std::string s = veliki ? "\xfe\xff" : "\xff\xfe";
    for (char16_t j : u) {
        const char visi = static_cast<char>(j >> 8), nizi = static_cast<char>(j & 0xff);
        s += veliki ? visi : nizi;
        s += veliki ? nizi : visi;
    }
    return s;
}

// Everything written to the file so far.
inline std::string sadrzaj(std::FILE* f) {
    std::rewind(f);
    std::string s;
    char bafer[4096];
    for (std::size_t n; (n = std::fread(bafer, 1, sizeof bafer, f)) > 0;)
        s.append(bafer, n);
    return s;
}
