#include "input_file.hpp"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Takes an opened file, or refuses a directory. Some systems open a directory for reading, and
// only its first read fails, saying what it is: that read is made here, and a byte it gets is put
// back.
datoteka proveri(std::FILE* f) {
    if (!f) return {};
    errno = 0;
    const int c = std::getc(f);
    if (c == EOF && std::ferror(f) && errno == EISDIR) {
        std::fclose(f);
        return {};
    }
    if (c != EOF) std::ungetc(c, f);
    return datoteka(f);
}

}  // namespace

int datoteka::zatvori() {
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r == 0 ? 0 : -1;
}

datoteka otvori(const char* putanja) {
    return proveri(std::fopen(putanja, "rb"));
}

#ifdef _WIN32
datoteka otvori(const wchar_t* putanja) {
    return proveri(_wfopen(putanja, L"rb"));
}
#endif

std::FILE* standardni_ulaz() {
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    return stdin;
}
