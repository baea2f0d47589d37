// Small helpers shared by the unit tests and the fuzzers: tables from lists, files from bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record_table.hpp"
#include "token_reader.hpp"

using par = std::pair<std::string, std::string>;  // (ime, sifra)

inline void napuni(tabela& t, const std::vector<par>& parovi) {
    for (const auto& [ime, sifra] : parovi) {
        if (!t.dodaj(napravi_zapis(ime, sifra))) std::abort();
    }
}

inline std::vector<par> parovi(const tabela& t) {
    std::vector<par> v;
    for (const zapis& z : t)
        v.emplace_back(z.ime, z.sifra);
    return v;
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
    auto kraj = [&] { return i == b.size() || static_cast<unsigned char>(b[i]) == kraj_unosa; };
    while (!kraj()) {
        if (razmak(static_cast<unsigned char>(b[i]))) {
            red += b[i++] == '\n';
            continue;
        }
        token t{"", red};
        while (!kraj() && !razmak(static_cast<unsigned char>(b[i])))
            t.bajtovi += b[i++];
        v.push_back(t);
    }
    return v;
}

// What loading these bytes must give, read plainly: the pairs of tokens as records (each string
// up to its first NUL) until the first token too long for its field, and why it stopped there.
struct ocekivano {
    std::vector<par> zapisi;
    prekid zasto;
};

inline ocekivano ucitaj_obicno(std::string_view b) {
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
    return o;
}

struct zatvarac {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using plik = std::unique_ptr<std::FILE, zatvarac>;

// A temporary file holding exactly these bytes, positioned at its start.
inline plik datoteka_sa(std::string_view bajtovi) {
    // tmpfile has been seen to fail now and then under wine with tests running side by side;
    // it is tried again, and a lasting failure is reported before the test stops.
    plik f;
    for (int pokusaj = 0; !f && pokusaj < 100; ++pokusaj)
        f.reset(std::tmpfile());
    if (!f) {
        std::perror("tmpfile");
        std::abort();
    }
    std::fwrite(bajtovi.data(), 1, bajtovi.size(), f.get());
    std::rewind(f.get());
    return f;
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
