#include "record_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "helpers.hpp"

namespace {

using namespace std::string_literals;

struct ishod {
    std::vector<par> zapisi;
    std::string poruka;
};

ishod ucitaj_bajtove(const std::string& bajtovi) {
    plik f = datoteka_sa(bajtovi);
    tabela t;
    const poruka p = ucitaj(f.get(), t);
    return {parovi(t), p.tekst};
}

const std::vector<par> tipicni = {{"ana", "ab12"}, {"ivan", "zz3"}, {"eva", "cd012"}};

struct slucaj_ucitavanja {
    const char* opis;
    std::string bajtovi;
    std::vector<par> zapisi;
    std::string poruka;
};

const std::string ime19(19, 'n'), ime20(20, 'n');

const slucaj_ucitavanja slucajevi_ucitavanja[] = {
    {"empty file", "", {}, ""},
    {"whitespace only", " \t\n\r\v\f\r\n\n", {}, ""},
    {"pairs on one line", "ana ab12 ivan zz3 eva cd012", tipicni, ""},
    {"a pair a line", "ana ab12\nivan zz3\neva cd012\n", tipicni, ""},
    {"a token a line", "ana\nab12\nivan\nzz3\neva\ncd012", tipicni, ""},
    {"tabs, blank lines, CR LF", "\n\tana\t\tab12\r\n\r\n ivan zz3\f\veva\rcd012\r\n", tipicni, ""},
    {"odd token count drops the last", "ana ab12 ivan", {{"ana", "ab12"}}, ""},
    {"case and leading zeros kept", "Ana AB007", {{"Ana", "AB007"}}, ""},
    {"duplicate codes both kept", "a x1 b x1", {{"a", "x1"}, {"b", "x1"}}, ""},
    {"widest fields stored whole", ime19 + " abcde", {{ime19, "abcde"}}, ""},
    {"bytes above 127 pass through",
     "\xc5\xa1"
     "ana \xff\x80"
     "1",
     {{"\xc5\xa1"
       "ana",
       "\xff\x80"
       "1"}},
     ""},
    {"NUL ends the stored string", "a\0b ab12"s, {{"a", "ab12"}}, ""},
    {"Ctrl-Z ends the input", "ana ab12\x1aivan zz3", {{"ana", "ab12"}}, ""},
    {"Ctrl-Z inside a token ends it",
     "ana ab12 ivan zz3\x1a"
     "4 eva cd012",
     {{"ana", "ab12"}, {"ivan", "zz3"}},
     ""},
    {"Ctrl-Z before the code drops the name", "ana\x1a ab12", {}, ""},
    {"name too long", "ana ab12\n" + ime20 + " ab1", {{"ana", "ab12"}}, "predugacko ime (red 2)"},
    {"code too long, on its own line",
     "ana ab12\r\nivan\r\n\r\nabcdef",
     {{"ana", "ab12"}},
     "predugacka sifra (red 4)"},
    {"name is checked before code", "\n" + ime20 + "\nabcdef", {}, "predugacko ime (red 2)"},
    {"too long token with NUL counts every byte",
     "a\0bcdefghijklmnopqrst ab1"s,
     {},
     "predugacko ime (red 1)"},
    {"long lone final token ignored", "ana ab12 " + std::string(1000, 'x'), {{"ana", "ab12"}}, ""},
    // Lines after the first, read whole when they have the usual form.
    {"widest fields on a later line",
     "a b1\n" + ime19 + " abcde\n",
     {{"a", "b1"}, {ime19, "abcde"}},
     ""},
    {"code too long on a later line",
     "a b1\nivan abcde\neva abcdef\n",
     {{"a", "b1"}, {"ivan", "abcde"}},
     "predugacka sifra (red 3)"},
    {"control bytes and NUL in later tokens",
     "a b1\nx\x01y a\0b\nc d\x02e\nf g3\n"s,
     {{"a", "b1"}, {"x\x01y", "a"}, {"c", "d\x02e"}, {"f", "g3"}},
     ""},
    {"line count through later pairs split over lines",
     "a b1\nc\nd2\ne f3\nivan abcdef",
     {{"a", "b1"}, {"c", "d2"}, {"e", "f3"}},
     "predugacka sifra (red 5)"},
    {"Ctrl-Z right after a later code",
     "a b1\nc d2\x1a"
     "e f3\n",
     {{"a", "b1"}, {"c", "d2"}},
     ""},
};

TEST(Loading, ReadsPairsInFileOrder) {
    for (const auto& s : slucajevi_ucitavanja) {
        SCOPED_TRACE(s.opis);
        const ishod i = ucitaj_bajtove(s.bajtovi);
        EXPECT_EQ(i.poruka, s.poruka);
        EXPECT_EQ(i.zapisi, s.zapisi);  // after an error: the whole records before it
    }
}

// Tokens and line counts that cross the reader's internal buffer, and a token far longer than
// any buffer, which is consumed whole so the pairing after it stays intact.
TEST(Loading, TokensAcrossBufferBoundaries) {
    for (std::size_t pomak : {65535u, 65534u, 65533u, 131071u}) {
        SCOPED_TRACE(pomak);
        const ishod i = ucitaj_bajtove(std::string(pomak, ' ') + "ivan zz3 ana ab12");
        EXPECT_EQ(i.zapisi, (std::vector<par>{{"ivan", "zz3"}, {"ana", "ab12"}}));
    }
    const std::string dug(300000, 'x');
    EXPECT_EQ(ucitaj_bajtove("a b1\n\n" + dug + " c1").poruka, "predugacko ime (red 3)");
    EXPECT_EQ(ucitaj_bajtove("a " + dug).poruka, "predugacka sifra (red 1)");
    EXPECT_EQ(ucitaj_bajtove("a b1 " + dug).zapisi, (std::vector<par>{{"a", "b1"}}));
    EXPECT_EQ(ucitaj_bajtove(std::string(70000, '\n') + ime20 + " a1").poruka,
              "predugacko ime (red 70001)");
}

// Lines of every length of name and code, twice over, after filler lines, shifted so that the
// reader's first buffer ends at each of the 64 places around where the two copies meet. The
// second buffer is short, and what the first left beyond its end must not be read again.
TEST(Loading, LinesAtEveryPlaceOfTheBufferEnd) {
    std::string redovi;
    std::vector<par> linije;
    for (std::size_t ime = 1; ime <= 19; ++ime)
        for (std::size_t sifra = 1; sifra <= 5; ++sifra) {
            linije.emplace_back(std::string(ime, 'a' + ime), std::string(sifra, 'A' + sifra));
            redovi += linije.back().first + ' ' + linije.back().second + '\n';
        }
    const std::string punilo = "p q1\n";
    for (std::size_t pomak = 0; pomak < 64; ++pomak) {
        SCOPED_TRACE(pomak);
        const std::size_t pre = 65536 - redovi.size() - 32 + pomak;
        std::string bajtovi(pre % punilo.size(), '\n');
        std::vector<par> ocekivano(pre / punilo.size(), par{"p", "q1"});
        for (std::size_t i = 0; i < pre / punilo.size(); ++i)
            bajtovi += punilo;
        bajtovi += redovi + redovi;
        ocekivano.insert(ocekivano.end(), linije.begin(), linije.end());
        ocekivano.insert(ocekivano.end(), linije.begin(), linije.end());
        EXPECT_EQ(ucitaj_bajtove(bajtovi).zapisi, ocekivano);
        const auto redova = std::count(bajtovi.begin(), bajtovi.end(), '\n');
        EXPECT_EQ(ucitaj_bajtove(bajtovi + "x abcdef").poruka,
                  "predugacka sifra (red " + std::to_string(redova + 1) + ")");
    }
}

TEST(Loading, ManyRecordsKeepTheirOrder) {
    std::string bajtovi;
    std::vector<par> ocekivano;
    for (int i = 0; i < 100000; ++i) {
        ocekivano.emplace_back("ime" + std::to_string(i), "ab" + std::to_string(i % 1000));
        bajtovi += ocekivano.back().first + ' ' + ocekivano.back().second + '\n';
    }
    EXPECT_EQ(ucitaj_bajtove(bajtovi).zapisi, ocekivano);
}

TEST(Listing, OneLinePerRecordInTableOrder) {
    tabela t;
    plik prazna = datoteka_sa("");
    ispisi(t, prazna.get());
    EXPECT_EQ(sadrzaj(prazna.get()), "");

    std::vector<par> v = {{"ivan", "zz3"}, {ime19, "abcde"}, {"\xc5\xa1", "x"}};
    std::string ocekivano;
    for (int i = 0; i < 20000; ++i)
        v.emplace_back(std::to_string(i), std::to_string(i % 99999));
    for (std::size_t d = 1; d <= 19; ++d)  // each length of name and code, word ends included
        v.emplace_back(std::string(d, 'a' + d), std::string(1 + d % 5, 'A' + d));
    for (const auto& [ime, sifra] : v)
        ocekivano.append(ime).append(" ").append(sifra).append("\n");
    napuni(t, v);
    plik f = datoteka_sa("");
    ispisi(t, f.get());
    EXPECT_EQ(sadrzaj(f.get()), ocekivano);
}

struct slucaj_reci {
    std::string ulaz;
    std::size_t duzina;
    std::string rec;
};

TEST(SearchToken, FirstTokenBoundedToACode) {
    const slucaj_reci slucajevi[] = {
        {"cd012\n", 5, "cd012"},
        {" \t\r\n\n zz3 ab12", 3, "zz3"},
        {"", 0, ""},
        {" \n\t ", 0, ""},
        {"abcdef", 6, ""},
        {std::string(1000000, 'y'), 6, ""},
        {"abcde", 5, "abcde"},
        {"\x1a"
         "ab",
         0, ""},
        {"ab\x1a"
         "cd",
         2, "ab"},
        {"a\0b"s, 3, "a"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ulaz.substr(0, 20));
        plik f = datoteka_sa(s.ulaz);
        char sifra[6];
        std::memset(sifra, '?', sizeof sifra);
        EXPECT_EQ(procitaj_rec(f.get(), sifra, 5), s.duzina);
        EXPECT_EQ(std::string(sifra), s.rec);
        EXPECT_EQ(std::string(sifra, sizeof sifra), s.rec + std::string(6 - s.rec.size(), '\0'));
    }
}

}  // namespace
