#include "platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "helpers.hpp"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

#ifdef __linux__
#include <sys/mman.h>

#include <cstring>
#endif

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// A file's name as the platform takes it, from its UTF-8.
datoteka otvori_u8(const std::string& ime) {
    return otvori(std::filesystem::path(std::u8string(ime.begin(), ime.end())).c_str());
}

TEST(InputFile, OpensFilesAndRefusesDirectories) {
    EXPECT_FALSE(otvori_u8("."));
    EXPECT_FALSE(otvori_u8("no such file here.txt"));
    const privremena_datoteka f("ana ab12");
    datoteka d = otvori(f.ime().c_str());
    ASSERT_TRUE(d);
    EXPECT_EQ(sve_iz(d), "ana ab12");
    EXPECT_FALSE(d.neuspeh());
    EXPECT_EQ(d.zatvori(), 0);
    EXPECT_FALSE(d);
}

// The file is read as bytes on every platform: a UTF-16 file whose К is the bytes 1A 04 (Ctrl-Z,
// where a Windows text mode would end it) loads whole.
TEST(InputFile, ReadsItsBytes) {
    const privremena_datoteka f(utf16_bajtovi(u"Кика ab1\nКоста ab2\n", false));
    datoteka d = otvori(f.ime().c_str());
    ASSERT_TRUE(d);
    tabela t;
    EXPECT_EQ(ucitaj(d, t), prekid{});
    EXPECT_EQ(parovi(t), (std::vector<unos>{{"Кика", "ab1"}, {"Коста", "ab2"}}));
}

// A dropped input file is closed: 2,000 opened and dropped in turn all open, under a limit of 256
// open files (Windows' runtime has one of 512 of its own).
TEST(InputFile, ADroppedFileIsClosed) {
    const privremena_datoteka f("");
#if __has_include(<sys/resource.h>)
    rlimit pre;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &pre), 0);
    rlimit nisko = pre;
    nisko.rlim_cur = std::min<rlim_t>(pre.rlim_cur, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &nisko), 0);
#endif
    int otvoreno = 0;
    for (int i = 0; i < 2000; ++i)
        otvoreno += static_cast<bool>(otvori(f.ime().c_str()));
#if __has_include(<sys/resource.h>)
    setrlimit(RLIMIT_NOFILE, &pre);
#endif
    EXPECT_EQ(otvoreno, 2000);
}

// The system's calls as a test makes them: each passed on to the system's own, except where the
// test has chosen otherwise: a read that fails (its number counted from 1, 0 for none), reads and
// writes that fall short or are interrupted, a close that fails. Standard output's bytes are
// kept here instead of written; standard input's come from `ulaz`.
#ifdef _WIN32
struct proba_sistema final : sistem {
    unsigned citanja = 0, citanje_otkazuje = 0;
    DWORD citanje_po = MAXDWORD;
    DWORD poslednja_greska = 0;
    bool zatvaranje_otkazuje = false;
    bool konzola = false;  // standard output is a console
    // Writes take at most `pisanje_po` bytes (or units) each, and fail once `pisanje_do` of them
    // have gone.
    std::size_t pisanje_po = SIZE_MAX, pisanje_do = SIZE_MAX;
    std::string napisano;
    std::wstring na_konzoli;

    BOOL ReadFile(HANDLE h, void* kuda, DWORD koliko, DWORD* procitano) override {
        if (++citanja == citanje_otkazuje) {
            *procitano = 0;
            poslednja_greska = ERROR_IO_DEVICE;
            return FALSE;
        }
        return sistem::ReadFile(h, kuda, std::min(koliko, citanje_po), procitano);
    }
    DWORD GetLastError() override { return poslednja_greska; }
    BOOL CloseHandle(HANDLE h) override { return sistem::CloseHandle(h) && !zatvaranje_otkazuje; }
    BOOL GetConsoleMode(HANDLE, DWORD* rezim) override {
        *rezim = 0;
        return konzola;
    }
    template <class Niz, class J>
    BOOL pisi(Niz& kuda, const J* sta, DWORD koliko, DWORD* napisano_sada) {
        const std::size_t n = std::min({std::size_t{koliko}, pisanje_po, pisanje_do - kuda.size()});
        kuda.append(sta, n);
        *napisano_sada = static_cast<DWORD>(n);
        return n > 0 || koliko == 0;
    }
    BOOL WriteFile(HANDLE, const void* sta, DWORD koliko, DWORD* n) override {
        return pisi(napisano, static_cast<const char*>(sta), koliko, n);
    }
    BOOL WriteConsoleW(HANDLE, const wchar_t* sta, DWORD koliko, DWORD* n) override {
        return pisi(na_konzoli, sta, koliko, n);
    }
};
#else
struct proba_sistema final : sistem {
    unsigned citanja = 0, citanje_otkazuje = 0;
    unsigned prekinutih_citanja = 0;  // the first reads are interrupted before they read a byte
    std::size_t citanje_po = SIZE_MAX;
    std::string ulaz;
    std::size_t od_ulaza = 0;
    bool zatvaranje_otkazuje = false;
    bool ulaz_zatvoren = false;
    // Writes take at most `pisanje_po` bytes each, the first ones are interrupted, and the one
    // numbered `pisanje_otkazuje` fails.
    std::size_t pisanje_po = SIZE_MAX;
    unsigned pisanja = 0, prekinutih_pisanja = 0, pisanje_otkazuje = 0;
    std::string napisano;
    std::vector<std::size_t> saveti;  // the lengths of the pages asked for ahead

    ssize_t read(int d, void* kuda, std::size_t koliko) override {
        ++citanja;
        if (citanja <= prekinutih_citanja) return errno = EINTR, -1;
        if (citanja == citanje_otkazuje) return errno = EIO, -1;
        koliko = std::min(koliko, citanje_po);
        if (d != STDIN_FILENO) return sistem::read(d, kuda, koliko);
        const std::size_t n = std::min(koliko, ulaz.size() - od_ulaza);
        std::memcpy(kuda, ulaz.data() + od_ulaza, n);
        od_ulaza += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(int, const void* sta, std::size_t koliko) override {
        ++pisanja;
        if (pisanja <= prekinutih_pisanja) return errno = EINTR, -1;
        if (pisanja == pisanje_otkazuje) return errno = EIO, -1;
        const std::size_t n = std::min(koliko, pisanje_po);
        napisano.append(static_cast<const char*>(sta), n);
        return static_cast<ssize_t>(n);
    }
    int close(int d) override {
        const int r = sistem::close(d);
        return zatvaranje_otkazuje ? (errno = EIO, -1) : r;
    }
    int fcntl(int d, int komanda) override {
        if (ulaz_zatvoren && d == STDIN_FILENO) return errno = EBADF, -1;
        return sistem::fcntl(d, komanda);
    }
    int madvise(void*, std::size_t duzina, int) override {
        saveti.push_back(duzina);
        return 0;
    }
    bool izlaz_terminal = false;  // standard output is a terminal
    int isatty(int d) override { return d == STDOUT_FILENO ? izlaz_terminal : sistem::isatty(d); }
};
#endif

// A directory of `zapisa` records a line each, ended by a Ctrl-Z and bytes after it, as a large
// file whose reads a test fails one by one.
std::string velik_imenik(std::size_t zapisa) {
    std::string s;
    for (std::size_t i = 0; i < zapisa; ++i)
        s.append("n").append(std::to_string(i)).append(" ab").append(std::to_string(i % 1000)) +=
            '\n';
    return s.append("\x1atail ab1\n");
}

// However many bytes each read of the file gives, however many reads were interrupted, the load
// is whole; a read that fails, at any of the file's reads, the first among them, is a failed load,
// whatever the reads before it gave and although a Ctrl-Z lies after it. After that the file is
// not read again.
TEST(InputFile, EveryReadOfTheFileThatFailsFailsTheLoad) {
    const privremena_datoteka f(velik_imenik(30000));
    std::size_t zapisa_celog = 0;
    unsigned citanja_celog = 0;
    {
        proba_sistema s;
        datoteka d = otvori(f.ime().c_str(), s);
        tabela t;
        ASSERT_EQ(ucitaj(d, t), prekid{});
        zapisa_celog = t.size();
        citanja_celog = s.citanja;
        EXPECT_EQ(zapisa_celog, 30000u);
        EXPECT_GE(citanja_celog, 5u);
    }
    for (std::size_t po : {std::size_t{1} << 30, std::size_t{7}}) {
        proba_sistema s;
        s.citanje_po = po;
#ifndef _WIN32
        s.prekinutih_citanja = 3;
#endif
        datoteka d = otvori(f.ime().c_str(), s);
        tabela t;
        EXPECT_EQ(ucitaj(d, t), prekid{}) << po;
        EXPECT_EQ(t.size(), zapisa_celog) << po;
    }
    for (unsigned k = 1; k <= citanja_celog; ++k) {
        proba_sistema s;
        s.citanje_otkazuje = k;
        datoteka d = otvori(f.ime().c_str(), s);
        tabela t;
        EXPECT_EQ(ucitaj(d, t), prekid{razlog::citanje}) << "read " << k;
        EXPECT_TRUE(d.neuspeh());
        const unsigned citanja = s.citanja;
        unsigned char b[16];
        EXPECT_EQ(d.procitaj(b, sizeof b), 0u);
        EXPECT_EQ(s.citanja, citanja) << "read again after it failed";
    }
}

// Once the file has given its end, it is not read again: at a terminal given as the file, one
// more read would wait for one more Ctrl-D.
TEST(InputFile, NotReadAfterItsEnd) {
    const privremena_datoteka f("ana ab12");
    proba_sistema s;
    datoteka d = otvori(f.ime().c_str(), s);
    EXPECT_EQ(sve_iz(d), "ana ab12");
    const unsigned citanja = s.citanja;
    unsigned char b[16];
    EXPECT_EQ(d.procitaj(b, sizeof b), 0u);
    EXPECT_EQ(s.citanja, citanja);
    EXPECT_FALSE(d.neuspeh());
}

// A close that fails is the run's -1; a dropped file is closed through the same calls.
TEST(InputFile, AFailedCloseIsMinusOne) {
    const privremena_datoteka f("ana ab12");
    for (const bool otkazuje : {false, true}) {
        proba_sistema s;
        s.zatvaranje_otkazuje = otkazuje;
        datoteka d = otvori(f.ime().c_str(), s);
        ASSERT_TRUE(d);
        EXPECT_EQ(d.zatvori(), otkazuje ? -1 : 0);
        EXPECT_FALSE(d);
    }
}

#ifdef _WIN32
// Redirected output with a WriteFile that takes a few bytes at a time goes out whole, each line
// break as CR LF; one that fails after any number of the piece's bytes is a failed write, and what
// it counts as written is what went whole: a byte whose CR went but not its LF has not.
TEST(StandardOutput, ShortAndFailedWritesOfAPiece) {
    const std::string tekst = "a ab1\nbojana ab12\n\nx";
    std::string izlaz;
    for (const char c : tekst)
        izlaz += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::size_t po : {1, 2, 5, 100}) {
        proba_sistema s;
        s.pisanje_po = po;
        standardni_izlaz o(s);
        EXPECT_TRUE(o.pisi(tekst));
        EXPECT_EQ(s.napisano, izlaz) << po;
    }
    for (std::size_t k = 0; k < izlaz.size(); ++k) {
        proba_sistema s;
        s.pisanje_po = 3;
        s.pisanje_do = k;
        standardni_izlaz o(s);
        EXPECT_FALSE(o.pisi(tekst)) << k;
        // The text's bytes whose output went whole; a line ended among them when the last is LF.
        std::size_t celih = 0;
        for (std::size_t i = 0, kraj = 0; i < tekst.size(); ++i) {
            kraj += tekst[i] == '\n' ? 2 : 1;
            if (kraj <= k) celih = i + 1;
        }
        EXPECT_EQ(o.na_pocetku_linije(), celih == 0 || tekst[celih - 1] == '\n') << k;
    }
}

// At the console a write that fails after any number of units counts the line it parted as begun.
TEST(StandardOutput, FailedWritesAtTheConsole) {
    const std::string tekst = "ana ab1\nЈован cd3\n";
    std::wstring jedinice;
    for (const wchar_t c : std::wstring(L"ana ab1\r\nЈован cd3\r\n"))
        jedinice += c;
    for (std::size_t k = 0; k < jedinice.size(); ++k) {
        proba_sistema s;
        s.konzola = true;
        s.pisanje_do = k;
        standardni_izlaz o(s);
        EXPECT_FALSE(o.pisi(tekst)) << k;
        EXPECT_EQ(s.na_konzoli, jedinice.substr(0, k));
        EXPECT_EQ(o.na_pocetku_linije(), k == 0 || jedinice[k - 1] == L'\n') << k;
    }
    proba_sistema s;
    s.konzola = true;
    s.pisanje_po = 4;
    standardni_izlaz o(s);
    EXPECT_TRUE(o.pisi(tekst));
    EXPECT_EQ(s.na_konzoli, jedinice);
}
#else
// Writes that fall short or are interrupted are carried on to the last byte; a short write then a
// failed one is a failed write, which counts what went: the line is ended only where its LF went.
TEST(StandardOutput, ShortInterruptedAndFailedWrites) {
    const std::string tekst = "a ab1\nbojana ab12\n";
    for (const std::size_t po : {1, 4, 100}) {
        proba_sistema s;
        s.pisanje_po = po;
        s.prekinutih_pisanja = 2;
        standardni_izlaz o(s);
        EXPECT_TRUE(o.pisi(tekst));
        EXPECT_EQ(s.napisano, tekst) << po;
        EXPECT_TRUE(o.na_pocetku_linije());
    }
    for (unsigned k = 1; k <= tekst.size(); ++k) {
        proba_sistema s;
        s.pisanje_po = 1;
        s.pisanje_otkazuje = k;
        standardni_izlaz o(s);
        EXPECT_FALSE(o.pisi(tekst)) << k;
        EXPECT_EQ(s.napisano, tekst.substr(0, k - 1));
        EXPECT_EQ(o.na_pocetku_linije(), k == 1 || tekst[k - 2] == '\n') << k;
    }
}

// At a terminal the bytes go as written but for control characters, each shown as '?', however
// the writes fall short; a write that fails counts the characters whose form went whole. A text
// longer than a piece is parted between lines, or between characters in a line longer than one.
TEST(StandardOutput, AtATerminalControlCharactersShowAsMarks) {
    const std::string tekst = "Ana ab1\n\x1b[2J\x1b[HLaz ab2\n\xc4\x90\xc2\x9b\n";
    const std::string vidljiv = "Ana ab1\n?[2J?[HLaz ab2\n\xc4\x90?\n";
    for (const std::size_t po : {1, 3, 100}) {
        proba_sistema s;
        s.izlaz_terminal = true;
        s.pisanje_po = po;
        standardni_izlaz o(s);
        EXPECT_TRUE(o.pisi(tekst));
        EXPECT_EQ(s.napisano, vidljiv) << po;
    }
    for (unsigned k = 1; k <= vidljiv.size(); ++k) {
        proba_sistema s;
        s.izlaz_terminal = true;
        s.pisanje_po = 1;
        s.pisanje_otkazuje = k;
        standardni_izlaz o(s);
        EXPECT_FALSE(o.pisi(tekst)) << k;
        const std::size_t celih = vidljivih_bajtova(tekst, k - 1);
        EXPECT_EQ(o.na_pocetku_linije(), celih == 0 || tekst[celih - 1] == '\n') << k;
    }
    std::string dugo;
    while (dugo.size() < 200'000)
        dugo += "\xc4\x90\x1b";  // no line break: the pieces are parted between characters
    dugo += "\nx\n";
    std::string ocekivano;
    for (std::size_t i = 0; i + 3 < dugo.size(); i += 3)
        ocekivano += "\xc4\x90?";
    ocekivano += "\nx\n";
    proba_sistema s;
    s.izlaz_terminal = true;
    standardni_izlaz o(s);
    EXPECT_TRUE(o.pisi(dugo));
    EXPECT_TRUE(s.napisano == ocekivano);
}

// Standard input's reads interrupted by a signal (a resize, a stop and a continue at a terminal)
// are made again; one that fails is a failure; a closed input is empty and never read.
TEST(StandardInput, InterruptedReadsAreMadeAgain) {
    const struct {
        unsigned prekinutih;
        std::size_t po;
        unsigned otkazuje;
        bool zatvoren;
        std::string procitano;
        bool neuspeh;
    } slucajevi[] = {
        {3, SIZE_MAX, 0, false, "ab12\n", false},
        {0, 2, 2, false, "ab", true},
        {1, 2, 3, false, "ab", true},
        {0, SIZE_MAX, 0, true, "", false},
    };
    for (const auto& c : slucajevi) {
        proba_sistema s;
        s.ulaz = "ab12\n";
        s.prekinutih_citanja = c.prekinutih;
        s.citanje_po = c.po;
        s.citanje_otkazuje = c.otkazuje;
        s.ulaz_zatvoren = c.zatvoren;
        standardni_ulaz u(s);
        EXPECT_EQ(sve_iz(u), c.procitano);
        EXPECT_EQ(u.neuspeh(), c.neuspeh);
        if (c.zatvoren) {
            EXPECT_EQ(s.citanja, 0u);
        }
        const unsigned citanja = s.citanja;
        unsigned char b[4];
        EXPECT_EQ(u.procitaj(b, sizeof b), 0u);
        EXPECT_EQ(s.citanja, citanja) << "read again after its end";
    }
}

#ifdef MADV_POPULATE_WRITE
// Loading a large directory asks for the table's pages ahead of its writer, some 2 MiB at a time:
// counted, where a slip would lose only speed.
TEST(TableMemory, LoadingAsksForPagesAhead) {
    constexpr std::size_t zapisa = 1000000;
    proba_sistema s;
    bajtovi_u_memoriji f(velik_imenik(zapisa));
    tabela t(nullptr, s);
    ASSERT_EQ(ucitaj(f, t), prekid{});
    ASSERT_EQ(t.size(), zapisa);
    std::size_t trazeno = 0;
    for (const std::size_t n : s.saveti)
        trazeno += n;
    // The table's pages, less the first few MiB that are written before the advice would pay.
    EXPECT_GE(trazeno, zapisa * sizeof(zapis) - (std::size_t{8} << 20));
    EXPECT_GE(s.saveti.size(), zapisa * sizeof(zapis) / (std::size_t{4} << 20));
}
#endif
#endif

// Standard output sent to the file f while it lives, as a shell's redirection sends it; the
// program's standard output takes the handle or descriptor it finds when it is made.
class izlaz_u_datoteku {
  public:
    explicit izlaz_u_datoteku(const std::filesystem::path& f) {
#ifdef _WIN32
        pre_ = GetStdHandle(STD_OUTPUT_HANDLE);
        rucka_ = CreateFileW(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (rucka_ != INVALID_HANDLE_VALUE) SetStdHandle(STD_OUTPUT_HANDLE, rucka_);
#else
        std::fflush(stdout);
        pre_ = dup(STDOUT_FILENO);
        const int d = open(f.c_str(), O_WRONLY | O_TRUNC);
        if (d >= 0) dup2(d, STDOUT_FILENO), close(d);
#endif
    }
    izlaz_u_datoteku(const izlaz_u_datoteku&) = delete;
    izlaz_u_datoteku& operator=(const izlaz_u_datoteku&) = delete;
    ~izlaz_u_datoteku() {
#ifdef _WIN32
        SetStdHandle(STD_OUTPUT_HANDLE, pre_);
        if (rucka_ != INVALID_HANDLE_VALUE) CloseHandle(rucka_);
#else
        dup2(pre_, STDOUT_FILENO);
        close(pre_);
#endif
    }

  private:
#ifdef _WIN32
    HANDLE pre_, rucka_;
#else
    int pre_;
#endif
};

std::string bajtovi_u(const std::filesystem::path& f) {
    std::string b;
    if (std::FILE* d = std::fopen(f.string().c_str(), "rb")) {
        for (int c; (c = std::getc(d)) != EOF;)
            b += static_cast<char>(c);
        std::fclose(d);
    }
    return b;
}

// Redirected, standard output writes the bytes it is given, each line break as CR LF on Windows:
// texts far longer than a piece the breaks are made in, of short lines and of line breaks only,
// so that the pieces end at every kind of byte, and one of no line break within a piece and 15
// bytes past its last 16, which one step of the search for breaks takes.
TEST(StandardOutput, RedirectedItWritesTheBytesWithThePlatformsLineBreaks) {
    std::string redovi;
    while (redovi.size() < 300'000)
        redovi += "a ab1\nbojana ab1\nmarijana ab1\n";
    const std::string tekstovi[] = {redovi, std::string(200'000, '\n'), std::string(100'015, 'x'),
                                    "Unesite sifru za pretragu: ", "ime je: ana\n"};
    for (const std::string& tekst : tekstovi) {
        const privremena_datoteka f("");
        bool napisano;
        {
            const izlaz_u_datoteku preusmereno(f.ime());
            standardni_izlaz izlaz;
            napisano = izlaz.pisi(tekst);
        }
        std::string ocekivano;
        for (const char c : tekst) {
#ifdef _WIN32
            if (c == '\n') ocekivano += '\r';
#endif
            ocekivano += c;
        }
        EXPECT_TRUE(napisano);
        EXPECT_TRUE(bajtovi_u(f.ime()) == ocekivano) << tekst.substr(0, 40);
    }
}

#ifdef __linux__
// Whether the page that holds p is in memory.
bool u_memoriji(const void* p) {
    const auto strana = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char ima = 0;
    const auto a = reinterpret_cast<std::uintptr_t>(p) / strana * strana;
    return mincore(reinterpret_cast<void*>(a), 1, &ima) == 0 && (ima & 1);
}

// Whether the kernel here provides a page when advised to; an emulator may take the advice as a
// hint and do nothing.
bool pruza_stranice() {
    const auto strana = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* m = mmap(nullptr, strana, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return false;
    const bool da = madvise(m, strana, MADV_POPULATE_WRITE) == 0 && u_memoriji(m);
    munmap(m, strana);
    return da;
}

// Once the writer says how far it has written a large block, the pages of the next 2 MiB are in
// memory without its touching them, and again once the block has grown (and perhaps moved); what
// it wrote stays as it was, and the pages far beyond are left untouched, as a table that stops
// growing there needs no more of them.
TEST(TableMemory, PagesAheadOfTheWriterAreAskedFor) {
    if (!pruza_stranice()) GTEST_SKIP() << "this kernel provides no page on advice";
    constexpr std::size_t mib = std::size_t{1} << 20;
    prostor b;
    ASSERT_TRUE(b.promeni(64 * mib));
    std::memset(b.adresa(), 7, 5 * mib);
    for (std::size_t napisano : {5 * mib, 6 * mib}) {
        b.pripremi(napisano);
        EXPECT_TRUE(u_memoriji(static_cast<char*>(b.adresa()) + napisano + mib)) << napisano;
    }
    const char* p = static_cast<const char*>(b.adresa());
    EXPECT_FALSE(u_memoriji(p + 32 * mib));
    // Past the old length, which a realloc that copies (as the sanitizers' does) has touched.
    ASSERT_TRUE(b.promeni(256 * mib));
    b.pripremi(100 * mib);
    p = static_cast<const char*>(b.adresa());
    EXPECT_TRUE(u_memoriji(p + 101 * mib));
    EXPECT_FALSE(u_memoriji(p + 200 * mib));
    EXPECT_EQ(std::count(p, p + 5 * mib, 7), 5 * mib);
    // Shrunk and grown again: the pages past the shorter length were given back.
    ASSERT_TRUE(b.promeni(10 * mib));
    ASSERT_TRUE(b.promeni(64 * mib));
    b.pripremi(10 * mib);
    EXPECT_TRUE(u_memoriji(static_cast<const char*>(b.adresa()) + 11 * mib));
}
#endif

}  // namespace
