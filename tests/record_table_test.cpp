// Loading against a plain reading of the file format, the table's growth and memory, the record,
// and the listing's lines.
#include "record_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "helpers.hpp"

namespace {

using namespace std::string_literals;

struct ishod {
    std::vector<unos> zapisi;
    prekid prekinuto;
};

// Loads these bytes, given by the file `po` at a time; every record loaded must be the one
// napravi_zapis makes of its strings.
ishod ucitaj_bajtove(const std::string& bajtovi, std::size_t po = SIZE_MAX) {
    bajtovi_u_memoriji f(bajtovi, po);
    tabela t;
    const prekid p = ucitaj(f, t);
    EXPECT_TRUE(kao_napravljeni(t)) << "a field not zero after its string";
    return {parovi(t), p};
}

constexpr prekid ime_na(std::uint64_t red) {
    return {razlog::predugacko_ime, red};
}
constexpr prekid sifra_na(std::uint64_t red) {
    return {razlog::predugacka_sifra, red};
}

const std::vector<unos> tipicni = {{"ana", "ab12"}, {"ivan", "zz3"}, {"eva", "cd012"}};

struct slucaj_ucitavanja {
    const char* opis;
    std::string bajtovi;
    std::vector<unos> zapisi;
    prekid prekinuto;
};

// The widest name and code a field holds, and a byte more.
const std::string najsire_ime(sizeof(zapis::ime) - 1, 'n'), preduzo_ime(sizeof(zapis::ime), 'n');
const std::string najsira_sifra(sizeof(zapis::sifra) - 1, 's'),
    preduga_sifra(sizeof(zapis::sifra), 's');

const slucaj_ucitavanja slucajevi_ucitavanja[] = {
    {"empty file", "", {}, {}},
    {"whitespace only", " \t\n\r\v\f\r\n\n", {}, {}},
    {"pairs on one line", "ana ab12 ivan zz3 eva cd012", tipicni, {}},
    {"a pair a line", "ana ab12\nivan zz3\neva cd012\n", tipicni, {}},
    {"a token a line", "ana\nab12\nivan\nzz3\neva\ncd012", tipicni, {}},
    {"tabs, blank lines, CR LF", "\n\tana\t\tab12\r\n\r\n ivan zz3\f\veva\rcd012\r\n", tipicni, {}},
    {"odd token count drops the last", "ana ab12 ivan", {{"ana", "ab12"}}, {}},
    {"case and leading zeros kept", "Ana AB007", {{"Ana", "AB007"}}, {}},
    {"duplicate codes both kept", "a x1 b x1", {{"a", "x1"}, {"b", "x1"}}, {}},
    {"widest fields stored whole",
     najsire_ime + " " + najsira_sifra,
     {{najsire_ime, najsira_sifra}},
     {}},
    {"bytes above 127 pass through",
     "\xc5\xa1"
     "ana \xff\x80"
     "1",
     {{"\xc5\xa1"
       "ana",
       "\xff\x80"
       "1"}},
     {}},
    {"NUL ends the stored string", "a\0b ab12"s, {{"a", "ab12"}}, {}},
    {"Ctrl-Z ends the input", "ana ab12\x1aivan zz3", {{"ana", "ab12"}}, {}},
    {"Ctrl-Z inside a token ends it",
     "ana ab12 ivan zz3\x1a"
     "4 eva cd012",
     {{"ana", "ab12"}, {"ivan", "zz3"}},
     {}},
    {"Ctrl-Z before the code drops the name", "ana\x1a ab12", {}, {}},
    {"name too long", "ana ab12\n" + preduzo_ime + " ab1", {{"ana", "ab12"}}, ime_na(2)},
    {"code too long, on its own line",
     "ana ab12\r\nivan\r\n\r\n" + preduga_sifra,
     {{"ana", "ab12"}},
     sifra_na(4)},
    {"name is checked before code", "\n" + preduzo_ime + "\n" + preduga_sifra, {}, ime_na(2)},
    {"too long token with NUL counts every byte", "a\0bcdefghijklmnopqrst ab1"s, {}, ime_na(1)},
    {"long lone final token ignored", "ana ab12 " + std::string(1000, 'x'), {{"ana", "ab12"}}, {}},
    // Lines after the first, read whole when they have the usual form.
    {"widest fields on a later line",
     "a b1\n" + najsire_ime + " " + najsira_sifra + "\n",
     {{"a", "b1"}, {najsire_ime, najsira_sifra}},
     {}},
    {"code too long on a later line",
     "a b1\nivan " + najsira_sifra + "\neva " + preduga_sifra + "\n",
     {{"a", "b1"}, {"ivan", najsira_sifra}},
     sifra_na(3)},
    {"control bytes and NUL in later tokens",
     "a b1\nx\x01y a\0b\nc d\x02e\nf g3\n"s,
     {{"a", "b1"}, {"x\x01y", "a"}, {"c", "d\x02e"}, {"f", "g3"}},
     {}},
    {"line count through later pairs split over lines",
     "a b1\nc\nd2\ne f3\nivan " + preduga_sifra,
     {{"a", "b1"}, {"c", "d2"}, {"e", "f3"}},
     sifra_na(5)},
    {"Ctrl-Z right after a later code",
     "a b1\nc d2\x1a"
     "e f3\n",
     {{"a", "b1"}, {"c", "d2"}},
     {}},
    {"name one byte too long on a later line",
     "a b1\n" + preduzo_ime + " c1\nd e2\n",
     {{"a", "b1"}},
     ime_na(2)},
    {"code one byte too long on a later line",
     "a b1\nc " + preduga_sifra + "\nd e2\n",
     {{"a", "b1"}},
     sifra_na(2)},
    {"two separators before a later code",
     "a b1\nivan  zz3\neva\t\tcd012\n",
     {{"a", "b1"}, {"ivan", "zz3"}, {"eva", "cd012"}},
     {}},
    {"two separators before a later name",
     "a b1\n\nivan zz3\r\neva cd012\n",
     {{"a", "b1"}, {"ivan", "zz3"}, {"eva", "cd012"}},
     {}},
    {"CR, VT and FF between a later name and code are no lines",
     "a b1\nc\rd2\ne\vf3\ng\fh4\nivan " + preduga_sifra + "\n",
     {{"a", "b1"}, {"c", "d2"}, {"e", "f3"}, {"g", "h4"}},
     sifra_na(5)},
    {"NUL inside a later code cuts what is kept",
     "a b1\nc d\0e\nf \0g\nh i\0\n"s,
     {{"a", "b1"}, {"c", "d"}, {"f", ""}, {"h", "i"}},
     {}},
    {"NUL inside a later name cuts what is kept",
     "a b1\nc\0d e2\n\0f g3\n"s,
     {{"a", "b1"}, {"c", "e2"}, {"", "g3"}},
     {}},
    // The reader keeps 24 bytes of a token; one of exactly that many meets a control byte.
    {"a token of the kept width, then a control byte",
     std::string(24, 'x') + "\x01 ab1",
     {},
     ime_na(1)},
    {"a later token of the kept width, then a control byte",
     "a b1\n" + std::string(24, 'x') + "\x01 ab1",
     {{"a", "b1"}},
     ime_na(2)},
    {"a token one byte past the kept width, then a control byte",
     std::string(25, 'x') + "\x01 ab1",
     {},
     ime_na(1)},
};

// Each file read whole at once, and a byte a read, as a pipe may give it.
TEST(Loading, ReadsPairsInFileOrder) {
    for (const auto& s : slucajevi_ucitavanja)
        for (std::size_t po : {SIZE_MAX, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message() << s.opis << ", " << po << " a read");
            const ishod i = ucitaj_bajtove(s.bajtovi, po);
            EXPECT_EQ(i.prekinuto, s.prekinuto);
            EXPECT_EQ(i.zapisi, s.zapisi);  // after an error: the whole records before it
        }
}

// Tokens and line counts that cross the reader's internal buffer, and a token far longer than
// any buffer, which is consumed whole so the pairing after it stays intact.
TEST(Loading, TokensAcrossBufferBoundaries) {
    constexpr std::size_t bafer = prag_citaca::velicina_bafera;
    for (std::size_t pomak : {bafer - 1, bafer - 2, bafer - 3, 2 * bafer - 1}) {
        SCOPED_TRACE(pomak);
        const ishod i = ucitaj_bajtove(std::string(pomak, ' ') + "ivan zz3 ana ab12");
        EXPECT_EQ(i.zapisi, (std::vector<unos>{{"ivan", "zz3"}, {"ana", "ab12"}}));
    }
    const std::string dug(300000, 'x');
    EXPECT_EQ(ucitaj_bajtove("a b1\n\n" + dug + " c1").prekinuto, ime_na(3));
    EXPECT_EQ(ucitaj_bajtove("a " + dug).prekinuto, sifra_na(1));
    EXPECT_EQ(ucitaj_bajtove("a b1 " + dug).zapisi, (std::vector<unos>{{"a", "b1"}}));
    EXPECT_EQ(ucitaj_bajtove(std::string(70000, '\n') + preduzo_ime + " a1").prekinuto,
              ime_na(70001));
}

// Lines of every length of name and code, twice over, after filler lines, shifted so that the
// reader's first buffer ends at each of the places, twice the scan's reach, around where the two
// copies meet. The second buffer is short, and what the first left beyond its end must not be
// read again.
TEST(Loading, LinesAtEveryPlaceOfTheBufferEnd) {
    std::string linije_teksta;
    std::vector<unos> linije;
    for (std::size_t ime = 1; ime < sizeof(zapis::ime); ++ime)
        for (std::size_t sifra = 1; sifra < sizeof(zapis::sifra); ++sifra) {
            linije.emplace_back(std::string(ime, 'a' + ime), std::string(sifra, 'A' + sifra));
            linije_teksta += linije.back().first + ' ' + linije.back().second + '\n';
        }
    const std::string punilo = "p q1\n";
    for (std::size_t pomak = 0; pomak < 2 * prag_citaca::prozor; ++pomak) {
        SCOPED_TRACE(pomak);
        const std::size_t pre =
            prag_citaca::velicina_bafera - linije_teksta.size() - prag_citaca::prozor + pomak;
        std::string bajtovi(pre % punilo.size(), '\n');
        std::vector<unos> ocekivano(pre / punilo.size(), unos{"p", "q1"});
        for (std::size_t i = 0; i < pre / punilo.size(); ++i)
            bajtovi += punilo;
        bajtovi += linije_teksta + linije_teksta;
        ocekivano.insert(ocekivano.end(), linije.begin(), linije.end());
        ocekivano.insert(ocekivano.end(), linije.begin(), linije.end());
        EXPECT_EQ(ucitaj_bajtove(bajtovi).zapisi, ocekivano);
        const auto prelomi = std::count(bajtovi.begin(), bajtovi.end(), '\n');
        EXPECT_EQ(ucitaj_bajtove(bajtovi + "x " + preduga_sifra).prekinuto,
                  sifra_na(static_cast<std::uint64_t>(prelomi) + 1));
    }
}

// Random files over the bytes that matter to the reader, with tokens around each field's width:
// loading must give what a plain reading of the same bytes gives.
TEST(Loading, AgreesWithAPlainReading) {
    std::mt19937 gen(13);
    const std::string razdvoji = " \n\r\t\v\f";
    const std::string retki = "\0\x01\x1a\x1f"s;
    for (int krug = 0; krug < 3000; ++krug) {
        SCOPED_TRACE(krug);
        std::string bajtovi;
        const int tokena = gen() % 12;
        for (int r = 0; r < tokena; ++r) {
            for (unsigned n = 1 + gen() % 3; n > 0; --n)
                bajtovi += razdvoji[gen() % razdvoji.size()];
            const std::size_t duzina = 1 + gen() % (r % 2 ? 7 : 21);
            for (std::size_t i = 0; i < duzina; ++i)
                bajtovi += gen() % 16 ? static_cast<char>('a' + gen() % 26) : retki[gen() % 4];
        }
        if (gen() % 2) bajtovi += '\n';
        const ocekivano o = ucitaj_obicno(bajtovi);
        const ishod i = ucitaj_bajtove(bajtovi, 1 + gen() % 40);
        EXPECT_EQ(i.prekinuto, o.prekinuto);
        EXPECT_EQ(i.zapisi, o.zapisi);
    }
}

// A read of the file that fails after some good ones ends the load with its reason, wherever it
// falls (between tokens, inside a name or a code, inside a byte order mark or a UTF-16 unit, past
// the first buffer), unless the load stopped before it needed those bytes: at a Ctrl-Z, or at a
// token already too long.
TEST(Loading, AFailedReadEndsTheLoad) {
    const std::string dugacak = [] {
        std::string s;
        for (int i = 0; s.size() < 200000; ++i)
            s += "ime" + std::to_string(i) + " ab" + std::to_string(i % 999) + "\n";
        return s;
    }();
    std::u16string u16;
    utf8_u_utf16("ana ab12\nЈован cd3\n", u16);
    const std::string le = utf16_bajtovi(u16, false), be = utf16_bajtovi(u16, true);
    const prekid citanje{razlog::citanje, 0};
    const struct {
        const char* opis;
        std::string bajtovi;
        std::size_t dobrih;
        prekid prekinuto;
    } slucajevi[] = {
        {"at the very start", "ana ab12\n", 0, citanje},
        {"between two pairs", "ana ab12\nivan zz3\n", 9, citanje},
        {"inside a name", "ana ab12\nivan zz3\n", 11, citanje},
        {"inside a code", "ana ab12\nivan zz3\n", 16, citanje},
        {"after a lone name", "ana ab12\nivan", 13, citanje},
        {"where the file would end", "ana ab12\n", 9, citanje},
        {"past the first buffer", dugacak, 150001, citanje},
        {"inside a UTF-8 byte order mark",
         "\xef\xbb\xbf"
         "ana ab12",
         2, citanje},
        {"after a Ctrl-Z: the load ended there", "ana ab12\x1a ivan zz3", 15, {}},
        {"after a name too long", std::string(30, 'x') + " ab1 ivan zz3", 35, ime_na(1)},
        {"inside a name too long, which has no code then", std::string(30, 'x') + " ab1", 25,
         citanje},
        {"inside a UTF-16 mark", le, 1, citanje},
        {"inside a UTF-16 unit, little-endian", le, 7, citanje},
        {"between UTF-16 tokens, big-endian", be, 2 + 2 * 9, citanje},
        {"inside a Cyrillic name, big-endian", be, 2 + 2 * 11, citanje},
    };
    for (const auto& s : slucajevi)
        for (std::size_t po : {SIZE_MAX, std::size_t{1}}) {
            SCOPED_TRACE(testing::Message() << s.opis << ", " << po << " a read");
            bajtovi_u_memoriji f = bajtovi_u_memoriji::koji_otkazuju(s.bajtovi, s.dobrih, po);
            tabela t;
            EXPECT_EQ(ucitaj(f, t), s.prekinuto);
            const std::string_view dobri = std::string_view(s.bajtovi).substr(0, s.dobrih);
            EXPECT_EQ(ucitaj_obicno(dobri, true).prekinuto, s.prekinuto) << "the plain reading";
        }
}

// Random files, marked or not, that fail after a random number of good bytes: the load stops
// where a plain reading of the same good bytes says.
TEST(Loading, AFailedReadAgreesWithAPlainReading) {
    std::mt19937 gen(25);
    const std::string delovi[] = {
        " ", "\n", "\r\n", "a", "b7", "\xd0\x88", "\xf0\x9f\x98\x80", std::string(25, 'x'), "\x1a"};
    for (int proba = 0; proba < 600; ++proba) {
        std::string utf8;
        while (utf8.size() < gen() % 300)
            utf8 += delovi[gen() % (std::size(delovi) - (gen() % 4 ? 2 : 0))];
        std::u16string u;
        utf8_u_utf16(utf8, u);
        const std::string oblici[] = {utf8, "\xef\xbb\xbf" + utf8, utf16_bajtovi(u, false),
                                      utf16_bajtovi(u, true)};
        const std::string& bajtovi = oblici[proba % 4];
        const std::size_t dobrih = gen() % (bajtovi.size() + 2);
        const std::size_t po = 1 + gen() % 50;
        SCOPED_TRACE(testing::Message() << testing::PrintToString(bajtovi) << ", " << dobrih
                                        << " good, " << po << " a read");
        bajtovi_u_memoriji f = bajtovi_u_memoriji::koji_otkazuju(bajtovi, dobrih, po);
        tabela t;
        const prekid p = ucitaj(f, t);
        const ocekivano o = ucitaj_obicno(std::string_view(bajtovi).substr(0, dobrih), true);
        EXPECT_EQ(p, o.prekinuto);
        if (!p) {
            EXPECT_EQ(parovi(t), o.zapisi);
        }
    }
}

// A Ctrl-Z far into a file, after lone CRs and CR LF pairs, ends it there and nowhere else.
TEST(Loading, CtrlZDeepInAFile) {
    std::string bajtovi;
    std::vector<unos> ocekivano;
    for (int i = 0; bajtovi.size() < 196608; ++i) {
        const std::string broj = std::to_string(i);
        ocekivano.emplace_back("i" + broj, std::string(1, 'v') + broj[0]);
        bajtovi.append(ocekivano.back().first).append(i % 3 ? "\r" : "\r\n");
        bajtovi.append(ocekivano.back().second).append(i % 2 ? "\r\n" : "\r");
    }
    bajtovi +=
        "x v\x1a"
        "n\r\nivan zz3\r\n";
    ocekivano.emplace_back("x", "v");
    const ishod i = ucitaj_bajtove(bajtovi);
    EXPECT_EQ(i.prekinuto, prekid{});
    EXPECT_EQ(i.zapisi, ocekivano);
}

TEST(Loading, ManyRecordsKeepTheirOrder) {
    std::vector<unos> ocekivano;
    for (int i = 0; i < 100000; ++i)
        ocekivano.emplace_back("ime" + std::to_string(i), "ab" + std::to_string(i % 1000));
    EXPECT_EQ(ucitaj_bajtove(linije(ocekivano)).zapisi, ocekivano);
}

// A file saved with a byte order mark, in UTF-8 or UTF-16 of either order, loads as the same
// text without one: the same records, widths in UTF-8 bytes, the same line in a message.
TEST(Loading, MarkedFilesAsTheirUtf8Text) {
    std::mt19937 gen(11);
    const std::string delovi[] = {" ",  "\n",       "\r\n",     "\t",           "a",
                                  "b7", "\xc4\x90", "\xd0\x88", "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                  "1",  "\x1a"};
    for (int proba = 0; proba < 300; ++proba) {
        std::string utf8;
        const std::size_t duzina = gen() % 400;
        while (utf8.size() < duzina) {
            const std::size_t k = gen() % std::size(delovi);
            if (k == std::size(delovi) - 1 && gen() % 8) continue;  // Ctrl-Z now and then
            utf8 += delovi[k];
        }
        SCOPED_TRACE(testing::PrintToString(utf8));
        const ishod ocekivano = ucitaj_bajtove(utf8);
        std::u16string u;
        utf8_u_utf16(utf8, u);
        for (const std::string& oznaceno :
             {"\xef\xbb\xbf" + utf8, utf16_bajtovi(u, false), utf16_bajtovi(u, true)}) {
            // A mark and a unit may come parted between reads.
            const ishod i = ucitaj_bajtove(oznaceno, proba % 2 ? SIZE_MAX : 1 + gen() % 5);
            EXPECT_EQ(i.zapisi, ocekivano.zapisi);
            EXPECT_EQ(i.prekinuto, ocekivano.prekinuto);
        }
    }
}

// When memory gives no more than room for k records, the load keeps the whole records before it,
// k of them exactly, and says why it stopped; a file that fits exactly, or ends in a lone name,
// loads whole. Memory too tight for the geometric step must still give the table every record it
// has room for, however the halving of the step meets k.
TEST(Loading, StopsWhenMemoryRunsOut) {
    std::vector<unos> svi;
    for (int i = 0; i < 200; ++i)
        svi.emplace_back("ime" + std::to_string(i), "ab" + std::to_string(i));
    const std::string bajtovi = linije(svi);
    for (std::size_t k : {0u, 1u, 3u, 16u, 17u, 39u, 100u, 129u, 150u}) {
        SCOPED_TRACE(k);
        proba_memorije m;
        m.najvise = k * sizeof(zapis) + sizeof(zapis) - 1;
        const std::vector<unos> stane(svi.begin(), svi.begin() + k);
        {
            bajtovi_u_memoriji f(bajtovi);
            tabela t(&m);
            EXPECT_EQ(ucitaj(f, t), (prekid{razlog::nema_memorije, 0}));
            EXPECT_EQ(parovi(t), stane);
        }
        const std::string tacno = linije(stane);
        for (const std::string& kraj :
             {std::string(), std::string("usamljeno"), std::string(" ") + std::string(30, 'x')}) {
            bajtovi_u_memoriji f(tacno + kraj);
            tabela t(&m);
            EXPECT_EQ(ucitaj(f, t), prekid{});
            EXPECT_EQ(parovi(t), stane);
        }
    }
}

// Memory that refuses any one request of the table's, whichever it is: the load stops there with
// the records before it, and every earlier request made the table what it said it would.
TEST(Loading, AnyRefusedRequestStopsTheLoadCleanly) {
    std::vector<unos> svi;
    for (int i = 0; i < 500; ++i)
        svi.emplace_back("ime" + std::to_string(i), "ab" + std::to_string(i));
    const std::string bajtovi = linije(svi);
    proba_memorije sve;
    {
        bajtovi_u_memoriji f(bajtovi);
        tabela t(&sve);
        ASSERT_EQ(ucitaj(f, t), prekid{});
    }
    for (std::size_t k = 1; k <= sve.zahtevi.size(); ++k) {
        SCOPED_TRACE(k);
        proba_memorije m;
        m.odbija = k;
        bajtovi_u_memoriji f(bajtovi);
        tabela t(&m);
        const prekid p = ucitaj(f, t);
        const std::vector<unos> dobijeno = parovi(t);
        EXPECT_TRUE(p == prekid{} || p == (prekid{razlog::nema_memorije, 0}));
        EXPECT_EQ(dobijeno, std::vector<unos>(svi.begin(), svi.begin() + dobijeno.size()));
        if (!p) {
            EXPECT_EQ(dobijeno.size(), svi.size());
        }
    }
}

// A table loaded whole has room for exactly its records: the last block it asked for holds them
// and nothing more, whatever the growth left beyond them. Freeing the room of an empty table asks
// the memory for nothing, since a memory may refuse a request of no bytes.
TEST(Loading, TheTableIsSizedToItsRecords) {
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u, 1000u, 5000u}) {
        SCOPED_TRACE(n);
        std::vector<unos> v;
        for (std::size_t i = 0; i < n; ++i)
            v.emplace_back(std::to_string(i), std::to_string(i % 7) + "c");
        proba_memorije m;
        bajtovi_u_memoriji f(linije(v));
        tabela t(&m);
        ASSERT_EQ(ucitaj(f, t), prekid{});
        ASSERT_EQ(t.size(), n);
        if (n == 0) {
            EXPECT_EQ(t.begin(), nullptr);  // an empty table has no storage
        } else {
            EXPECT_EQ(m.zahtevi.back(), n * sizeof(zapis));
        }
        EXPECT_EQ(std::count(m.zahtevi.begin(), m.zahtevi.end(), 0u), 0);
    }
}

// A directory is UTF-8 only when every name and every code of it is well-formed UTF-8; one that
// is not, in a name or in a code, makes the whole directory the code page's.
TEST(Table, TheDirectorysEncoding) {
    const struct {
        std::vector<unos> zapisi;
        kodiranje k;
    } slucajevi[] = {
        {{}, kodiranje::utf8},
        {{{"ana", "ab12"},
          {"\xc4\x8c"
           "eda",
           "\xc4\x8dk1"}},
         kodiranje::utf8},
        {{{"Ana",
           "\xc8\x8a"
           "1"},
          {"\xc8"
           "eda",
           "ck1"}},
         kodiranje::ansi},
        {{{"ana", "ab12"}, {"eva", "\xe8k1"}}, kodiranje::ansi},
        {{{"\xe8"
           "eda",
           "ab1"},
          {"eva", "ab2"}},
         kodiranje::ansi},
    };
    for (const auto& s : slucajevi) {
        tabela t;
        napuni(t, s.zapisi);
        EXPECT_EQ(kodiranje_imenika(t), s.k) << testing::PrintToString(s.zapisi);
    }
}

// A record's field keeps its string's bytes up to the first NUL, at most its width less one, and
// zeros after them to its end, whatever it is given.
TEST(Record, FieldsTerminatedAndZeroAfter) {
    const struct {
        std::string ime, sifra;
        std::string polje_imena, polje_sifre;
    } slucajevi[] = {
        {"ana", "ab12", "ana" + std::string(sizeof(zapis::ime) - 3, '\0'),
         "ab12" + std::string(sizeof(zapis::sifra) - 4, '\0')},
        {najsire_ime, najsira_sifra, najsire_ime + '\0', najsira_sifra + '\0'},
        {najsire_ime + "xyz", najsira_sifra + "xyz", najsire_ime + '\0', najsira_sifra + '\0'},
        {"a\0b"s, "\0c"s, "a" + std::string(sizeof(zapis::ime) - 1, '\0'),
         std::string(sizeof(zapis::sifra), '\0')},
    };
    for (const auto& s : slucajevi) {
        const zapis z = napravi_zapis(s.ime, s.sifra);
        EXPECT_EQ(std::string(z.ime, sizeof z.ime), s.polje_imena);
        EXPECT_EQ(std::string(z.sifra, sizeof z.sifra), s.polje_sifre);
    }
}

// The table's storage grows far past the size where the platform gives it memory of another kind
// (on Windows, from 1 MiB, a reservation it then grows in, more than once here), keeps every
// record, shrinks to its records, and grows again from there with room for the next one.
TEST(Table, GrowsAndShrinksKeepingItsRecords) {
    const std::size_t n = 6000000;  // 156 MB
    proba_memorije m;
    tabela t(&m);
    for (std::size_t i = 0; i < n; ++i) {
        zapis z{};
        std::memcpy(&z, &i, sizeof i);
        ASSERT_TRUE(dodaj(t, z));
    }
    auto svi_na_mestu = [&](std::size_t koliko) {
        std::size_t i = 0;
        for (const zapis& z : t) {
            std::size_t j;
            std::memcpy(&j, &z, sizeof j);
            if (j != i++) return false;
        }
        return i == koliko;
    };
    EXPECT_TRUE(svi_na_mestu(n));
    t.sazmi();
    EXPECT_EQ(m.zahtevi.back(), n * sizeof(zapis));
    EXPECT_TRUE(svi_na_mestu(n));
    zapis poslednji{};
    std::memcpy(&poslednji, &n, sizeof n);
    ASSERT_TRUE(dodaj(t, poslednji));
    EXPECT_GE(m.zahtevi.back(), (n + 1) * sizeof(zapis));
    EXPECT_TRUE(svi_na_mestu(n + 1));
    t.oslobodi();
    EXPECT_TRUE(t.empty());
}

TEST(Listing, OneLinePerRecordInTableOrder) {
    tabela t;
    zapisnik prazan;
    ASSERT_TRUE(ispisi(t, prazan));
    EXPECT_EQ(prazan.sve(), "");

    std::vector<unos> v = {{"ivan", "zz3"}, {najsire_ime, najsira_sifra}, {"\xc5\xa1", "x"}};
    for (char c = 1; c < ' '; ++c) {  // bytes below 32 are kept, in the name and in the code
        v.emplace_back(std::string{'a', c, 'b'}, std::string{'c', c});
        v.emplace_back(std::string{c}, std::string{c, 'd', c});
    }
    for (int i = 0; i < 20000; ++i)
        v.emplace_back(std::to_string(i), std::to_string(i % 99999));
    for (std::size_t d = 1; d <= najduze_ime; ++d)  // each length of name and code, word ends
        v.emplace_back(std::string(d, 'a' + d), std::string(1 + d % najduza_sifra, 'A' + d));
    const std::string ocekivano = linije(v);
    napuni(t, v);
    zapisnik z;
    ASSERT_TRUE(ispisi(t, z));
    EXPECT_EQ(z.sve(), ocekivano);
}

// The widest line (a 19-byte name and a 5-byte code) written where every amount of the listing's
// buffer is left: a line may write past its own end, but never past the buffer.
TEST(Listing, TheWidestLineAtTheBufferEdge) {
    constexpr std::size_t bafer = najveci_deo_ispisa;
    const std::size_t najvise_imena = sizeof(zapis::ime) - 1,
                      najvise_sifre = sizeof(zapis::sifra) - 1;
    const std::size_t najduza = najvise_imena + 1 + najvise_sifre + 1;
    for (std::size_t ostalo = 1; ostalo <= 2 * najduza; ++ostalo) {
        SCOPED_TRACE(ostalo);
        // Lines that fill all but `ostalo` bytes of the buffer, then the widest.
        std::vector<unos> v;
        for (std::size_t popunjeno = 0; popunjeno < bafer - ostalo;) {
            std::size_t duzina = std::min(najduza, bafer - ostalo - popunjeno);
            if (bafer - ostalo - popunjeno - duzina < 4 && duzina > 4)
                duzina -= 4;  // keep 4 for a line
            if (duzina < 4) break;
            const std::size_t ime = std::min(najvise_imena, duzina - 3);
            v.emplace_back(std::string(ime, 'n'), std::string(duzina - 2 - ime, 's'));
            popunjeno += duzina;
        }
        v.emplace_back(najsire_ime, najsira_sifra);
        v.emplace_back("a", "b");
        tabela t;
        napuni(t, v);
        const std::string ocekivano = linije(v);
        zapisnik z;
        ASSERT_TRUE(ispisi(t, z));
        ASSERT_EQ(z.sve(), ocekivano);
    }
}

// A listing of names of two-byte letters, some 400 KB, in several writes.
std::vector<unos> dug_spisak() {
    std::vector<unos> v;
    for (int i = 0; i < 20000; ++i)
        v.emplace_back(
            "\xc4\x90or\xc4\x91"
            "evi\xc4\x87" +
                std::to_string(i),
            "ab" + std::to_string(i % 999));
    return v;
}

// Each write of the listing ends at a line's end and is at most najveci_deo_ispisa bytes, however
// long the listing: a console decides how to read a line's bytes from the whole line, and a
// character parted between two writes would reach it as two broken ones.
TEST(Listing, EveryWriteEndsALine) {
    const std::vector<unos> v = dug_spisak();
    tabela t;
    napuni(t, v);
    zapisnik z;
    ASSERT_TRUE(ispisi(t, z));
    ASSERT_GT(z.upisi.size(), 1u);
    for (const std::string& u : z.upisi) {
        EXPECT_EQ(u.back(), '\n');
        EXPECT_LE(u.size(), najveci_deo_ispisa);
    }
    EXPECT_EQ(z.sve(), linije(v));
}

// The first write that fails ends the listing: it says so, and nothing after it is written, even
// where a later write would succeed.
TEST(Listing, StopsAtTheFirstFailedWrite) {
    const std::vector<unos> v = dug_spisak();
    tabela t;
    napuni(t, v);
    zapisnik sve;
    ASSERT_TRUE(ispisi(t, sve));
    for (std::size_t k = 1; k <= sve.upisi.size(); ++k) {
        SCOPED_TRACE(k);
        zapisnik z;
        z.otkazuje = k;
        EXPECT_FALSE(ispisi(t, z));
        EXPECT_EQ(z.pokusaja, k);
        EXPECT_EQ(z.upisi, std::vector<std::string>(sve.upisi.begin(), sve.upisi.begin() + k - 1));
    }
}

}  // namespace
