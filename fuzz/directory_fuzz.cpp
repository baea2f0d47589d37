// Bytes as a directory file: loads, sorts, lists and looks up every code, checking each step
// against a plain reading of the same bytes; loads them again from a file whose reads fail part
// way and give a few bytes at a time. The same bytes as standard input must give the search code
// a plain reading gives.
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p, std::size_t n) {
    const std::string_view bajtovi(reinterpret_cast<const char*>(p), n);
    const ocekivano o = ucitaj_obicno(bajtovi);
    bajtovi_u_memoriji f(bajtovi);
    tabela t;
    const prekid prekinuto = ucitaj(f, t);
    proveri(prekinuto == o.prekinuto, "why the load stopped");
    proveri(kao_napravljeni(t), "fields zero after their strings");
    std::vector<unos> ucitano = parovi(t);
    proveri(ucitano == o.zapisi, "records equal a plain reading");
    {
        // The same bytes from a file whose reads fail after some of them, as many as the first
        // byte says of every 256, and give as many bytes a read as the second says: the load stops
        // where a plain reading of the good ones says.
        const std::size_t dobrih = n == 0 ? 0 : n * p[0] / 255;
        const std::size_t po = n < 2 ? SIZE_MAX : 1 + p[1] % 64;
        bajtovi_u_memoriji k = bajtovi_u_memoriji::koji_otkazuju(bajtovi, dobrih, po);
        tabela pre_otkaza;
        const ocekivano o2 = ucitaj_obicno(bajtovi.substr(0, dobrih), true);
        proveri(ucitaj(k, pre_otkaza) == o2.prekinuto, "why a load with a failed read stopped");
        proveri(o2.prekinuto || parovi(pre_otkaza) == o2.zapisi, "records before the failed read");
    }
    if (prekinuto) return 0;

    proveri(sortiraj(t), "room for the sort");
    for (std::size_t i = 1; i < t.size(); ++i)
        proveri(poredi(t.begin() + i - 1, t.begin() + i) <= 0, "listing in poredi order");
    std::vector<unos> sortirano = parovi(t);
    std::sort(ucitano.begin(), ucitano.end());
    std::sort(sortirano.begin(), sortirano.end());
    proveri(sortirano == ucitano, "sorting keeps every record");

    zapisnik ispis;
    proveri(ispisi(t, ispis) && ispis.sve() == linije(parovi(t)), "listing");

    for (const zapis& z : t) {  // each code finds the first record that carries it
        const zapis* prvi = std::find_if(
            t.begin(), t.end(), [&](const zapis& y) { return std::strcmp(y.sifra, z.sifra) == 0; });
        proveri(pronadji(t, z.sifra) == prvi, "every code found, the first of its records");
    }

    // The same bytes as standard input's text, a byte a read as a terminal may give them: the
    // first token, if it fits a code.
    const std::vector<token> v = tokeni(tekst_po_pravilu(bajtovi));
    bajtovi_u_memoriji ulaz(bajtovi, 1);
    tekst_izvora tekst(ulaz);
    citac_sifre citac(tekst);
    char sifra[sizeof(zapis::sifra)];
    constexpr std::size_t najvise = sizeof sifra - 1;
    const std::size_t duzina = citac.token(sifra, najvise);
    const std::size_t prava = v.empty() ? 0 : std::min(v[0].bajtovi.size(), najvise + 1);
    proveri(duzina == prava, "search code length");
    if (duzina > 0 && duzina <= najvise)
        proveri(sifra == v[0].bajtovi.substr(0, v[0].bajtovi.find('\0')), "search code");
    proveri(!citac.neuspeh(), "no failure where none was");
    return 0;
}
