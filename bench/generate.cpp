// Writes a directory file of N pairs to standard output, the same for the same N and seed:
// names of 3 to 19 lowercase letters, codes of two letters and one to three digits, a pair a line.
//   generate N [seed]
#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: generate N [seed]\n", stderr);
        return 2;
    }
    const unsigned long long broj = std::strtoull(argv[1], nullptr, 10);
    std::mt19937_64 gen(argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 12);
    auto slovo = [&] { return static_cast<char>('a' + gen() % 26); };
    char linija[32];
    for (unsigned long long i = 0; i < broj; ++i) {
        char* p = linija;
        for (int n = 3 + static_cast<int>(gen() % 17); n > 0; --n)
            *p++ = slovo();
        *p++ = ' ';
        *p++ = slovo();
        *p++ = slovo();
        for (int n = 1 + static_cast<int>(gen() % 3); n > 0; --n)
            *p++ = static_cast<char>('0' + gen() % 10);
        *p++ = '\n';
        if (std::fwrite(linija, 1, p - linija, stdout) != static_cast<std::size_t>(p - linija))
            return 1;
    }
    return std::fclose(stdout) == 0 ? 0 : 1;
}
