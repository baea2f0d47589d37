// The order of codes against its definition: numeric parts, the order, sorting every path of the
// sort (sizes, equal codes, memory refused) and the lookup.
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

// The sort's thresholds, and a size past the room in cache, at whose edges the tests aim.
using prag_sorta::blok;
using prag_sorta::malo;
using prag_sorta::najvise_u_kesu;
constexpr std::size_t vise_od_kesa = najvise_u_kesu + najvise_u_kesu / 8;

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
std::vector<std::string> po_definiciji(std::vector<unos> v) {
    tabela t;
    napuni(t, v);
    if (!t.empty()) std::qsort(t.begin(), t.size(), sizeof(zapis), poredi);
    return sifre(t);
}

// The table as a stable sort by poredi leaves it: the listing the sort must give.
std::vector<unos> stabilno(std::vector<unos> v) {
    std::stable_sort(v.begin(), v.end(), [](const unos& a, const unos& b) {
        const zapis x = napravi_zapis(a.first, a.second), y = napravi_zapis(b.first, b.second);
        return poredi(&x, &y) < 0;
    });
    return v;
}

void proveri_sortiranje(const std::vector<unos>& v) {
    tabela t;
    napuni(t, v);
    ASSERT_TRUE(sortiraj(t));
    ASSERT_EQ(sifre(t), po_definiciji(v));
    ASSERT_EQ(parovi(t), stabilno(v));
}

TEST(Sorting, MatchesTheDefinitionOnEveryClassOfCode) {
    EXPECT_EQ(
        po_definiciji(
            {{"", "ab12"}, {"", "zz3"}, {"", "cd012"}, {"", "ab012"}, {"", "ab-5"}, {"", "xyz"}}),
        (std::vector<std::string>{"ab-5", "xyz", "zz3", "ab012", "ab12", "cd012"}));
    std::vector<unos> v;
    for (const std::string& s : razne_sifre)
        v.emplace_back("n" + s, s);
    proveri_sortiranje(v);
    for (int i = 0; i < 3; ++i)
        v.insert(v.end(), v.begin(), v.end());  // with duplicates
    proveri_sortiranje(v);
}

// Tables of generated codes, each row aimed at one path of the sort: sizes on both sides of the
// point (`malo` records) up to which a run is sorted by whole keys, buckets sorted by keys (up to
// the room in cache) and buckets too large for them, split in place by their bytes first; pools
// of one record and of large blocks; passes that skip the bytes no code varies in.
TEST(Sorting, MatchesTheDefinitionOnGeneratedTables) {
    using sifra_od = std::string (*)(std::mt19937&, std::size_t);
    const struct {
        const char* opis;
        std::vector<std::size_t> velicine;
        sifra_od sifra;
    } slucajevi[] = {
        {"random codes over the bytes that matter to each digit",
         {0, 1, 2, 31, 100, malo - 1, malo, malo + 1, 1000, 50000},
         [](std::mt19937& gen, std::size_t) {
             const std::string bajtovi = "+-0159aAz\x7f\x80\xff";
             std::string s(1 + gen() % najduza_sifra, ' ');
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
         {malo + 1, 1000, najvise_u_kesu},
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
         {vise_od_kesa},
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
         {malo + 1, 300, vise_od_kesa},
         [](std::mt19937&, std::size_t i) { return std::string(i == 0 ? "ab7\xf8" : "ab7x"); }},
        {"codes that differ only in the top bit of their first byte",
         {malo + 1, vise_od_kesa},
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
            std::vector<unos> v;
            for (std::size_t i = 0; i < n; ++i)
                v.emplace_back(std::to_string(i), s.sifra(gen, i));
            proveri_sortiranje(v);
        }
}

// Records with equal codes keep the order they came in, by every path of the sort: alone in a
// small table, and among thousands of others with codes of the same numeric parts, with room in
// cache for all of them, for a few hundred, and for none.
TEST(Sorting, EqualCodesKeepTheirFileOrder) {
    // Under each code the file's order is not the names' order, which would hide a sort by name.
    const std::vector<unos> svoji = {{"jovan", "ab12"}, {"mika", "zz3"},    {"eva", "ab12"},
                                     {"ivan", "zz3"},   {"zoran", "ab012"}, {"ana", "ab12"}};
    const std::vector<unos> ocekivano = {{"mika", "zz3"},   {"ivan", "zz3"}, {"zoran", "ab012"},
                                         {"jovan", "ab12"}, {"eva", "ab12"}, {"ana", "ab12"}};
    for (std::size_t punilo : {0, 5000})
        for (std::size_t u_kesu : {najvise_u_kesu, std::size_t{300}, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message() << punilo << " others, room for " << u_kesu);
            // Ours spread among the others, whose codes begin with c to y, so none equals one
            // of ours.
            std::vector<unos> v;
            for (std::size_t k = 0; k < svoji.size(); ++k) {
                v.push_back(svoji[k]);
                for (std::size_t i = k * punilo / svoji.size(); i < (k + 1) * punilo / svoji.size();
                     ++i)
                    v.emplace_back("drugi" + std::to_string(i),
                                   std::string{static_cast<char>('c' + i % 23),
                                               static_cast<char>('a' + i / 23 % 26)} +
                                       (i % 3   ? "12"
                                        : i % 2 ? "3"
                                                : "012"));
            }
            tabela t;
            napuni(t, v);
            ASSERT_TRUE(sortiraj(t, u_kesu));
            std::vector<unos> nasi;
            for (const unos& z : parovi(t))
                if (z.first.rfind("drugi", 0) != 0) nasi.push_back(z);
            EXPECT_EQ(nasi, ocekivano);
            EXPECT_EQ(parovi(t), stabilno(v));
        }
}

// Every path of the sort gives the same order, that of a stable sort by poredi: tables with many
// records under each code, sorted with room in cache for a bucket, for a few hundred records
// (buckets split by their bytes through the pool, level after level), for fewer than the small
// sort takes, and for none. Each table fills some buckets' blocks exactly and uses the last
// bucket of the numeric part (999) and of a byte (255), at the edges of the pools.
TEST(Sorting, EveryPathGivesTheSameOrder) {
    using sifra_od = std::string (*)(std::mt19937&, std::size_t);
    const struct {
        const char* opis;
        std::size_t zapisa;
        sifra_od sifra;
    } slucajevi[] = {
        {"a few codes of letters and digits", 20000,
         [](std::mt19937& gen, std::size_t) {
             const char* sifre[] = {"ab12", "zz3",  "cd012", "ab012", "ab-5", "xyz",
                                    "AB12", "ab+7", "ab7",   "ab999", "zz999"};
             return std::string(sifre[gen() % std::size(sifre)]);
         }},
        {"codes of any bytes, few of them", 20000,
         [](std::mt19937& gen, std::size_t) {
             static const std::string bajtovi = "+-0179aAz\x01\x7f\x80\xff";
             std::string s(1 + gen() % najduza_sifra, ' ');
             for (char& b : s)
                 b = bajtovi[gen() % 4];
             s[0] = bajtovi[gen() % bajtovi.size()];
             return s;
         }},
        {"one numeric part, many values at each byte", 20000,
         [](std::mt19937& gen, std::size_t) {
             return std::string{static_cast<char>(1 + gen() % 255),
                                static_cast<char>(1 + gen() % 8), '9', '9', '9'};
         }},
        {"blocks filled exactly: a block's records of a code, then the next code", blok * 40,
         [](std::mt19937&, std::size_t i) {
             return std::string{static_cast<char>('a' + i / blok % 3), '\xff'} +
                    std::to_string(i / blok % 2 ? 999 : 12);
         }},
    };
    for (const auto& s : slucajevi)
        for (std::size_t u_kesu : {najvise_u_kesu, std::size_t{4096}, std::size_t{300},
                                   std::size_t{100}, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message() << s.opis << ", room for " << u_kesu);
            std::mt19937 gen(24);
            std::vector<unos> v;
            for (std::size_t i = 0; i < s.zapisa; ++i)
                v.emplace_back(std::to_string(i), s.sifra(gen, i));
            tabela t;
            napuni(t, v);
            ASSERT_TRUE(sortiraj(t, u_kesu));
            ASSERT_EQ(parovi(t), stabilno(v));
        }
}

// The sort takes its room from the table's memory. Whichever of its requests is refused, it says
// so and leaves the table as it was, or, where it can do without what it asked for, sorts it all
// the same; tables through the pool and in cache, one large enough that its words for blocks are
// given back after the first split, and one where no bucket fills a block, so that none are kept.
TEST(Sorting, ARefusedRequestForRoomLeavesTheTableAsItWas) {
    const struct {
        const char* opis;
        std::size_t zapisa, u_kesu;
        bool svi_brojevi;  // every numeric part, a few records each; else ten, many records each
    } slucajevi[] = {
        {"in cache", 5000, najvise_u_kesu, false},
        {"through the pool, buckets split again", 30000, 300, false},
        {"through the pool, no bucket fills a block", 1099 * (blok / 2), 100, true},
        {"a room of one record", 3000, 1, false},
    };
    for (const auto& s : slucajevi) {
        std::mt19937 gen(33);
        std::vector<unos> v;
        for (std::size_t i = 0; i < s.zapisa; ++i)
            v.emplace_back(std::to_string(i),
                           s.svi_brojevi ? "ab" + std::to_string(int(i % 1099) - 99)
                                         : std::string{static_cast<char>('a' + gen() % 3), 'x'} +
                                               std::to_string(gen() % 10));
        const std::vector<unos> sortirano = stabilno(v);
        proba_memorije sve;
        std::size_t zahteva_sorta;
        {
            tabela t(&sve);
            napuni(t, v);
            const std::size_t pre = sve.zahtevi.size();
            ASSERT_TRUE(sortiraj(t, s.u_kesu));
            ASSERT_EQ(parovi(t), sortirano);
            zahteva_sorta = sve.zahtevi.size() - pre;
        }
        ASSERT_GT(zahteva_sorta, 0u);
        for (std::size_t k = 1; k <= zahteva_sorta; ++k) {
            SCOPED_TRACE(testing::Message() << s.opis << ", request " << k << " refused");
            proba_memorije m;
            tabela t(&m);
            napuni(t, v);
            m.odbija = m.zahtevi.size() + k;
            if (sortiraj(t, s.u_kesu)) {
                EXPECT_EQ(parovi(t), sortirano);
            } else {
                EXPECT_EQ(parovi(t), v);
            }
        }
    }
}

// Codes of one numeric part that differ in one byte only, for each of the code's bytes in turn,
// in runs on both sides of the sizes where the sort changes its method: the passes that skip
// the bytes no code varies in must not skip that one.
TEST(Sorting, MatchesTheDefinitionWhenCodesVaryInOneByte) {
    std::mt19937 gen(5);
    const std::string bajtovi = "+-0aAz\x01\x7f\x80\xff";
    for (std::size_t polozaj = 0; polozaj < sizeof(zapis::sifra) - 1; ++polozaj)
        for (std::size_t n : {malo, malo + 1, std::size_t{300}, vise_od_kesa}) {
            SCOPED_TRACE(testing::Message() << "byte " << polozaj << ", " << n << " records");
            std::vector<unos> v;
            for (std::size_t i = 0; i < n; ++i) {
                std::string s = polozaj < 2 ? "xy7q" : "xyqqq";
                if (polozaj == 4) s = "xyqq";
                s.resize(std::max(s.size(), polozaj + 1), 'q');
                s[polozaj] = bajtovi[gen() % bajtovi.size()];
                v.emplace_back(std::to_string(i), s);
            }
            proveri_sortiranje(v);
        }
}

TEST(Lookup, FindsOnlyTheWholeCode) {
    tabela t;
    napuni(t, {{"ana", "ab12"}, {"ivan", "zz3"}, {"eva", "cd012"}, {"ja", "a"}});
    ASSERT_TRUE(sortiraj(t));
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
        std::vector<unos> v;
        for (std::size_t i = 0; i < razne_sifre.size(); ++i)
            for (int k = 0; k < puta; ++k)
                v.emplace_back(razne_sifre[i] + "_" + std::to_string(k), razne_sifre[i]);
        tabela t;
        napuni(t, v);
        ASSERT_TRUE(sortiraj(t));
        for (const std::string& s : razne_sifre) {
            const zapis* z = pronadji(t, s.c_str());
            const zapis* prvi = std::find_if(
                t.begin(), t.end(), [&](const zapis& y) { return std::string(y.sifra) == s; });
            EXPECT_EQ(z, prvi) << s;
        }
    }
}

}  // namespace
