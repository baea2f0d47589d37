// The platform on Windows: a large table's memory in a reservation of address space, file names
// in UTF-16, and the standard handles used directly: the console given and read in UTF-16,
// redirected streams as bytes with CR LF line breaks on output.
#include <windows.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>

#include "platform.hpp"
#include "text_encoding.hpp"
#include "wide_scans.hpp"

namespace {

// A block that grows to this size or past it moves into a reservation of as much address space
// as the process has in one piece, less `ostavi_slobodno`, committed as it grows, so that growing
// never needs the old and the new block at once, nor a copy; past the reservation it is a heap
// block again. The heap's own growth of a large block (a new block, a copy, fresh pages each
// time) costs several times the commit of pages in place.
constexpr std::size_t prag_rezervacije = std::size_t{1} << 20;
// Address space left unreserved for the rest of the run (the sort's room, the runtime).
constexpr std::size_t ostavi_slobodno = std::size_t{48} << 20;
constexpr std::size_t zrno = 1 << 16;  // the granularity of reserving and committing

// The most address space one reservation can take now. Found by trying: what the system holds
// back for its own use but gives to a reservation (as wine does) shows in no map of free space.
std::size_t najveca_rezervacija(sistem& s) {
    std::size_t da = 0;                         // a reservation of `da` bytes succeeds
    std::size_t ne = static_cast<std::size_t>(  // one of `ne` bytes fails
        std::min<std::uint64_t>(SIZE_MAX, std::uint64_t{1} << 40) / zrno * zrno);
    while (ne - da > zrno) {
        const std::size_t sredina = da + (ne - da) / 2 / zrno * zrno;
        if (void* p = s.VirtualAlloc(nullptr, sredina, MEM_RESERVE, PAGE_NOACCESS)) {
            s.VirtualFree(p, 0, MEM_RELEASE);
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
void* rezervacija(sistem& s, std::size_t bajtova, std::size_t& rezervisano) {
    const std::size_t koliko = najveca_rezervacija(s);
    if (koliko < ostavi_slobodno || koliko - ostavi_slobodno < zrna(bajtova)) return nullptr;
    void* p = s.VirtualAlloc(nullptr, koliko - ostavi_slobodno, MEM_RESERVE, PAGE_NOACCESS);
    if (!p) return nullptr;
    if (!s.VirtualAlloc(p, zrna(bajtova), MEM_COMMIT, PAGE_READWRITE)) {
        s.VirtualFree(p, 0, MEM_RELEASE);
        return nullptr;
    }
    rezervisano = koliko - ostavi_slobodno;
    return p;
}

// The standard handle `koji`, or null when there is none (the stream is closed).
void* standardna(sistem& s, DWORD koji) {
    HANDLE h = s.GetStdHandle(koji);
    return h == INVALID_HANDLE_VALUE ? nullptr : h;
}

bool je_konzola(sistem& s, void* h) {
    DWORD rezim;
    return h && s.GetConsoleMode(h, &rezim);
}

// One ReadFile of handle h: the bytes it gave, or 0 once it has given its end or failed, which
// `zavrsen` and `neuspeh` then say for good. Once ended, the handle is not read again. A pipe whose
// writer has closed it has ended; it has not failed.
std::size_t procitaj_ruckom(sistem& s, void* h, unsigned char* kuda, std::size_t koliko,
                            bool& zavrsen, bool& neuspeh) {
    if (zavrsen) return 0;
    DWORD n = 0;
    const DWORD najvise = static_cast<DWORD>(std::min<std::size_t>(koliko, 1u << 30));
    if (!s.ReadFile(h, kuda, najvise, &n)) {
        const DWORD zasto = s.GetLastError();
        neuspeh = zasto != ERROR_BROKEN_PIPE && zasto != ERROR_HANDLE_EOF;
        n = 0;
    }
    zavrsen = n == 0;
    return n;
}

class windows_sistem final : public sistem {};

// A string of UTF-16 units in a buffer its writer sized with jedinica_za_konzolu:
// konzolni_tekst's destination.
struct siroki_niz {
    using value_type = wchar_t;
    wchar_t* p;
    std::size_t n = 0;
    void push_back(wchar_t c) { p[n++] = c; }
    std::size_t size() const { return n; }
    wchar_t operator[](std::size_t i) const { return p[i]; }
    wchar_t& operator[](std::size_t i) { return p[i]; }
};

// Appends the reading of `linija` in the ANSI code page, in which Windows tools save "ANSI" text: a
// unit for each byte at most.
void ansi(sistem& s, std::string_view linija, siroki_niz& kuda) {
    if (linija.empty()) return;
    const int n = static_cast<int>(linija.size());
    kuda.n += static_cast<std::size_t>(
        std::max(s.MultiByteToWideChar(CP_ACP, 0, linija.data(), n, kuda.p + kuda.n, n), 0));
}

// How many bytes of `bajtovi` the first `jedinica` units of their console text show: the lines
// whose text went out whole, and one byte more when part of the next one did too.
std::size_t bajtova_u_jedinicama(std::string_view bajtovi, const siroki_niz& s,
                                 std::size_t jedinica) {
    const auto prelomi = std::count(s.p, s.p + jedinica, L'\n');
    std::size_t b = 0;
    for (auto l = prelomi; l > 0; --l)
        b = bajtovi.find('\n', b) + 1;
    const bool deo_linije = jedinica > 0 && s.p[jedinica - 1] != L'\n';
    return std::min(b + deo_linije, bajtovi.size());
}

// standardni_izlaz::posalji at the console: the lines of `bajtovi` as the console shows them
// (konzolni_tekst), in writes that part no line or character; how many of the bytes went out.
std::size_t na_konzolu(sistem& sis, stanje_izlaza& stanje, std::string_view bajtovi) {
    const std::size_t treba = jedinica_za_konzolu(bajtovi);
    if (treba > stanje.jedinica) {
        stanje.siroko.reset(new (std::nothrow) wchar_t[treba]);
        stanje.jedinica = stanje.siroko ? treba : 0;
        if (!stanje.siroko) return 0;
    }
    siroki_niz s{stanje.siroko.get()};
    konzolni_tekst(
        bajtovi, s, [&sis](std::string_view linija, siroki_niz& kuda) { ansi(sis, linija, kuda); },
        stanje.prikaz);
    // The console takes a bounded write at a time; none parts a line or a character.
    constexpr std::size_t najvise = 8192;
    for (std::size_t od = 0; od < s.size();) {
        const std::size_t n = deo_za_pisanje(s, od, najvise);
        DWORD napisano = 0;
        if (!sis.WriteConsoleW(stanje.rucka, s.p + od, static_cast<DWORD>(n), &napisano) ||
            napisano == 0)
            return bajtova_u_jedinicama(bajtovi, s, od + napisano);
        od += napisano;
    }
    return bajtovi.size();
}

}  // namespace

HANDLE sistem::CreateFileW(const wchar_t* ime, DWORD pristup, DWORD deljenje, DWORD nacin,
                           DWORD atributi) {
    return ::CreateFileW(ime, pristup, deljenje, nullptr, nacin, atributi, nullptr);
}
HANDLE sistem::GetStdHandle(DWORD koji) {
    return ::GetStdHandle(koji);
}
BOOL sistem::ReadFile(HANDLE h, void* kuda, DWORD koliko, DWORD* procitano) {
    return ::ReadFile(h, kuda, koliko, procitano, nullptr);
}
BOOL sistem::WriteFile(HANDLE h, const void* sta, DWORD koliko, DWORD* napisano) {
    return ::WriteFile(h, sta, koliko, napisano, nullptr);
}
BOOL sistem::CloseHandle(HANDLE h) {
    return ::CloseHandle(h);
}
BOOL sistem::GetConsoleMode(HANDLE h, DWORD* rezim) {
    return ::GetConsoleMode(h, rezim);
}
BOOL sistem::ReadConsoleW(HANDLE h, wchar_t* kuda, DWORD koliko, DWORD* procitano) {
    return ::ReadConsoleW(h, kuda, koliko, procitano, nullptr);
}
BOOL sistem::WriteConsoleW(HANDLE h, const wchar_t* sta, DWORD koliko, DWORD* napisano) {
    return ::WriteConsoleW(h, sta, koliko, napisano, nullptr);
}
DWORD sistem::GetLastError() {
    return ::GetLastError();
}
int sistem::MultiByteToWideChar(UINT strana, DWORD opcije, const char* sta, int koliko,
                                wchar_t* kuda, int najvise) {
    return ::MultiByteToWideChar(strana, opcije, sta, koliko, kuda, najvise);
}
int sistem::WideCharToMultiByte(UINT strana, DWORD opcije, const wchar_t* sta, int koliko,
                                char* kuda, int najvise, const char* zamena, BOOL* zamenjeno) {
    return ::WideCharToMultiByte(strana, opcije, sta, koliko, kuda, najvise, zamena, zamenjeno);
}
void* sistem::VirtualAlloc(void* adresa, std::size_t koliko, DWORD vrsta, DWORD zastita) {
    return ::VirtualAlloc(adresa, koliko, vrsta, zastita);
}
BOOL sistem::VirtualFree(void* adresa, std::size_t koliko, DWORD vrsta) {
    return ::VirtualFree(adresa, koliko, vrsta);
}

sistem& pravi_sistem() {
    static windows_sistem s;
    return s;
}

void prostor::pripremi(std::size_t) {}

void prostor::oslobodi() {
    if (rezervisano_ > 0)
        sistem_->VirtualFree(p_, 0, MEM_RELEASE);
    else
        std::free(p_);
    p_ = nullptr;
    velicina_ = rezervisano_ = spremno_ = 0;
}

bool prostor::promeni_u_sistemu(std::size_t bajtova) {
    if (bajtova == 0) {
        oslobodi();
        return true;
    }
    if (rezervisano_ > 0 && bajtova <= rezervisano_) {  // within the reservation: commit
        const std::size_t treba = zrna(bajtova);
        if (treba > spremno_) {
            if (!sistem_->VirtualAlloc(static_cast<char*>(p_) + spremno_, treba - spremno_,
                                       MEM_COMMIT, PAGE_READWRITE))
                return false;
        } else if (treba < spremno_) {
            sistem_->VirtualFree(static_cast<char*>(p_) + treba, spremno_ - treba, MEM_DECOMMIT);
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
    if (p_ && bajtova >= prag_rezervacije)
        if (void* novi = rezervacija(*sistem_, bajtova, rezervisano))
            return preseli(novi, rezervisano);
    void* novi = std::realloc(p_, bajtova);
    if (!novi) return false;
    p_ = novi;
    velicina_ = bajtova;
    return true;
}

// Shared for reading and writing as the runtime's fopen shares a file, so that a file another
// program holds open still opens. A directory does not open without FILE_FLAG_BACKUP_SEMANTICS.
datoteka otvori(const wchar_t* putanja, sistem& s) {
    HANDLE h = s.CreateFileW(putanja, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    return datoteka(s, h == INVALID_HANDLE_VALUE ? datoteka::nijedna : h);
}

datoteka::~datoteka() {
    if (rucka_ != nijedna) sistem_->CloseHandle(rucka_);
}

std::size_t datoteka::procitaj(unsigned char* kuda, std::size_t koliko) {
    return procitaj_ruckom(*sistem_, rucka_, kuda, koliko, zavrsen_, neuspeh_);
}

int datoteka::zatvori() {
    const BOOL zatvoreno = sistem_->CloseHandle(rucka_);
    rucka_ = nijedna;
    return zatvoreno ? 0 : -1;
}

standardni_ulaz::standardni_ulaz(sistem& s) : sistem_(&s) {
    stanje_.rucka = standardna(s, STD_INPUT_HANDLE);
    stanje_.konzola = je_konzola(s, stanje_.rucka);
    zavrsen_ = !stanje_.rucka;
}

std::size_t standardni_ulaz::procitaj(unsigned char* kuda, std::size_t koliko) {
    if (!stanje_.konzola)
        return procitaj_ruckom(*sistem_, stanje_.rucka, kuda, koliko, zavrsen_, neuspeh_);
    // At the console: one read takes at most the rest of a line, in UTF-16; its UTF-8 is given
    // as the reader has room for it.
    while (stanje_.od_zadrzanog == stanje_.zadrzano_bajtova) {
        if (zavrsen_) return 0;
        wchar_t jedinice[stanje_ulaza::jedinica_citanja];
        DWORD n = 0;
        stanje_.od_zadrzanog = stanje_.zadrzano_bajtova = 0;
        if (!sistem_->ReadConsoleW(stanje_.rucka, jedinice, static_cast<DWORD>(std::size(jedinice)),
                                   &n)) {
            neuspeh_ = zavrsen_ = true;
            return 0;
        }
        if (n == 0) {
            zavrsen_ = true;
            stanje_.zadrzano_bajtova = stanje_.dekoder.zavrsi(stanje_.zadrzano.data());
            continue;
        }
        for (DWORD i = 0; i < n; ++i)
            stanje_.zadrzano_bajtova +=
                stanje_.dekoder.dodaj(static_cast<std::uint16_t>(jedinice[i]),
                                      stanje_.zadrzano.data() + stanje_.zadrzano_bajtova);
    }
    const std::size_t n = std::min(koliko, stanje_.zadrzano_bajtova - stanje_.od_zadrzanog);
    std::memcpy(kuda, stanje_.zadrzano.data() + stanje_.od_zadrzanog, n);
    stanje_.od_zadrzanog += n;
    return n;
}

bool standardni_ulaz::terminal() const {
    return stanje_.konzola;
}

bool standardni_ulaz::znakovi() const {
    return stanje_.konzola;
}

std::size_t u_kodnoj_strani(std::string_view tekst, char* kuda, std::size_t najvise, sistem& s) {
    if (tekst.empty()) return 0;
    wchar_t jedinice[64];
    const int n = s.MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, tekst.data(),
                                        static_cast<int>(tekst.size()), jedinice,
                                        static_cast<int>(std::size(jedinice)));
    if (n <= 0) return 0;
    BOOL zamenjeno = FALSE;
    const int m = s.WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, jedinice, n, kuda,
                                        static_cast<int>(najvise), nullptr, &zamenjeno);
    if (m <= 0 || zamenjeno) return 0;
    kuda[m] = '\0';
    return static_cast<std::size_t>(m);
}

std::size_t iz_kodne_strane(std::string_view tekst, char* kuda, std::size_t najvise, sistem& s) {
    if (tekst.empty() || tekst.size() > 64) return 0;
    wchar_t jedinice[64];
    const int n = s.MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, tekst.data(),
                                        static_cast<int>(tekst.size()), jedinice,
                                        static_cast<int>(std::size(jedinice)));
    if (n <= 0) return 0;
    const int m = s.WideCharToMultiByte(CP_UTF8, 0, jedinice, n, kuda, static_cast<int>(najvise),
                                        nullptr, nullptr);
    if (m <= 0) return 0;
    kuda[m] = '\0';
    return static_cast<std::size_t>(m);
}

standardni_izlaz::standardni_izlaz(sistem& s) : sistem_(&s) {
    stanje_.rucka = standardna(s, STD_OUTPUT_HANDLE);
    stanje_.konzola = je_konzola(s, stanje_.rucka);
}

bool standardni_izlaz::kroz_kodnu_stranu() const {
    return stanje_.konzola;
}

void standardni_izlaz::prikazuj(kodiranje k) {
    stanje_.prikaz = k;
}

std::size_t standardni_izlaz::posalji(std::string_view bajtovi) {
    if (!stanje_.rucka) return 0;
    if (stanje_.konzola) return na_konzolu(*sistem_, stanje_, bajtovi);
    // Redirected: the text a piece at a time, each line break as CR LF. A piece holds one of the
    // listing's writes (64 KiB at the most) with its CRs, so that it goes out in one WriteFile:
    // under wine a piece of 16 KiB made the listing a quarter slower.
    char deo[1 << 17];
    std::size_t od = 0;  // the bytes whose pieces went out whole
    while (od < bajtovi.size()) {
        std::size_t n = 0;
        const std::size_t i =
            s_cr_lf(bajtovi.data() + od, bajtovi.data() + bajtovi.size(), deo, sizeof deo, n) -
            bajtovi.data();
        for (std::size_t poslato = 0; poslato < n;) {
            DWORD napisano = 0;
            if (!sistem_->WriteFile(stanje_.rucka, deo + poslato, static_cast<DWORD>(n - poslato),
                                    &napisano) ||
                napisano == 0) {
                // The bytes whose output went out: all of it but the CRs put before each LF, and
                // one more CR when its LF did not go (the comparison counts as 1 or 0).
                poslato += napisano;
                const auto lf = static_cast<std::size_t>(std::count(deo, deo + poslato, '\n'));
                const bool cr_bez_lf = poslato < n && deo[poslato] == '\n';
                return od + poslato - lf - cr_bez_lf;
            }
            poslato += napisano;
        }
        od = i;
    }
    return bajtovi.size();
}
