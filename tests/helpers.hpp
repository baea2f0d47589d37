// Small helpers shared by the unit tests: records from strings, tables from lists, files from
// bytes.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "record_table.hpp"

using par = std::pair<std::string, std::string>;  // (ime, sifra)

// A record with the given name and code, zero-filled past each string as loading leaves it.
inline zapis napravi(std::string_view ime, std::string_view sifra) {
    zapis z{};
    std::memcpy(z.ime, ime.data(), std::min(ime.size(), sizeof z.ime - 1));
    std::memcpy(z.sifra, sifra.data(), std::min(sifra.size(), sizeof z.sifra - 1));
    return z;
}

inline void napuni(tabela& t, const std::vector<par>& parovi) {
    for (const auto& [ime, sifra] : parovi) {
        if (!t.dodaj(napravi(ime, sifra))) std::abort();
    }
}

inline std::vector<par> parovi(const tabela& t) {
    std::vector<par> v;
    for (const zapis& z : t)
        v.emplace_back(z.ime, z.sifra);
    return v;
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
