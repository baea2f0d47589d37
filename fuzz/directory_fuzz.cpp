// Bytes as a directory file: loads, sorts, lists and looks up every code, checking each step
// against a plain reading of the same bytes. The same bytes as standard input must give the
// search code a plain reading gives.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "code_order.hpp"
#include "helpers.hpp"
#include "record_table.hpp"

namespace {

void proveri(bool uslov, const char* sta) {
    if (!uslov) {
        std::fprintf(stderr, "check failed: %s\n", sta);
        std::abort();
    }
}

bool razmak(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

struct rec {
    std::string bajtovi;
    std::uint64_t red;
};

// The tokens as the format defines them: runs of non-whitespace, up to a Ctrl-Z byte.
std::vector<rec> reci(const std::uint8_t* p, std::size_t n) {
    std::vector<rec> v;
    std::uint64_t red = 1;
    std::size_t i = 0;
    while (i < n && p[i] != 26) {
        if (razmak(p[i])) {
            red += p[i++] == '\n';
            continue;
        }
        rec r{"", red};
        while (i < n && !razmak(p[i]) && p[i] != 26)
            r.bajtovi += static_cast<char>(p[i++]);
        v.push_back(r);
    }
    return v;
}

// The stored string of a token: up to its first NUL.
std::string niska(const std::string& s) {
    return s.substr(0, s.find('\0'));
}

// The records of a plain reading, and its message: those before an over-long token, and why.
struct ocekivano {
    std::vector<par> zapisi;
    std::string poruka;
};

ocekivano procitaj_obicno(const std::vector<rec>& v) {
    ocekivano o;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        if (v[i].bajtovi.size() > 19) {
            o.poruka = "predugacko ime (red " + std::to_string(v[i].red) + ")";
            break;
        }
        if (v[i + 1].bajtovi.size() > 5) {
            o.poruka = "predugacka sifra (red " + std::to_string(v[i + 1].red) + ")";
            break;
        }
        o.zapisi.emplace_back(niska(v[i].bajtovi), niska(v[i + 1].bajtovi));
    }
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p, std::size_t n) {
    const std::vector<rec> v = reci(p, n);
    const ocekivano o = procitaj_obicno(v);
    const std::string_view bajtovi(reinterpret_cast<const char*>(p), n);
    plik f = datoteka_sa(bajtovi);
    tabela t;
    const poruka poruka = ucitaj(f.get(), t);
    proveri(o.poruka == poruka.tekst, "message");
    for (const zapis& z : t) {
        proveri(std::memchr(z.ime, 0, sizeof z.ime) && std::memchr(z.sifra, 0, sizeof z.sifra),
                "fields terminated");
    }
    std::vector<par> ucitano = parovi(t);
    proveri(ucitano == o.zapisi, "records equal a plain reading");
    if (poruka) return 0;

    sortiraj(t);
    for (std::size_t i = 1; i < t.size(); ++i)
        proveri(poredi(t.begin() + i - 1, t.begin() + i) <= 0, "listing in poredi order");
    std::vector<par> sortirano = parovi(t);
    std::sort(ucitano.begin(), ucitano.end());
    std::sort(sortirano.begin(), sortirano.end());
    proveri(sortirano == ucitano, "sorting keeps every record");

    std::string spisak;
    for (const zapis& z : t)
        spisak += std::string(z.ime) + ' ' + z.sifra + '\n';
    plik izlaz(std::tmpfile());
    ispisi(t, izlaz.get());
    proveri(sadrzaj(izlaz.get()) == spisak, "listing");

    for (const zapis& z : t) {
        const zapis* nadjen = pronadji(t, z.sifra);
        proveri(nadjen && std::strcmp(nadjen->sifra, z.sifra) == 0, "every code found");
    }

    // The same bytes as standard input: the first token, if it fits a code.
    std::rewind(f.get());
    char sifra[6];
    const std::size_t duzina = procitaj_rec(f.get(), sifra, 5);
    const std::size_t prava = v.empty() ? 0 : std::min<std::size_t>(v[0].bajtovi.size(), 6);
    proveri(duzina == prava, "search code length");
    if (duzina > 0 && duzina <= 5) proveri(sifra == niska(v[0].bajtovi), "search code");
    return 0;
}
