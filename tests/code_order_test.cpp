#include "code_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "helpers.hpp"

namespace {

TEST(NumericPart, ReadsFromTheThirdByte) {
    const struct {
        const char* sifra;
        int broj;
    } slucajevi[] = {
        {"ab12", 12},
        {"ab007", 7},
        {"421", 1},
        {"ab-5", -5},
        {"ab3x", 3},
        {"abcde", 0},
        {"ab", 0},
        {"a", 0},
        {"", 0},
        {"ab+7", 7},
        {"ab-", 0},
        {"ab+-1", 0},
        {"ab999", 999},
        {"ab-99", -99},
        {"ab-0", 0},
        {"\xff\xfe"
         "5",
         5},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(numericki_deo(s.sifra), s.broj) << s.sifra;
}

// Every tail of up to three bytes over the bytes that matter to atoi reads as atoi reads it.
TEST(NumericPart, AgreesWithAtoi) {
    const std::string bajtovi = "+-0179a\xff";
    std::vector<std::string> repovi = {""};
    for (int duzina = 0; duzina < 3; ++duzina) {
        for (std::size_t i = 0, n = repovi.size(); i < n; ++i)
            for (char b : bajtovi)
                repovi.push_back(repovi[i] + b);
    }
    for (const std::string& rep : repovi) {
        const std::string sifra = "xy" + rep;
        EXPECT_EQ(numericki_deo(sifra.c_str()), std::atoi(rep.c_str())) << sifra;
    }
}

TEST(Order, ExamplesFromTheDirectory) {
    const struct {
        const char* a;
        const char* b;
        int znak;
    } slucajevi[] = {
        {"zz3", "ab12", -1},    // the number decides before the letters
        {"AB12", "ab12", -1},   // equal numbers: capitals are smaller bytes
        {"ab+7", "ab7", -1},    // + is a smaller byte than 7
        {"ab-1", "ab", -1},     // a negative number comes before a missing one
        {"abcde", "ab0", 1},    // both 0: bytes decide
        {"ab", "abc5", -1},     // both 0: a prefix comes first
        {"abc5", "ab1", -1},    // 0 before 1
        {"abz", "ab\xe9", -1},  // bytes compare as unsigned
        {"a", "ab", -1},        // a one-byte code has numeric part 0
        {"ab12", "ab12", 0},   {"ab012", "ab12", -1},
    };
    for (const auto& s : slucajevi) {
        const zapis a = napravi_zapis("", s.a), b = napravi_zapis("", s.b);
        EXPECT_EQ(znak(poredi(&a, &b)), s.znak) << s.a << " : " << s.b;
        EXPECT_EQ(znak(poredi(&b, &a)), -s.znak) << s.b << " : " << s.a;
        EXPECT_EQ(znak(poredi2(s.a, &b)), s.znak) << s.a << " : " << s.b;
    }
}

TEST(Order, SearchFormAgreesWithSortForm) {
    for (const std::string& x : razne_sifre) {
        for (const std::string& y : razne_sifre) {
            const zapis a = napravi_zapis("", x), b = napravi_zapis("", y);
            EXPECT_EQ(znak(poredi2(x.c_str(), &b)), znak(poredi(&a, &b))) << x << " : " << y;
        }
    }
}

// The table as qsort with poredi sorts it: the definition the fast sort must equal.
std::vector<std::string> po_definiciji(std::vector<par> v) {
    tabela t;
    napuni(t, v);
    if (!t.empty()) std::qsort(t.begin(), t.size(), sizeof(zapis), poredi);
    return sifre(t);
}

void proveri_sortiranje(const std::vector<par>& v) {
    tabela t;
    napuni(t, v);
    sortiraj(t);
    ASSERT_EQ(sifre(t), po_definiciji(v));
    // A permutation: every record is still there with its own name.
    auto pre = v, posle = parovi(t);
    std::sort(pre.begin(), pre.end());
    std::sort(posle.begin(), posle.end());
    ASSERT_EQ(posle, pre);
}

TEST(Sorting, MatchesTheDefinitionOnEveryClassOfCode) {
    EXPECT_EQ(
        po_definiciji(
            {{"", "ab12"}, {"", "zz3"}, {"", "cd012"}, {"", "ab012"}, {"", "ab-5"}, {"", "xyz"}}),
        (std::vector<std::string>{"ab-5", "xyz", "zz3", "ab012", "ab12", "cd012"}));
    std::vector<par> v;
    for (const std::string& s : razne_sifre)
        v.emplace_back("n" + s, s);
    proveri_sortiranje(v);
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), v.begin(), v.end());  // with duplicates
    proveri_sortiranje(v);
}

// Tables of generated codes, each row aimed at one path of the sort: sizes on both sides of the
// point (256 records) up to which a run is sorted by whole keys, buckets sorted by keys (up to
// 65536 records) and buckets too large for them, split in place by their bytes first; pools of
// one record and of large blocks; passes that skip the bytes no code varies in.
TEST(Sorting, MatchesTheDefinitionOnGeneratedTables) {
    using sifra_od = std::string (*)(std::mt19937&, std::size_t);
    const struct {
        const char* opis;
        std::vector<std::size_t> velicine;
        sifra_od sifra;
    } slucajevi[] = {
        {"random codes over the bytes that matter to each digit",
         {0, 1, 2, 31, 100, 255, 256, 257, 1000, 50000},
         [](std::mt19937& gen, std::size_t) {
             const std::string bajtovi = "+-0159aAz\x7f\x80\xff";
             std::string s(1 + gen() % 5, ' ');
             for (char& b : s)
                 b = bajtovi[gen() % bajtovi.size()];
             return s;
         }},
        {"one code only", {5000}, [](std::mt19937&, std::size_t) { return std::string("ab12"); }},
        {"one numeric part, more records than a bucket sorted by keys",
         {200000},
         [](std::mt19937& gen, std::size_t) {
             const std::string bajtovi = "+-0aAz\x80\xff";
             const char* repovi[] = {"7", "07", "007", "7x", "+7", "07\xff"};
             return std::string{bajtovi[gen() % bajtovi.size()], bajtovi[gen() % bajtovi.size()]} +
                    repovi[gen() % std::size(repovi)];
         }},
        {"one numeric part in a bucket sorted by keys",
         {257, 1000, 65536},
         [](std::mt19937& gen, std::size_t) {
             return std::string{static_cast<char>('a' + gen() % 3),
                                static_cast<char>(gen() % 256 | 1)} +
                    "12";
         }},
        {"every numeric part, so that the pool takes large blocks of many buckets",
         {300000},
         [](std::mt19937& gen, std::size_t) {
             const int broj = static_cast<int>(gen() % 1099) - 99;
             return std::string(gen() % 2 ? "ab" : "zz") + std::to_string(broj);
         }},
        {"codes that differ only in the last byte, beyond the keys' bucket size",
         {70000},
         [](std::mt19937& gen, std::size_t) {
             return std::string("abxy") + static_cast<char>('a' + gen() % 26);
         }},
        // A bucket is renumbered while the product of the counts of values met at each of its
        // places (here 20 * 15 = 300) fits the room for keys, that of the table's records, and
        // goes by its bytes past that.
        {"two places with 20 and 15 values: by bytes in 299 records, renumbered in 300",
         {299, 300},
         [](std::mt19937&, std::size_t i) {
             return std::string{static_cast<char>(0xfe - 9 * (i % 20)),
                                static_cast<char>('!' + 7 * (i * 7 % 15))} +
                    "12";
         }},
        {"a bucket by bytes in which one place holds only two values",
         {300},
         [](std::mt19937&, std::size_t i) {
             return std::string{static_cast<char>(0xfe - i % 200), i < 200 ? 'b' : 'a'} + "12";
         }},
        {"codes of letters and digits, as the benchmark's, in every bucket",
         {20000},
         [](std::mt19937& gen, std::size_t) {
             std::string s{static_cast<char>('a' + gen() % 26),
                           static_cast<char>('a' + gen() % 26)};
             for (std::size_t i = 0, n = 1 + gen() % 3; i < n; ++i)
                 s += static_cast<char>('0' + gen() % 10);
             return s;
         }},
        // 0x78 and 0xf8 differ in the top bit alone; the pass for that byte must not be skipped.
        {"codes that differ only in a byte's top bit, in a bucket past the small sort",
         {257, 300, 70000},
         [](std::mt19937&, std::size_t i) { return std::string(i == 0 ? "ab7\xf8" : "ab7x"); }},
        {"codes that differ only in the top bit of their first byte",
         {257, 70000},
         [](std::mt19937&, std::size_t i) {
             return std::string(i == 0 ? "\xe1"
                                         "b1"
                                       : "ab1");
         }},
    };
    std::mt19937 gen(12);
    for (const auto& s : slucajevi)
        for (std::size_t n : s.velicine) {
            SCOPED_TRACE(testing::Message() << s.opis << ", " << n << " records");
            std::vector<par> v;
            for (std::size_t i = 0; i < n; ++i)
                v.emplace_back(std::to_string(i), s.sifra(gen, i));
            proveri_sortiranje(v);
        }
}

// Records with equal codes come out of the sort in an order of its own, which the listing shows.
// Tables with many repeated codes, taken through every path (a bucket split by its first byte,
// buckets renumbered and by bytes, the small sort), must list their names in the order this sort
// has always given, on every build: here a hash of the names in table order. A bucket pass that
// is not stable changes it, and so does a thread whose room sorts a bucket in another way: the
// second table has many buckets split by their first byte, and both threads take some.
TEST(Sorting, KeepsItsOrderOfEqualCodes) {
    struct slucaj {
        const char* opis;
        std::size_t zapisa;
        std::string (*sifra)(std::mt19937&);
        std::uint64_t hes;
    };
    const slucaj slucajevi[] = {
        {"every path", 300000,
         [](std::mt19937& gen) {
             std::string s{static_cast<char>('a' + gen() % 5), static_cast<char>('a' + gen() % 5)};
             const auto vrsta = gen() % 8;
             if (vrsta < 4) {  // numeric part 5: a bucket split by its first byte, then renumbered
                 s += std::string(gen() % 3, '0') + "5";
             } else if (vrsta == 4) {  // numeric part 7, two places of any byte: a bucket by bytes
                 s = {static_cast<char>(gen() % 255 + 1), static_cast<char>(gen() % 255 + 1), '7'};
             } else {  // every numeric part: small buckets
                 s += std::to_string(gen() % 1000);
             }
             return s;
         },
         26628930984280781u},
        {"twelve buckets split by their first byte", 12 * 70000,
         [](std::mt19937& gen) {
             std::string s{static_cast<char>('a' + gen() % 5), static_cast<char>('a' + gen() % 5)};
             s += std::string(gen() % 3, '0');
             s += std::to_string(gen() % 12);
             return s;
         },
         15858718264566986331u},
    };
    for (const slucaj& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        std::mt19937 gen(18);
        std::vector<par> v;
        for (std::size_t i = 0; i < s.zapisa; ++i)
            v.emplace_back(std::to_string(i), s.sifra(gen));
        tabela t;
        napuni(t, v);
        sortiraj(t);
        std::uint64_t h = 14695981039346656037u;  // FNV-1a over the names and their ends
        for (const zapis& z : t)
            for (const char* c = z.ime;; ++c) {
                h = (h ^ static_cast<unsigned char>(*c)) * 1099511628211u;
                if (*c == '\0') break;
            }
        EXPECT_EQ(h, s.hes);
    }
}

// Codes of one numeric part that differ in one byte only, for each of the code's bytes in turn,
// in runs on both sides of the sizes where the sort changes its method: the passes that skip
// the bytes no code varies in must not skip that one.
TEST(Sorting, MatchesTheDefinitionWhenCodesVaryInOneByte) {
    std::mt19937 gen(5);
    const std::string bajtovi = "+-0aAz\x01\x7f\x80\xff";
    for (std::size_t mesto = 0; mesto < sizeof(zapis::sifra) - 1; ++mesto)
        for (std::size_t n : {256u, 257u, 300u, 70000u}) {
            SCOPED_TRACE(testing::Message() << "byte " << mesto << ", " << n << " records");
            std::vector<par> v;
            for (std::size_t i = 0; i < n; ++i) {
                std::string s = mesto < 2 ? "xy7q" : "xyqqq";
                if (mesto == 4) s = "xyqq";
                s.resize(std::max(s.size(), mesto + 1), 'q');
                s[mesto] = bajtovi[gen() % bajtovi.size()];
                v.emplace_back(std::to_string(i), s);
            }
            proveri_sortiranje(v);
        }
}

TEST(Lookup, FindsOnlyTheWholeCode) {
    tabela t;
    napuni(t, {{"ana", "ab12"}, {"ivan", "zz3"}, {"eva", "cd012"}, {"ja", "a"}});
    sortiraj(t);
    const struct {
        const char* sifra;
        const char* ime;
    } slucajevi[] = {
        {"cd012", "eva"},  {"zz3", "ivan"},   {"ab12", "ana"}, {"a", "ja"},    {"ab012", nullptr},
        {"zz03", nullptr}, {"AB12", nullptr}, {"", nullptr},   {"b", nullptr},
    };
    for (const auto& s : slucajevi) {
        const zapis* z = pronadji(t, s.sifra);
        EXPECT_STREQ(z ? z->ime : "(nema)", s.ime ? s.ime : "(nema)") << s.sifra;
    }
    tabela prazna;
    EXPECT_EQ(pronadji(prazna, "ab12"), nullptr);
}

// Every code finds the first of the records that carry it, however many there are and wherever
// they stand in the table: each table size meets the search's halving at another place.
TEST(Lookup, FindsTheFirstOfEachLoadedCode) {
    for (int puta : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(puta);
        std::vector<par> v;
        for (std::size_t i = 0; i < razne_sifre.size(); ++i)
            for (int k = 0; k < puta; ++k)
                v.emplace_back(razne_sifre[i] + "_" + std::to_string(k), razne_sifre[i]);
        tabela t;
        napuni(t, v);
        sortiraj(t);
        for (const std::string& s : razne_sifre) {
            const zapis* z = pronadji(t, s.c_str());
            const zapis* prvi = std::find_if(
                t.begin(), t.end(), [&](const zapis& y) { return std::string(y.sifra) == s; });
            EXPECT_EQ(z, prvi) << s;
        }
    }
}

}  // namespace
