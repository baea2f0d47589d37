// Times each phase of a run on one directory file: loading, sorting, listing and one lookup, best
// of several rounds, and checks that the listing is in code order. The listing goes to standard
// output as the program's does (on Windows, with its line breaks as CR LF), and the figures to
// standard error: the time of one copy of the table too, and the sort's time in such copies. Past
// the memory's ceiling it says how many records the table held when memory ran out (status 3).
//   bench_phases FILE [rounds] >LISTING
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "code_order.hpp"
#include "record_table.hpp"

namespace {

using sat = std::chrono::steady_clock;

double sekunde(sat::time_point od) {
    return std::chrono::duration<double>(sat::now() - od).count();
}

// Seconds one copy of the table's bytes takes, into memory already touched: the unit in which
// the sort's time is given.
double kopija(const tabela& t) {
    const std::size_t n = t.size() * sizeof(zapis);
    if (n == 0) return 0;
    std::unique_ptr<char[]> u(new char[n]);
    std::memset(u.get(), 1, n);
    double najbolje = 1e9;
    for (int k = 0; k < 3; ++k) {
        const auto pocetak = sat::now();
        std::memcpy(u.get(), t.begin(), n);
        najbolje = std::min(najbolje, sekunde(pocetak));
    }
    volatile char trag = u[n / 2];  // the copy is used
    (void)trag;
    return najbolje;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: bench_phases FILE [rounds]\n", stderr);
        return 2;
    }
    const int krugova = argc == 3 ? std::atoi(argv[2]) : 3;
    standardni_izlaz izlaz;
    double najbolje[4] = {1e9, 1e9, 1e9, 1e9}, jedna_kopija = 0;
    for (int k = 0; k < krugova; ++k) {
        datoteka f = otvori(std::filesystem::path(argv[1]).c_str());
        if (!f) return 1;
        tabela t;
        double vreme[4];
        auto pocetak = sat::now();
        if (const prekid p = ucitaj(f, t)) {
            // Past the ceiling: how many records the table held when memory ran out.
            if (p.razlog_prekida != razlog::nema_memorije) return 1;
            std::fprintf(stderr, "memory ran out after %.0f records (%.0f MiB)\n", double(t.size()),
                         double(t.size() * sizeof(zapis)) / (1 << 20));
            return 3;
        }
        vreme[0] = sekunde(pocetak);
        pocetak = sat::now();
        if (!sortiraj(t)) return 1;
        vreme[1] = sekunde(pocetak);
        pocetak = sat::now();
        if (!ispisi(t, izlaz)) return 1;
        vreme[2] = sekunde(pocetak);
        pocetak = sat::now();
        const zapis* z = pronadji(t, t.empty() ? "" : t.begin()->sifra);
        vreme[3] = sekunde(pocetak);
        for (std::size_t i = 1; i < t.size(); ++i)
            if (poredi(t.begin() + i - 1, t.begin() + i) > 0) return 1;
        if (!t.empty() && !z) return 1;
        for (int i = 0; i < 4; ++i)
            najbolje[i] = std::min(vreme[i], najbolje[i]);
        if (k == 0) jedna_kopija = kopija(t);
    }
    std::fprintf(stderr, "load %.3f s, sort %.3f s, list %.3f s, lookup %.6f s\n", najbolje[0],
                 najbolje[1], najbolje[2], najbolje[3]);
    if (jedna_kopija > 0)
        std::fprintf(stderr, "one copy of the table %.3f s: the sort takes %.1f copies\n",
                     jedna_kopija, najbolje[1] / jedna_kopija);
}
