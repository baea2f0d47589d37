#include "platform.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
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

// A string of UTF-16 units in a buffer that its writer sized: konzolni_tekst's destination.
struct siroki_niz {
    using value_type = wchar_t;
    wchar_t* p;
    std::size_t n = 0;
    void push_back(wchar_t c) { p[n++] = c; }
    std::size_t size() const { return n; }
    wchar_t operator[](std::size_t i) const { return p[i]; }
};

// Appends the reading of `linija` in the ANSI code page, in which Windows tools save "ANSI" text: a
// unit for each byte at most.
void ansi(std::string_view linija, siroki_niz& kuda) {
    if (linija.empty()) return;
    const int n = static_cast<int>(linija.size());
    kuda.n += static_cast<std::size_t>(
        std::max(MultiByteToWideChar(CP_ACP, 0, linija.data(), n, kuda.p + kuda.n, n), 0));
}
#endif

}  // namespace

#ifdef _WIN32
namespace {

// A block this large or larger lives in a reservation; a smaller one in the heap.
constexpr std::size_t prag_rezervacije = std::size_t{64} << 20;
// Address space left unreserved for the rest of the run (the sort's buffers, the runtime).
constexpr std::size_t ostavi_slobodno = std::size_t{48} << 20;

// The most address space one reservation can take now. Found by trying: what the system holds
// back for its own use but gives to a reservation (as wine does) shows in no map of free space.
std::size_t najveca_rezervacija() {
    constexpr std::size_t zrno = 1 << 16;       // the allocation granularity
    std::size_t da = 0;                         // a reservation of `da` bytes succeeds
    std::size_t ne = static_cast<std::size_t>(  // one of `ne` bytes fails
        std::min<std::uint64_t>(SIZE_MAX, std::uint64_t{1} << 40) / zrno * zrno);
    while (ne - da > zrno) {
        const std::size_t sredina = da + (ne - da) / 2 / zrno * zrno;
        if (void* p = VirtualAlloc(nullptr, sredina, MEM_RESERVE, PAGE_NOACCESS)) {
            VirtualFree(p, 0, MEM_RELEASE);
            da = sredina;
        } else {
            ne = sredina;
        }
    }
    return da;
}

constexpr std::size_t stranice(std::size_t n) {
    constexpr std::size_t stranica = 1 << 16;
    return (n + stranica - 1) / stranica * stranica;
}

}  // namespace

// Moves the block into a reservation of as much address space as is free in one piece, less
// what the run needs beside it, and commits `bajtova` of it.
bool prostor::rezervacija(std::size_t bajtova) {
    const std::size_t koliko = najveca_rezervacija();
    if (koliko < ostavi_slobodno || koliko - ostavi_slobodno < stranice(bajtova)) return false;
    const std::size_t r = koliko - ostavi_slobodno;
    void* novi = VirtualAlloc(nullptr, r, MEM_RESERVE, PAGE_NOACCESS);
    if (!novi) return false;
    if (!VirtualAlloc(novi, stranice(bajtova), MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(novi, 0, MEM_RELEASE);
        return false;
    }
    std::memcpy(novi, p_, std::min(velicina_, bajtova));
    std::free(p_);
    p_ = novi;
    rezervisano_ = r;
    zauzeto_ = stranice(bajtova);
    velicina_ = bajtova;
    return true;
}

std::size_t prostor::bez_selidbe() const {
    return rezervisano_;
}

void prostor::oslobodi() {
    if (rezervisano_ > 0)
        VirtualFree(p_, 0, MEM_RELEASE);
    else
        std::free(p_);
    p_ = nullptr;
    velicina_ = rezervisano_ = zauzeto_ = 0;
}

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova == 0) {
        oslobodi();
        return true;
    }
    if (rezervisano_ > 0 && bajtova <= rezervisano_) {
        const std::size_t treba = stranice(bajtova);
        if (treba > zauzeto_) {
            if (!VirtualAlloc(static_cast<char*>(p_) + zauzeto_, treba - zauzeto_, MEM_COMMIT,
                              PAGE_READWRITE))
                return false;
        } else if (treba < zauzeto_) {
            VirtualFree(static_cast<char*>(p_) + treba, zauzeto_ - treba, MEM_DECOMMIT);
        }
        zauzeto_ = treba;
        velicina_ = bajtova;
        return true;
    }
    if (rezervisano_ > 0) {  // past the reservation: into the heap, by copying
        void* novi = std::malloc(bajtova);
        if (!novi) return false;
        std::memcpy(novi, p_, velicina_);
        VirtualFree(p_, 0, MEM_RELEASE);
        p_ = novi;
        velicina_ = bajtova;
        rezervisano_ = zauzeto_ = 0;
        return true;
    }
    if (bajtova >= prag_rezervacije && rezervacija(bajtova)) return true;
    void* novi = std::realloc(p_, bajtova);
    if (!novi) return false;
    p_ = novi;
    velicina_ = bajtova;
    return true;
}

void prostor::pripremi(std::size_t) {}
#else
namespace {

// The pages of a block this large are asked for ahead of its writer: a smaller one is written
// before it would pay.
constexpr std::size_t najmanji_za_pripremu = std::size_t{4} << 20;
// How far ahead: one call provides this many bytes of pages, far more than one fault does, and
// what lies past the last record when the writing stops weighs little beside the sort's room.
constexpr std::size_t unapred = std::size_t{2} << 20;

}  // namespace

std::size_t prostor::bez_selidbe() const {
    return 0;
}

void prostor::pripremi(std::size_t bajt) {
    if (velicina_ < najmanji_za_pripremu || bajt + unapred / 2 < pripremljeno_ || !priprema_radi_)
        return;
    // Whole pages from the first one not yet asked for up to `unapred` past the writer, within
    // the block. MADV_POPULATE_WRITE leaves a page that is already there as it is.
    const auto strana = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto pocetak = reinterpret_cast<std::uintptr_t>(p_);
    const std::uintptr_t od = (pocetak + pripremljeno_) / strana * strana;
    const std::size_t do_bajta = std::min(velicina_, bajt + unapred);
    const std::uintptr_t do_ = (pocetak + do_bajta) / strana * strana;
    if (do_ <= od) return;
    if (madvise(reinterpret_cast<void*>(od), do_ - od, MADV_POPULATE_WRITE) != 0) {
        priprema_radi_ = false;  // a kernel without the advice: the writer's faults do it
        return;
    }
    pripremljeno_ = do_ - pocetak;
}

void prostor::oslobodi() {
    std::free(p_);
    p_ = nullptr;
    velicina_ = pripremljeno_ = 0;
}

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova == 0) {
        oslobodi();
        return true;
    }
    void* novi = std::realloc(p_, bajtova);
    if (!novi) return false;
    p_ = novi;
    velicina_ = bajtova;
    // The bytes kept have been written (or copied), so their pages are there wherever they are.
    pripremljeno_ = std::min(pripremljeno_, bajtova);
    return true;
}
#endif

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

int ulaz::sa_konzole() {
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

void izlaz::na_konzolu(std::string_view tekst) {
    // A byte gives at most one unit, a line break two (CR LF).
    if (2 * tekst.size() > mesta_) {
        siroko_.reset(new (std::nothrow) wchar_t[2 * tekst.size()]);
        mesta_ = siroko_ ? 2 * tekst.size() : 0;
        if (!siroko_) {
            neuspeh_ = true;
            return;
        }
    }
    siroki_niz s{siroko_.get()};
    konzolni_tekst(tekst, s, ansi);
    // The console takes a bounded write at a time; none parts a line or a character.
    constexpr std::size_t najvise = 8192;
    for (std::size_t od = 0; od < s.size();) {
        const std::size_t n = deo_za_pisanje(s, od, najvise);
        DWORD napisano = 0;
        if (!WriteConsoleW(konzola_, s.p + od, static_cast<DWORD>(n), &napisano, nullptr) ||
            napisano == 0) {
            neuspeh_ = true;
            return;
        }
        od += napisano;
    }
}
#else
ulaz::ulaz() = default;

izlaz::izlaz(std::FILE* f) : f_(f) {}
#endif

int ulaz::sledeci() {
#ifdef _WIN32
    if (konzola_) return sa_konzole();
#endif
    return std::getc(stdin);
}

void izlaz::pisi(std::string_view tekst) {
#ifdef _WIN32
    if (konzola_) return na_konzolu(tekst);
#endif
    std::fwrite(tekst.data(), 1, tekst.size(), f_);
}

bool izlaz::isprazni() {
#ifdef _WIN32
    if (konzola_) return !neuspeh_;
#endif
    return std::fflush(f_) == 0 && !std::ferror(f_);
}
