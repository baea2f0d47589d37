#include "platform.hpp"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// Takes an opened file, or refuses a directory. Some systems open a directory for reading, and
// only its first read fails, saying what it is: that read is made here, and a byte it gets is put
// back. Any other failure of that read is left to loading, which stops at it.
datoteka primi(std::FILE* f) {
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

#ifdef _WIN32
// The console behind f, or null when f goes to a file, a pipe or a device.
void* konzola(std::FILE* f) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    DWORD rezim;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &rezim) ? h : nullptr;
}

// Appends the reading of `red` in the ANSI code page, in which Windows tools save "ANSI" text.
void ansi(std::string_view red, std::wstring& kuda) {
    if (red.empty()) return;
    const int n = static_cast<int>(red.size());
    const int m = MultiByteToWideChar(CP_ACP, 0, red.data(), n, nullptr, 0);
    if (m <= 0) return;
    const std::size_t od = kuda.size();
    kuda.resize(od + static_cast<std::size_t>(m));
    MultiByteToWideChar(CP_ACP, 0, red.data(), n, kuda.data() + od, m);
}
#endif

}  // namespace

int datoteka::zatvori() {
    const int r = std::fclose(f_);
    f_ = nullptr;
    return r == 0 ? 0 : -1;
}

datoteka otvori(const char* putanja) {
    return primi(std::fopen(putanja, "rb"));
}

#ifdef _WIN32
datoteka otvori(const wchar_t* putanja) {
    return primi(_wfopen(putanja, L"rb"));
}

ulaz::ulaz() : konzola_(konzola(stdin)) {
    if (!konzola_) _setmode(_fileno(stdin), _O_BINARY);
}

int ulaz::sledeci() {
    if (!konzola_) return std::getc(stdin);
    while (poz_ == kraj_) {
        if (zavrsen_) return EOF;
        // One read takes at most a line; what the user typed comes in UTF-16.
        wchar_t procitano[128];
        DWORD n = 0;
        poz_ = kraj_ = 0;
        if (!ReadConsoleW(konzola_, procitano, 128, &n, nullptr) || n == 0) {
            zavrsen_ = true;
            kraj_ = dekoder_.zavrsi(bajtovi_.data());
            continue;
        }
        for (DWORD i = 0; i < n; ++i)
            kraj_ +=
                dekoder_.dodaj(static_cast<std::uint16_t>(procitano[i]), bajtovi_.data() + kraj_);
    }
    return bajtovi_[poz_++];
}

izlaz::izlaz(std::FILE* f) : f_(f), konzola_(konzola(f)) {}

void izlaz::pisi(std::string_view tekst) {
    if (!konzola_) {
        std::fwrite(tekst.data(), 1, tekst.size(), f_);
        return;
    }
    siroko_.clear();
    konzolni_tekst(tekst, siroko_, ansi);
    // The console takes a bounded write at a time; none parts a line or a character.
    constexpr std::size_t najvise = 8192;
    for (std::size_t od = 0; od < siroko_.size();) {
        const std::size_t n = deo_za_pisanje(siroko_, od, najvise);
        DWORD napisano = 0;
        if (!WriteConsoleW(konzola_, siroko_.data() + od, static_cast<DWORD>(n), &napisano,
                           nullptr) ||
            napisano == 0) {
            neuspeh_ = true;
            return;
        }
        od += napisano;
    }
}

bool izlaz::isprazni() {
    if (konzola_) return !neuspeh_;
    return std::fflush(f_) == 0 && !std::ferror(f_);
}
#else
ulaz::ulaz() = default;

int ulaz::sledeci() {
    return std::getc(stdin);
}

izlaz::izlaz(std::FILE* f) : f_(f) {}

void izlaz::pisi(std::string_view tekst) {
    std::fwrite(tekst.data(), 1, tekst.size(), f_);
}

bool izlaz::isprazni() {
    return std::fflush(f_) == 0 && !std::ferror(f_);
}
#endif
