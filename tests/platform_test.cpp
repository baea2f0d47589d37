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
#include <unistd.h>

#include <cstring>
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
