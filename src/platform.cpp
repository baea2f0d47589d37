// What every platform shares: the directory file, the allowance of memory, and standard output's
// account of the line it is on.
#include "platform.hpp"

#include <cerrno>

datoteka::datoteka(std::FILE* f) : f_(f) {
    if (!f_) return;
    // A directory's first read fails with EISDIR where opening it succeeds; any other failure of
    // that read is left to loading, which meets it again and says so. A byte it gets is put back.
    errno = 0;
    const int c = std::getc(f_);
    if (c == EOF && std::ferror(f_) && errno == EISDIR) {
        std::fclose(f_);
        f_ = nullptr;
        return;
    }
    if (c != EOF) std::ungetc(c, f_);
    std::clearerr(f_);
}

std::size_t datoteka::procitaj(unsigned char* kuda, std::size_t koliko) {
    // fread gives fewer bytes than asked only at the end of the file or at a failure.
    const std::size_t n = std::fread(kuda, 1, koliko, f_);
    if (n == 0) neuspeh_ = std::ferror(f_) != 0;
    return n;
}

int datoteka::zatvori() {
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r == 0 ? 0 : -1;
}

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova != 0 && memorija_ && !memorija_->dozvoli(bajtova)) return false;
    return promeni_u_sistemu(bajtova);
}

bool standardni_izlaz::pisi(std::string_view bajtovi) {
    if (bajtovi.empty()) return true;
    const std::size_t n = posalji(bajtovi);
    if (n > 0) na_pocetku_linije_ = bajtovi[n - 1] == '\n';
    return n == bajtovi.size();
}
