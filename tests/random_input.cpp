// Writes a random directory file and a random standard input for comparing two builds of the
// program, the same for the same seed: tokens around the fields' widths over the bytes the format
// gives a meaning to (every whitespace byte, lone CRs and CR LF, NUL, Ctrl-Z, controls, bytes
// above 127), some files hundreds of kilobytes long with a Ctrl-Z deep inside; half of them open
// with one code under several names, which standard input then asks for. Every draw is made in
// a fixed order, so that a seed gives the same input whichever compiler built this.
//   random_input SEED DIRECTORY_FILE STDIN_FILE
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

std::string nasumicno(std::mt19937& gen, std::size_t velicina, bool kraj) {
    const std::string razmaci[] = {" ", "\n", "\r\n", "\r", "\t", "\v", "\f", "  ", "\r\n\r\n"};
    const std::string retki = std::string("\0\x1a\x01\x1f\xff\x80+-", 8);
    std::string s;
    while (s.size() < velicina) {
        s += razmaci[gen() % std::size(razmaci)];
        const std::size_t duzina = gen() % 8 == 0 ? 1 + gen() % 30 : 1 + gen() % 6;
        for (std::size_t i = 0; i < duzina; ++i) {
            const unsigned izbor = gen() % 64;
            s += izbor == 0 && !kraj ? retki[gen() % retki.size()]
                 : izbor < 10        ? static_cast<char>('0' + gen() % 10)
                                     : static_cast<char>('a' + gen() % 26);
        }
    }
    if (kraj) s.insert(gen() % (s.size() + 1), 1, '\x1a');  // a Ctrl-Z anywhere, often deep
    return s;
}

bool upisi(const char* ime, const std::string& s) {
    std::FILE* f = std::fopen(ime, "wb");
    if (!f) return false;
    const bool u_redu = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    return std::fclose(f) == 0 && u_redu;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: random_input SEED DIRECTORY_FILE STDIN_FILE\n", stderr);
        return 2;
    }
    std::mt19937 gen(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
    const bool velik = gen() % 4 == 0;
    const std::size_t velicina = velik ? 150000 + gen() % 150000 : gen() % 2000;
    const bool ctrl_z = gen() % 2 == 0;
    std::string imenik = nasumicno(gen, velicina, ctrl_z);
    std::string ulaz;
    if (gen() % 2 == 0) {
        // One code under several names, asked for: every build must answer with the same one.
        const std::string sifra = "ab" + std::to_string(gen() % 20);
        std::string isti;
        for (unsigned i = 0, n = 2 + gen() % 6; i < n; ++i)
            isti += "ime" + std::to_string(i) + ' ' + sifra + '\n';
        imenik = isti + imenik;
        ulaz = sifra + '\n';
    } else {
        const std::size_t duzina = gen() % 3;
        ulaz = nasumicno(gen, duzina, gen() % 3 == 0);
    }
    return upisi(argv[2], imenik) && upisi(argv[3], ulaz) ? 0 : 1;
}
