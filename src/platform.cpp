// What every platform shares: the input file.
#include "platform.hpp"

#include <cerrno>

datoteka::datoteka(std::FILE* f) : f_(f) {
    if (!f_) return;
    errno = 0;
    const int c = std::getc(f_);
    if (c == EOF && std::ferror(f_) && errno == EISDIR) {
        std::fclose(f_);
        f_ = nullptr;
        return;
    }
    // Any other failure of that read is left to loading, which meets it again and says so.
    if (c != EOF) std::ungetc(c, f_);
}

int datoteka::zatvori() {
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r == 0 ? 0 : -1;
}
