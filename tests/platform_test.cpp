// The platform through a table of system calls a test fills: the file's opens, reads and close,
// standard input and output failing, falling short, interrupted or not ready, and memory.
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
    BOOL GetConsoleMode(HANDLE h, DWORD* rezim) override {
        *rezim = 0;
        return h == lazna_konzola || konzola;
    }
    // A write that reaches `pisanje_do` fails; with `neuspeh_sa_bajtovima` it takes the bytes
    // up to there first and counts them, as a WriteFile that fails part of the way may.
    bool neuspeh_sa_bajtovima = false;
    template <class Niz, class J>
    BOOL pisi(Niz& kuda, const J* sta, DWORD koliko, DWORD* napisano_sada) {
        const std::size_t moze = std::min(std::size_t{koliko}, pisanje_po);
        const std::size_t n = std::min(moze, pisanje_do - kuda.size());
        if (n < moze && neuspeh_sa_bajtovima) {
            kuda.append(sta, n);
            *napisano_sada = static_cast<DWORD>(n);
            return FALSE;
        }
        kuda.append(sta, n);
        *napisano_sada = static_cast<DWORD>(n);
        return n > 0 || koliko == 0;
    }
    // Standard input at a console that gives `tipkano`, `citanje_po` units a read at most; the
    // read numbered citanje_otkazuje (of all reads, counted together) fails.
    bool ulaz_konzola = false;
    std::wstring tipkano;
    std::size_t od_tipkanog = 0;
    HANDLE const lazna_konzola = reinterpret_cast<HANDLE>(0x4d4);
    HANDLE GetStdHandle(DWORD koji) override {
        return ulaz_konzola && koji == STD_INPUT_HANDLE ? lazna_konzola
                                                        : sistem::GetStdHandle(koji);
    }
    BOOL ReadConsoleW(HANDLE, wchar_t* kuda, DWORD koliko, DWORD* procitano) override {
        *procitano = 0;
        if (++citanja == citanje_otkazuje) return FALSE;
        const std::size_t n =
            std::min({std::size_t{koliko}, std::size_t{citanje_po}, tipkano.size() - od_tipkanog});
        std::copy_n(tipkano.data() + od_tipkanog, n, kuda);
        od_tipkanog += n;
        *procitano = static_cast<DWORD>(n);
        return TRUE;
    }
    // Memory: every reservation refused, or the commits from the one numbered
    // `commit_otkazuje_od` on (only that one, with samo_jedan_commit); commits are counted.
    bool rezervacija_otkazuje = false;
    unsigned commitova = 0, commit_otkazuje_od = 0;
    bool samo_jedan_commit = false;
    void* VirtualAlloc(void* adresa, std::size_t koliko, DWORD vrsta, DWORD zastita) override {
        if (vrsta == MEM_RESERVE && rezervacija_otkazuje) return nullptr;
        if (vrsta == MEM_COMMIT) {
            ++commitova;
            if (samo_jedan_commit ? commitova == commit_otkazuje_od
                                  : commit_otkazuje_od > 0 && commitova >= commit_otkazuje_od)
                return nullptr;
        }
        return sistem::VirtualAlloc(adresa, koliko, vrsta, zastita);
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
        if (d == STDIN_FILENO && citanja <= prekinutih_citanja + nespremnih_citanja)
            return errno = EAGAIN, -1;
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
        if (pisanja <= prekinutih_pisanja + nespremnih_pisanja) return errno = EWOULDBLOCK, -1;
        if (pisanja == pisanje_otkazuje) return errno = EIO, -1;
        if (pisanja == pisanje_nula) return 0;
        const std::size_t n = std::min(koliko, pisanje_po);
        napisano.append(static_cast<const char*>(sta), n);
        komadi.emplace_back(static_cast<const char*>(sta), n);
        return static_cast<ssize_t>(n);
    }
    int close(int d) override {
        zatvoreni.push_back(d);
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
    // The write numbered `pisanje_nula` takes no byte and says no error; each write's bytes are
    // kept in `komadi` as well.
    unsigned pisanje_nula = 0;
    std::vector<std::string> komadi;
    // The first reads of standard input (after the interrupted ones) find it not ready (EAGAIN),
    // and so do the first writes (EWOULDBLOCK); the wait numbered `cekanje_otkazuje` fails.
    unsigned nespremnih_citanja = 0, nespremnih_pisanja = 0, cekanja = 0, cekanje_otkazuje = 0;
    int poll(pollfd* o, nfds_t, int) override {
        ++cekanja;
        if (cekanja == cekanje_otkazuje) return errno = ENOMEM, -1;
        o->revents = o->events;
        return 1;
    }
    bool otvaranje_otkazuje = false, fstat_otkazuje = false;
    std::vector<int> zatvoreni;  // descriptors closed
    int open(const char* putanja, int zastavice) override {
        return otvaranje_otkazuje ? (errno = EACCES, -1) : sistem::open(putanja, zastavice);
    }
    int fstat(int d, struct stat* o) override {
        return fstat_otkazuje ? (errno = EIO, -1) : sistem::fstat(d, o);
    }
    long strana = 0;  // the page size sysconf gives; 0: the system's, -1: it fails
    long sysconf(int ime) override {
        return strana == 0 ? sistem::sysconf(ime) : strana < 0 ? (errno = EINVAL, -1) : strana;
    }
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
    for (std::size_t k = 0; k < izlaz.size(); ++k)
        for (const bool sa_bajtovima : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << k << (sa_bajtovima ? ", its last bytes counted" : ""));
            proba_sistema s;
            s.pisanje_po = 3;
            s.pisanje_do = k;
            s.neuspeh_sa_bajtovima = sa_bajtovima;
            standardni_izlaz o(s);
            EXPECT_FALSE(o.pisi(tekst));
            EXPECT_EQ(s.napisano, izlaz.substr(0, k));
            // The text's bytes whose output went whole; a line ended among them when the last is
            // LF.
            std::size_t celih = 0;
            for (std::size_t i = 0, kraj = 0; i < tekst.size(); ++i) {
                kraj += tekst[i] == '\n' ? 2 : 1;
                if (kraj <= k) celih = i + 1;
            }
            EXPECT_EQ(o.na_pocetku_linije(), celih == 0 || tekst[celih - 1] == '\n');
        }
}

// At the console a write that fails after any number of units counts the line it parted as begun.
TEST(StandardOutput, FailedWritesAtTheConsole) {
    const std::string tekst = "ana ab1\nЈован cd3\n";
    std::wstring jedinice;
    for (const wchar_t c : std::wstring(L"ana ab1\r\nЈован cd3\r\n"))
        jedinice += c;
    for (std::size_t k = 0; k < jedinice.size(); ++k)
        for (const bool sa_jedinicama : {false, true}) {
            SCOPED_TRACE(testing::Message() << k << (sa_jedinicama ? ", its units counted" : ""));
            proba_sistema s;
            s.konzola = true;
            s.pisanje_do = k;
            s.neuspeh_sa_bajtovima = sa_jedinicama;
            standardni_izlaz o(s);
            EXPECT_FALSE(o.pisi(tekst));
            EXPECT_EQ(s.na_konzoli, jedinice.substr(0, k));
            EXPECT_EQ(o.na_pocetku_linije(), k == 0 || jedinice[k - 1] == L'\n');
        }
    proba_sistema s;
    s.konzola = true;
    s.pisanje_po = 4;
    standardni_izlaz o(s);
    EXPECT_TRUE(o.pisi(tekst));
    EXPECT_EQ(s.na_konzoli, jedinice);
}

// A directory file another program holds open for writing, sharing it for reading and writing as
// an editor does, opens and reads whole.
TEST(InputFile, OpensWhileAnotherProgramWritesIt) {
    const privremena_datoteka f("ana ab12");
    HANDLE pisac = CreateFileW(f.ime().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(pisac, INVALID_HANDLE_VALUE);
    bool otvorena;
    std::string procitano;
    {
        datoteka d = otvori(f.ime().c_str());
        otvorena = static_cast<bool>(d);
        if (d) procitano = sve_iz(d);
    }
    CloseHandle(pisac);  // before the file is removed
    EXPECT_TRUE(otvorena);
    EXPECT_EQ(procitano, "ana ab12");
}

// At the console the typed units come as UTF-8, however few a read gives; a read that fails is a
// failure, after whatever came before it, and the console is not read again.
TEST(StandardInput, AFailedReadOfTheConsoleIsAFailure) {
    const struct {
        unsigned otkazuje;
        DWORD po;
        std::string procitano;
        bool neuspeh;
    } slucajevi[] = {
        {0, MAXDWORD,
         "\xd0\xb6"
         "ab1\r\n",
         false},
        {0, 1,
         "\xd0\xb6"
         "ab1\r\n",
         false},
        {1, MAXDWORD, "", true},
        {3, 2,
         "\xd0\xb6"
         "ab1",
         true},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(testing::Message()
                     << "read " << c.otkazuje << " fails, " << c.po << " a read");
        proba_sistema s;
        s.ulaz_konzola = true;
        s.tipkano =
            L"\x0436"
            "ab1\r\n";
        s.citanje_otkazuje = c.otkazuje;
        s.citanje_po = c.po;
        standardni_ulaz u(s);
        ASSERT_TRUE(u.znakovi());
        EXPECT_EQ(sve_iz(u, 3), c.procitano);
        EXPECT_EQ(u.neuspeh(), c.neuspeh);
        const unsigned citanja = s.citanja;
        unsigned char b[4];
        EXPECT_EQ(u.procitaj(b, sizeof b), 0u);
        EXPECT_EQ(s.citanja, citanja) << "read again after its end";
    }
}

// Both conversions of a code's form write it terminated, into a buffer that held anything before.
TEST(CodePage, BothFormsAreWrittenTerminated) {
    const struct {
        bool u_kodnu_stranu;
        std::string sifra, u_drugom;
    } slucajevi[] = {
        {true, "ab1", "ab1"},
        {true,
         "\xc3\xa9"
         "b1",
         "\xe9"
         "b1"},
        {false, "ab1", "ab1"},
        {false,
         "\xe9"
         "b1",
         "\xc3\xa9"
         "b1"},
    };
    for (const auto& c : slucajevi) {
        char k[6];
        std::memset(k, 'x', sizeof k);
        const std::size_t n =
            c.u_kodnu_stranu ? u_kodnoj_strani(c.sifra, k, 5) : iz_kodne_strane(c.sifra, k, 5);
        EXPECT_EQ(std::string(k, n), c.u_drugom) << testing::PrintToString(c.sifra);
        EXPECT_EQ(k[n], '\0') << testing::PrintToString(c.sifra);
    }
}

// A table that grows past 1 MiB moves into a reservation of address space committed as it grows.
// A commit refused once is got round: the first one, of the reservation's first pages, by the
// heap, and a later one by a smaller step. Commits refused from a later one on are the load's
// out-of-memory. A reservation refused leaves the table on the heap, loaded whole.
TEST(TableMemory, RefusedCommitsAndReservations) {
    constexpr std::size_t zapisa = 200000;  // 5 MB of records
    const std::string imenik = velik_imenik(zapisa);
    auto ucitano = [&](proba_sistema& s, std::size_t& broj) {
        bajtovi_u_memoriji f(imenik);
        tabela t(nullptr, s);
        const prekid p = ucitaj(f, t);
        broj = t.size();
        return p;
    };
    std::size_t broj = 0;
    proba_sistema celo;
    ASSERT_EQ(ucitano(celo, broj), prekid{});
    EXPECT_EQ(broj, zapisa);
    ASSERT_GE(celo.commitova, 2u);
    for (unsigned k = 1; k <= celo.commitova; ++k)
        for (const bool samo_jedan : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << (samo_jedan ? "commit " : "commits from ") << k << " refused");
            proba_sistema s;
            s.commit_otkazuje_od = k;
            s.samo_jedan_commit = samo_jedan;
            const bool celo_ucitano = samo_jedan || k == 1;
            EXPECT_EQ(ucitano(s, broj), celo_ucitano ? prekid{} : prekid{razlog::nema_memorije});
            if (celo_ucitano) {
                EXPECT_EQ(broj, zapisa);
            }
        }
    proba_sistema bez_rezervacije;
    bez_rezervacije.rezervacija_otkazuje = true;
    EXPECT_EQ(ucitano(bez_rezervacije, broj), prekid{});
    EXPECT_EQ(broj, zapisa);
    EXPECT_EQ(bez_rezervacije.commitova, 0u);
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

// A write that takes nothing and says no error is a failed write, after writes a signal
// interrupted too: carried on, it would never end.
TEST(StandardOutput, AWriteThatTakesNothingFails) {
    for (const unsigned prekinutih : {0u, 1u, 2u}) {
        proba_sistema s;
        s.prekinutih_pisanja = prekinutih;
        s.pisanje_nula = prekinutih + 1;
        standardni_izlaz o(s);
        EXPECT_FALSE(o.pisi("a ab1\n")) << prekinutih;
        EXPECT_EQ(s.pisanja, prekinutih + 1);
    }
}

// Standard output left non-blocking by the program's parent, and full, is waited for until it
// takes the bytes; a wait that fails is a failed write.
TEST(StandardOutput, NotReadyIsWaitedFor) {
    for (const unsigned otkazuje : {0u, 2u}) {
        proba_sistema s;
        s.nespremnih_pisanja = 3;
        s.cekanje_otkazuje = otkazuje;
        standardni_izlaz o(s);
        EXPECT_EQ(o.pisi("a ab1\n"), otkazuje == 0) << otkazuje;
        EXPECT_EQ(s.napisano, otkazuje == 0 ? "a ab1\n" : "");
        EXPECT_EQ(s.cekanja, otkazuje == 0 ? 3u : otkazuje);
    }
}

// At a terminal a text longer than a piece (64 KiB) goes in pieces that each end after a line
// feed where the piece holds one, or else between two characters: however the line breaks and
// the letters of two, three and four bytes fall at a piece's end, the bytes reach it as they are.
TEST(StandardOutput, AtATerminalPiecesEndAfterALineOrBetweenCharacters) {
    constexpr std::size_t komad = std::size_t{1} << 16;
    std::string redovi;
    while (redovi.size() < 200'000)
        redovi += "ana ab1\n";
    {
        proba_sistema s;
        s.izlaz_terminal = true;
        standardni_izlaz o(s);
        ASSERT_TRUE(o.pisi(redovi));
        EXPECT_TRUE(s.napisano == redovi);
        ASSERT_GE(s.komadi.size(), 4u);
        for (std::size_t i = 0; i + 1 < s.komadi.size(); ++i) {
            EXPECT_LE(s.komadi[i].size(), komad);
            EXPECT_EQ(s.komadi[i].back(), '\n') << "piece " << i;
        }
    }
    std::vector<std::string> tekstovi = {"\n" + std::string(70000, 'x') + "\n"};
    for (const std::string_view slovo : {"\xc4\x90", "\xe2\x82\xac", "\xf0\x9f\x98\x80"})
        for (std::size_t pre = 1; pre < slovo.size(); ++pre)  // its bytes within the first piece
            tekstovi.push_back(std::string(komad - pre, 'x') + std::string(slovo) + "\n");
    for (const std::string& t : tekstovi) {
        proba_sistema s;
        s.izlaz_terminal = true;
        standardni_izlaz o(s);
        EXPECT_TRUE(o.pisi(t));
        EXPECT_TRUE(s.napisano == t) << t.size() << " bytes";
        EXPECT_GE(s.komadi.size(), 2u);
    }
}

// The terminal's character set is the locale's: at one of a byte a character (ISO-8859-2 here,
// a locale this system need not have, read by its name) every byte 80-9F shows as '?', inside
// UTF-8 too, for such a terminal takes each for C1 (9B is CSI); at a UTF-8 one, or where the locale
// names none, well-formed UTF-8 goes whole. Redirected, every byte goes as it is.
TEST(StandardOutput, AtAOneByteTerminalNoByteOfC1) {
    const std::string tekst =
        "x\xc4\x9b"
        "2J \xc5\xa0\xc2\x85 ab1\n";
    const std::string jednobajtno = "x\xc4?2J \xc5\xa0\xc2? ab1\n";
    const std::string utf8 =
        "x\xc4\x9b"
        "2J \xc5\xa0? ab1\n";
    const struct {
        const char* lc_all;
        bool terminal;
        const std::string& vidi;
    } slucajevi[] = {
        {"pl_PL.ISO-8859-2", true, jednobajtno},
        {"sr_RS.iso88592@latin", true, jednobajtno},
        {"ru_RU.KOI8-R", true, jednobajtno},
        {"C.UTF-8", true, utf8},
        {"xx_YY.utf8", true, utf8},
        {"", true, utf8},
        {"xx_YY", true, utf8},  // no set named, and no such locale: as UTF-8
        {"pl_PL.ISO-8859-2", false, tekst},
    };
    struct okolina {  // the locale's variables as they were, put back at the end
        std::vector<std::pair<const char*, std::string> > bile;
        okolina() {
            for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"})
                if (const char* s = std::getenv(v)) bile.emplace_back(v, s);
        }
        ~okolina() {
            for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"})
                unsetenv(v);
            for (const auto& [v, s] : bile)
                setenv(v, s.c_str(), 1);
        }
    } const sacuvana;
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(testing::Message()
                     << "LC_ALL=" << c.lc_all << (c.terminal ? "" : ", redirected"));
        setenv("LC_ALL", c.lc_all, 1);
        proba_sistema s;
        s.izlaz_terminal = c.terminal;
        standardni_izlaz o(s);
        EXPECT_TRUE(o.pisi(tekst));
        EXPECT_TRUE(s.napisano == c.vidi) << testing::PrintToString(s.napisano);
    }
}

// Standard input left non-blocking by the program's parent (EAGAIN) is waited for, as often as it
// is not ready, and read again; a wait that fails is a failed read.
TEST(StandardInput, NotReadyIsWaitedFor) {
    for (const unsigned otkazuje : {0u, 1u, 3u}) {
        proba_sistema s;
        s.ulaz = "ab12\n";
        s.prekinutih_citanja = 1;
        s.nespremnih_citanja = 3;
        s.cekanje_otkazuje = otkazuje;
        standardni_ulaz u(s);
        EXPECT_EQ(sve_iz(u), otkazuje == 0 ? "ab12\n" : "") << otkazuje;
        EXPECT_EQ(u.neuspeh(), otkazuje != 0) << otkazuje;
    }
}

// An open or an fstat that fails is a file that does not open, and so is a directory; the
// descriptor an fstat was asked of is closed.
TEST(InputFile, AFailedOpenOrFstatOpensNothing) {
    const privremena_datoteka f("ana ab12");
    const struct {
        bool otvaranje, fstat;
        const char* ime;
        std::size_t zatvorenih;
    } slucajevi[] = {
        {true, false, nullptr, 0},
        {false, true, nullptr, 1},
        {false, false, ".", 1},
    };
    for (const auto& c : slucajevi) {
        proba_sistema s;
        s.otvaranje_otkazuje = c.otvaranje;
        s.fstat_otkazuje = c.fstat;
        {
            const datoteka d = otvori(c.ime ? c.ime : f.ime().c_str(), s);
            EXPECT_FALSE(d);
        }
        EXPECT_EQ(s.zatvoreni.size(), c.zatvorenih);
    }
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
    // Without a page size the pages are not asked for, and the table loads whole all the same.
    proba_sistema bez_strane;
    bez_strane.strana = -1;
    bajtovi_u_memoriji g(velik_imenik(zapisa));
    tabela u(nullptr, bez_strane);
    ASSERT_EQ(ucitaj(g, u), prekid{});
    EXPECT_EQ(u.size(), zapisa);
    EXPECT_TRUE(bez_strane.saveti.empty());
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
