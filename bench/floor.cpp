// The floor under a run of the program on a directory file: what no program that loads, keeps and
// lists these records can skip. It reads the file as the program does, writes as many bytes as
// the listing has (the file's own, for a file of one pair a line; on Windows with each line break
// as CR LF, as the program's listing has them), and touches a block of memory the size of the
// table (a record a line) as malloc gives it.
//   bench_floor FILE >LISTING
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "record.hpp"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: bench_floor FILE\n", stderr);
        return 2;
    }
#ifdef _WIN32
    // The CRs are put in here, and the bytes go out as they are: the runtime's text mode would do
    // the same a byte at a time, which under wine takes longer than the program's whole listing.
    _setmode(_fileno(stdout), _O_BINARY);
    constexpr bool cr_lf = true;
#else
    constexpr bool cr_lf = false;
#endif
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) return 1;
    std::vector<char> bafer(1 << 16), izlaz(cr_lf ? 2 * bafer.size() : 0);
    std::size_t zapisa = 0;
    for (std::size_t n; (n = std::fread(bafer.data(), 1, bafer.size(), f)) > 0;) {
        const char* bajtovi = bafer.data();
        std::size_t m = n;
        if constexpr (cr_lf) {
            m = 0;
            for (std::size_t i = 0; i < n; ++i) {
                if (bafer[i] == '\n') izlaz[m++] = '\r';
                izlaz[m++] = bafer[i];
            }
            bajtovi = izlaz.data();
        }
        for (std::size_t i = 0; i < n; ++i)
            zapisa += bafer[i] == '\n';
        if (std::fwrite(bajtovi, 1, m, stdout) != m) return 1;
    }
    std::fclose(f);
    const std::size_t velicina = zapisa * sizeof(zapis);
    char* tabela = static_cast<char*>(std::malloc(velicina ? velicina : 1));
    if (!tabela) return 1;
    std::memset(tabela, 1, velicina);
    const int trag = velicina ? tabela[velicina / 2] : 1;  // the block is used
    std::free(tabela);
    return std::fflush(stdout) == 0 && trag == 1 ? 0 : 1;
}
