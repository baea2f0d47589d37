#include "platform.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "helpers.hpp"

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#endif

namespace {

TEST(InputFile, OpensFilesAndRefusesDirectories) {
    EXPECT_FALSE(otvori("."));
    EXPECT_FALSE(otvori("no such file here.txt"));
    // The byte read to tell a directory is put back: the file reads whole.
    const std::string ime = "imenik_platform_test.txt";
    std::FILE* p = std::fopen(ime.c_str(), "wb");
    ASSERT_NE(p, nullptr);
    std::fputs("ana ab12", p);
    std::fclose(p);
    {
        datoteka d = otvori(ime.c_str());
        ASSERT_TRUE(d);
        EXPECT_EQ(sadrzaj(d.get()), "ana ab12");
        EXPECT_EQ(d.zatvori(), 0);
        EXPECT_FALSE(d);
    }
    std::remove(ime.c_str());
}

// The file is read as bytes on every platform: a UTF-16 file whose К is the bytes 1A 04 (Ctrl-Z,
// where a Windows text mode would end it) loads whole.
TEST(InputFile, ReadsItsBytes) {
    const std::string ime = "imenik_platform_utf16.txt";
    const std::string bajtovi = utf16_bajtovi(u"Кика ab1\nКоста ab2\n", false);
    std::FILE* p = std::fopen(ime.c_str(), "wb");
    ASSERT_NE(p, nullptr);
    std::fwrite(bajtovi.data(), 1, bajtovi.size(), p);
    std::fclose(p);
    {
        datoteka d = otvori(ime.c_str());
        ASSERT_TRUE(d);
        tabela t;
        EXPECT_EQ(ucitaj(d.get(), t), prekid{});
        EXPECT_EQ(parovi(t), (std::vector<unos>{{"Кика", "ab1"}, {"Коста", "ab2"}}));
    }
    std::remove(ime.c_str());
}

// A dropped input file is closed: 2,000 opened and dropped in turn all open, under a limit of 256
// open files (Windows' runtime has one of 512 of its own).
TEST(InputFile, ADroppedFileIsClosed) {
    const std::string ime = "imenik_platform_drop.txt";
    std::FILE* p = std::fopen(ime.c_str(), "wb");
    ASSERT_NE(p, nullptr);
    std::fclose(p);
#if __has_include(<sys/resource.h>)
    rlimit pre;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &pre), 0);
    rlimit nisko = pre;
    nisko.rlim_cur = std::min<rlim_t>(pre.rlim_cur, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &nisko), 0);
#endif
    int otvoreno = 0;
    for (int i = 0; i < 2000; ++i)
        otvoreno += static_cast<bool>(otvori(ime.c_str()));
#if __has_include(<sys/resource.h>)
    setrlimit(RLIMIT_NOFILE, &pre);
#endif
    EXPECT_EQ(otvoreno, 2000);
    std::remove(ime.c_str());
}

TEST(Output, WritesTheBytesAsTheyAre) {
    plik f = datoteka_sa("");
    izlaz i(f.get());
    i.pisi("ana ab12\n");
    i.pisi("\xc4\x90 \x8a\x01\n");
    i.pisi("Unesite sifru za pretragu: ");
    EXPECT_TRUE(i.isprazni());
    EXPECT_EQ(sadrzaj(f.get()), "ana ab12\n\xc4\x90 \x8a\x01\nUnesite sifru za pretragu: ");
}

#ifdef __GLIBC__
// A stream whose first write fails and whose later writes all succeed, as a pipe that is full
// for a moment.
struct jednom_pun {
    std::string primljeno;
    int pisanja = 0;
};

ssize_t pisi_jednom_pun(void* k, const char* b, std::size_t n) {
    auto* s = static_cast<jednom_pun*>(k);
    if (s->pisanja++ == 0) return 0;  // a cookie stream's failed write
    s->primljeno.append(b, n);
    return static_cast<ssize_t>(n);
}

// A write that failed in the middle makes the run a failure, even when what is written after it,
// and the last flush, succeed.
TEST(Output, AFailedWriteInTheMiddleIsAFailure) {
    jednom_pun s;
    std::FILE* f = fopencookie(&s, "w", {nullptr, pisi_jednom_pun, nullptr, nullptr});
    ASSERT_NE(f, nullptr);
    {
        izlaz i(f);
        const std::string linija(100000, 'x');
        i.pisi(linija);
        i.pisi("ime je: ana\n");
        EXPECT_FALSE(i.isprazni());
        EXPECT_GE(s.pisanja, 2);  // the flush itself went through
    }
    std::fclose(f);
}
#endif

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
