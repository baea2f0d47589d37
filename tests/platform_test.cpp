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
#endif

namespace {

// A file's name as the platform takes it, from its UTF-8.
datoteka otvori_u8(const std::string& ime) {
    return otvori(std::filesystem::path(std::u8string(ime.begin(), ime.end())).c_str());
}

TEST(InputFile, OpensFilesAndRefusesDirectories) {
    EXPECT_FALSE(otvori_u8("."));
    EXPECT_FALSE(otvori_u8("no such file here.txt"));
    // The byte read to tell a directory is put back: the file reads whole.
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
