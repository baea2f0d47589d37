// The platform on Windows: the table's memory in a reservation of address space, file names in
// UTF-16, and the console, which is given and read UTF-16; redirected, the standard streams
// carry bytes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "platform.hpp"
#include "text_encoding.hpp"

namespace {

// A block this large or larger lives in a reservation; a smaller one in the heap.
constexpr std::size_t prag_rezervacije = std::size_t{64} << 20;
// Address space left unreserved for the rest of the run (the sort's room, the runtime).
constexpr std::size_t ostavi_slobodno = std::size_t{48} << 20;
constexpr std::size_t zrno = 1 << 16;  // the granularity of reserving and committing

// The most address space one reservation can take now. Found by trying: what the system holds
// back for its own use but gives to a reservation (as wine does) shows in no map of free space.
std::size_t najveca_rezervacija() {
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

constexpr std::size_t zrna(std::size_t n) {
    return (n + zrno - 1) / zrno * zrno;
}

// A reservation of as much address space as is free in one piece, less what the run needs
// beside it, with its first `bajtova` committed; null when there is not that much. Its length
// goes to `rezervisano`.
void* rezervacija(std::size_t bajtova, std::size_t& rezervisano) {
    const std::size_t koliko = najveca_rezervacija();
    if (koliko < ostavi_slobodno || koliko - ostavi_slobodno < zrna(bajtova)) return nullptr;
    void* p = VirtualAlloc(nullptr, koliko - ostavi_slobodno, MEM_RESERVE, PAGE_NOACCESS);
    if (!p) return nullptr;
    if (!VirtualAlloc(p, zrna(bajtova), MEM_COMMIT, PAGE_READWRITE)) {
        VirtualFree(p, 0, MEM_RELEASE);
        return nullptr;
    }
    rezervisano = koliko - ostavi_slobodno;
    return p;
}

// The console behind f, or null when f goes to a file, a pipe or a device.
void* konzola(std::FILE* f) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)));
    DWORD rezim;
    return h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &rezim) ? h : nullptr;
}

// A string of UTF-16 units in a buffer its writer sized with jedinica_za_konzolu:
// konzolni_tekst's destination.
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

}  // namespace

void prostor::pripremi(std::size_t) {}

void prostor::oslobodi() {
    if (rezervisano_ > 0)
        VirtualFree(p_, 0, MEM_RELEASE);
    else
        std::free(p_);
    p_ = nullptr;
    velicina_ = rezervisano_ = spremno_ = 0;
}

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova == 0) {
        oslobodi();
        return true;
    }
    if (rezervisano_ > 0 && bajtova <= rezervisano_) {  // within the reservation: commit
        const std::size_t treba = zrna(bajtova);
        if (treba > spremno_) {
            if (!VirtualAlloc(static_cast<char*>(p_) + spremno_, treba - spremno_, MEM_COMMIT,
                              PAGE_READWRITE))
                return false;
        } else if (treba < spremno_) {
            VirtualFree(static_cast<char*>(p_) + treba, spremno_ - treba, MEM_DECOMMIT);
        }
        spremno_ = treba;
        velicina_ = bajtova;
        return true;
    }
    // Into a reservation, or past one into the heap: the block moves there by a copy.
    auto preseli = [&](void* novi, std::size_t rezervisano) {
        std::memcpy(novi, p_, std::min(velicina_, bajtova));
        oslobodi();
        p_ = novi;
        velicina_ = bajtova;
        rezervisano_ = rezervisano;
        spremno_ = rezervisano > 0 ? zrna(bajtova) : 0;
        return true;
    };
    if (rezervisano_ > 0) {
        void* novi = std::malloc(bajtova);
        return novi && preseli(novi, 0);
    }
    std::size_t rezervisano = 0;
    if (bajtova >= prag_rezervacije)
        if (void* novi = rezervacija(bajtova, rezervisano)) return preseli(novi, rezervisano);
    void* novi = std::realloc(p_, bajtova);
    if (!novi) return false;
    p_ = novi;
    velicina_ = bajtova;
    return true;
}

datoteka otvori(const wchar_t* putanja) {
    return datoteka(_wfopen(putanja, L"rb"));
}

// A narrow name is taken as UTF-8, and opened as its wide form: one way to open a file here.
datoteka otvori(const char* putanja) {
    wchar_t sirok[MAX_PATH];
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, putanja, -1, sirok,
                            static_cast<int>(std::size(sirok))) == 0)
        return {};
    return otvori(sirok);
}

ulaz::ulaz() : konzola_(konzola(stdin)) {
    if (!konzola_) _setmode(_fileno(stdin), _O_BINARY);
}

int ulaz::sledeci() {
    return konzola_ ? sa_konzole() : std::getc(stdin);
}

int ulaz::sa_konzole() {
    while (poz_ == procitano_) {
        if (zavrsen_) return EOF;
        // One read takes at most the rest of a line; what the user typed comes in UTF-16.
        wchar_t jedinice[jedinica_citanja];
        DWORD n = 0;
        poz_ = procitano_ = 0;
        if (!ReadConsoleW(konzola_, jedinice, static_cast<DWORD>(std::size(jedinice)), &n,
                          nullptr) ||
            n == 0) {
            zavrsen_ = true;
            procitano_ = dekoder_.zavrsi(bajtovi_.data());
            continue;
        }
        kraj_linije_ = jedinice[n - 1] == L'\n';
        for (DWORD i = 0; i < n; ++i)
            procitano_ += dekoder_.dodaj(static_cast<std::uint16_t>(jedinice[i]),
                                         bajtovi_.data() + procitano_);
    }
    return bajtovi_[poz_++];
}

void ulaz::do_kraja_linije() {
    while (konzola_ && !zavrsen_ && !kraj_linije_) {
        poz_ = procitano_;  // what is left of this read belongs to the line too
        sa_konzole();
    }
}

std::size_t ulaz::u_kodnoj_strani(std::string_view tekst, char* kuda, std::size_t najvise) const {
    if (!konzola_ || tekst.empty()) return 0;
    wchar_t jedinice[64];
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, tekst.data(),
                                      static_cast<int>(tekst.size()), jedinice,
                                      static_cast<int>(std::size(jedinice)));
    if (n <= 0) return 0;
    BOOL zamenjeno = FALSE;
    const int m = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, jedinice, n, kuda,
                                      static_cast<int>(najvise), nullptr, &zamenjeno);
    if (m <= 0 || zamenjeno) return 0;
    kuda[m] = '\0';
    return static_cast<std::size_t>(m);
}

izlaz::izlaz(std::FILE* f) : f_(f), konzola_(konzola(f)) {}

void izlaz::pisi(std::string_view tekst) {
    if (konzola_) return na_konzolu(tekst);
    std::fwrite(tekst.data(), 1, tekst.size(), f_);
}

bool izlaz::isprazni() {
    if (konzola_) return !neuspeh_;
    return std::fflush(f_) == 0 && !std::ferror(f_);
}

void izlaz::na_konzolu(std::string_view tekst) {
    const std::size_t treba = jedinica_za_konzolu(tekst);
    if (treba > jedinica_) {
        siroko_.reset(new (std::nothrow) wchar_t[treba]);
        jedinica_ = siroko_ ? treba : 0;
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
