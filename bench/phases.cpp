// Times each phase of a run on one directory file: loading, sorting, listing (to /dev/null or
// NUL) and one lookup, best of several rounds, and checks that the listing is in code order.
//   phases FILE [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "code_order.hpp"
#include "record_table.hpp"

namespace {

using sat = std::chrono::steady_clock;

double sekunde(sat::time_point od) {
    return std::chrono::duration<double>(sat::now() - od).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: phases FILE [rounds]\n", stderr);
        return 2;
    }
    const int krugova = argc == 3 ? std::atoi(argv[2]) : 3;
#ifdef _WIN32
    std::FILE* nigde = std::fopen("NUL", "w");
#else
    std::FILE* nigde = std::fopen("/dev/null", "w");
#endif
    double najbolje[4] = {1e9, 1e9, 1e9, 1e9};
    for (int k = 0; k < krugova; ++k) {
        std::FILE* f = std::fopen(argv[1], "r");
        if (!f || !nigde) return 1;
        tabela t;
        double vreme[4];
        auto pocetak = sat::now();
        if (ucitaj(f, t)) return 1;
        vreme[0] = sekunde(pocetak);
        pocetak = sat::now();
        sortiraj(t);
        vreme[1] = sekunde(pocetak);
        pocetak = sat::now();
        izlaz u_nigde(nigde);
        ispisi(t, u_nigde);
        u_nigde.isprazni();
        vreme[2] = sekunde(pocetak);
        pocetak = sat::now();
        const zapis* z = pronadji(t, t.empty() ? "" : t.begin()->sifra);
        vreme[3] = sekunde(pocetak);
        for (std::size_t i = 1; i < t.size(); ++i)
            if (poredi(t.begin() + i - 1, t.begin() + i) > 0) return 1;
        if (!t.empty() && !z) return 1;
        for (int i = 0; i < 4; ++i)
            najbolje[i] = vreme[i] < najbolje[i] ? vreme[i] : najbolje[i];
        std::fclose(f);
    }
    std::printf("load %.3f s, sort %.3f s, list %.3f s, lookup %.6f s\n", najbolje[0], najbolje[1],
                najbolje[2], najbolje[3]);
}
