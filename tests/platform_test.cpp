#include "platform.hpp"

#include <gtest/gtest.h>

#include <string>

#include "helpers.hpp"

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
        const std::string red(100000, 'x');
        i.pisi(red);
        i.pisi("ime je: ana\n");
        EXPECT_FALSE(i.isprazni());
        EXPECT_GE(s.pisanja, 2);  // the flush itself went through
    }
    std::fclose(f);
}
#endif

}  // namespace
