// Small helpers shared by the unit tests and the fuzzers: records and tables from strings, bytes
// and failures from memory, and the file format read plainly, from its rules.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_stream.hpp"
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

// The record of a name and a code as loading leaves one: each field takes its string's bytes up to
// the first NUL, at most the field's width less one, and zeros after them.
inline zapis napravi_zapis(std::string_view ime, std::string_view sifra) {
    zapis z;
    auto postavi = [](char* polje, std::size_t sirina, std::string_view s) {
        const std::size_t n = std::min(s.substr(0, s.find('\0')).size(), sirina - 1);
        std::memset(polje, 0, sirina);
        std::memcpy(polje, s.data(), n);
    };
    postavi(z.ime, sizeof z.ime, ime);
    postavi(z.sifra, sizeof z.sifra, sifra);
    return z;
}

// Appends z to the table, as loading does, a record at a time; false, leaving the table as it
// was, when memory runs out.
inline bool dodaj(tabela& t, const zapis& z) {
    std::size_t slobodnih;
    zapis* novi = t.slobodno(slobodnih);
    if (!novi) return false;
    *novi = z;
    t.dodato(1);
    return true;
}

inline void napuni(tabela& t, const std::vector<unos>& parovi) {
    for (const auto& [ime, sifra] : parovi) {
        if (!dodaj(t, napravi_zapis(ime, sifra))) std::abort();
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

// Two reasons a load stopped are the same when their reason and their line are: how the tests
// compare a load with what they expect of it.
inline bool operator==(const prekid& a, const prekid& b) {
    return a.razlog_prekida == b.razlog_prekida && a.red == b.red;
}

// What loading these bytes must give, read plainly: the pairs of tokens as records (each string
// up to its first NUL) until the first token too long for its field, and why it stopped there.
struct ocekivano {
    std::vector<unos> zapisi;
    prekid prekinuto;
};

// The halves of a UTF-16 surrogate pair, by the definition: a first one, D800 to DBFF, then a
// second, DC00 to DFFF.
constexpr bool prva_polovina_po_definiciji(std::uint32_t u) {
    return u >= 0xd800 && u <= 0xdbff;
}
constexpr bool druga_polovina_po_definiciji(std::uint32_t u) {
    return u >= 0xdc00 && u <= 0xdfff;
}

// The UTF-8 of code point c, written out from the definition of the form: 7, 11, 16 or 21 bits
// behind a lead byte that says how many bytes follow, 6 bits in each.
inline std::string utf8_od(std::uint32_t c) {
    std::string s;
    auto bajt = [&s](std::uint32_t b) { s += static_cast<char>(b); };
    if (c < 0x80) {
        bajt(c);
    } else if (c < 0x800) {
        bajt(0xc0 | c >> 6), bajt(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        bajt(0xe0 | c >> 12), bajt(0x80 | (c >> 6 & 0x3f)), bajt(0x80 | (c & 0x3f));
    } else {
        bajt(0xf0 | c >> 18), bajt(0x80 | (c >> 12 & 0x3f)), bajt(0x80 | (c >> 6 & 0x3f));
        bajt(0x80 | (c & 0x3f));
    }
    return s;
}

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
    for (std::size_t i = 0; i < jedinice.size(); ++i) {
        const std::uint32_t u = jedinice[i];
        const bool prva = prva_polovina_po_definiciji(u), druga = druga_polovina_po_definiciji(u);
        const std::uint32_t sledeca = i + 1 < jedinice.size() ? jedinice[i + 1] : 0;
        if (prva && druga_polovina_po_definiciji(sledeca)) {
            s += utf8_od(0x10000 + ((u - 0xd800) << 10) + (sledeca - 0xdc00));
            ++i;
        } else if (prva && otkaz && i + 1 == jedinice.size()) {
            break;
        } else {
            s += utf8_od(prva || druga ? 0xfffd : u);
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
            o.prekinuto = {razlog::predugacko_ime, v[i].red};
            break;
        }
        if (v[i + 1].bajtovi.size() > sizeof(zapis::sifra) - 1) {
            o.prekinuto = {razlog::predugacka_sifra, v[i + 1].red};
            break;
        }
        o.zapisi.emplace_back(niska(v[i].bajtovi), niska(v[i + 1].bajtovi));
    }
    if (otkaz && !o.prekinuto && b.find(static_cast<char>(ctrl_z)) == std::string::npos)
        o.prekinuto = {razlog::citanje, 0};
    return o;
}

// Bytes held in memory as a source: at most `po` of them a read, as a pipe gives what it has, and
// after the first `dobrih` of them a failed read, or else the end. Reading it again once it has
// said so is a fault of its reader, and ends the process.
class bajtovi_u_memoriji final : public izvor {
  public:
    explicit bajtovi_u_memoriji(std::string_view bajtovi, std::size_t po = SIZE_MAX)
        : bajtovi_(bajtovi), po_(po), otkazuje_(false) {}
    // The same bytes, of which a read fails once the first `dobrih` have been read.
    static bajtovi_u_memoriji koji_otkazuju(std::string_view bajtovi, std::size_t dobrih,
                                            std::size_t po = SIZE_MAX) {
        bajtovi_u_memoriji m(bajtovi.substr(0, dobrih), po);
        m.otkazuje_ = true;
        return m;
    }
    // The same bytes as a terminal gives them: no read goes past the end of a line.
    static bajtovi_u_memoriji kao_terminal(std::string_view bajtovi, std::size_t po = SIZE_MAX) {
        bajtovi_u_memoriji m(bajtovi, po);
        m.do_reda_ = true;
        return m;
    }

    std::size_t procitaj(unsigned char* kuda, std::size_t koliko) override {
        proveri(!zavrsen_, "a source read again after it has ended");
        proveri(koliko > 0, "a read with no room");
        std::size_t n = std::min({koliko, po_, bajtovi_.size() - poz_});
        const std::size_t lf = bajtovi_.find('\n', poz_);
        if (do_reda_ && lf != std::string::npos) n = std::min(n, lf + 1 - poz_);
        std::memcpy(kuda, bajtovi_.data() + poz_, n);
        poz_ += n;
        if (n == 0) {
            zavrsen_ = true;
            neuspeh_ = otkazuje_;
        }
        return n;
    }
    bool neuspeh() const override { return neuspeh_; }
    // How many of its bytes have been read.
    std::size_t procitano() const { return poz_; }

  private:
    std::string bajtovi_;
    std::size_t po_;
    bool otkazuje_;
    bool do_reda_ = false;
    std::size_t poz_ = 0;
    bool zavrsen_ = false, neuspeh_ = false;
};

// A destination in memory, which keeps each write that succeeded. Write number `otkazuje`
// (counted from 1; 0 for none) fails and keeps nothing, as a disk that fails for a moment: the
// writes after it would succeed, which shows a writer that goes on after a failure.
struct zapisnik final : odrediste {
    std::size_t otkazuje = 0;
    std::size_t pokusaja = 0;  // writes asked for, the failed one among them
    std::vector<std::string> upisi;
    bool pisi(std::string_view b) override {
        if (++pokusaja == otkazuje) return false;
        upisi.emplace_back(b);
        return true;
    }
    std::string sve() const {
        std::string s;
        for (const std::string& u : upisi)
            s += u;
        return s;
    }
};

// The whole text a source gives, read `po` bytes at a time.
inline std::string sve_iz(izvor& i, std::size_t po = 1 << 16) {
    std::string s;
    std::vector<unsigned char> b(po);
    for (std::size_t n; (n = i.procitaj(b.data(), po)) > 0;)
        s.append(reinterpret_cast<const char*>(b.data()), n);
    return s;
}

// Memory that grants a request of up to `najvise` bytes, and refuses a larger one and the request
// numbered `odbija` (counted from 1; 0 for none). It keeps the size of every request.
struct proba_memorije final : memorija {
    std::size_t najvise = SIZE_MAX;
    std::size_t odbija = 0;
    std::vector<std::size_t> zahtevi;
    bool dozvoli(std::size_t bajtova) override {
        zahtevi.push_back(bajtova);
        return bajtova <= najvise && zahtevi.size() != odbija;
    }
};

// A file of these bytes that a test makes and removes: named at random and taken only if no
// file has that name, so that test processes running side by side never share one.
class privremena_datoteka {
  public:
    explicit privremena_datoteka(std::string_view bajtovi) {
        static std::mt19937_64 gen(
            std::random_device{}() ^
            static_cast<std::uint64_t>(
                std::chrono::steady_clock::now().time_since_epoch().count()));
        const std::filesystem::path mapa = std::filesystem::temp_directory_path();
        for (int proba = 0; proba < 100 && ime_.empty(); ++proba) {
            const std::filesystem::path ime = mapa / ("imenik_" + std::to_string(gen()) + ".tmp");
            if (std::filesystem::exists(ime)) continue;
            if (std::FILE* f = std::fopen(ime.string().c_str(), "wb")) {
                const bool upisano =
                    std::fwrite(bajtovi.data(), 1, bajtovi.size(), f) == bajtovi.size();
                if (std::fclose(f) == 0 && upisano) ime_ = ime;
            }
        }
        if (ime_.empty()) {
            std::perror("temporary file");
            std::abort();
        }
    }
    privremena_datoteka(const privremena_datoteka&) = delete;
    privremena_datoteka& operator=(const privremena_datoteka&) = delete;
    ~privremena_datoteka() { std::filesystem::remove(ime_); }

    const std::filesystem::path& ime() const { return ime_; }

  private:
    std::filesystem::path ime_;
};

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
