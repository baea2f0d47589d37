// Bytes as a table to sort: codes drawn from the input, each given to runs of records that the
// input says, so that equal codes are many and a table reaches thousands of records; sorted with
// room in cache for 1, 100, 300 or the default number of records, which sends it through the
// pool and its blocks, level after level, or through the sorts in cache. The sorted table must be
// the one a stable sort by poredi gives, record by record, names included: equal codes in the
// order they came.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "code_order.hpp"
#include "helpers.hpp"
#include "record_table.hpp"

namespace {

constexpr std::size_t najvise_zapisa = 20000;

// The input read in order, a byte at a time; 0 once it has ended.
struct bajtovi_ulaza {
    const std::uint8_t* p;
    std::size_t n, i = 0;
    unsigned sledeci() { return i < n ? p[i++] : 0; }
    bool ima() const { return i < n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p, std::size_t n) {
    bajtovi_ulaza u{p, n};
    const std::size_t sobe[] = {1, 100, 300, prag_sorta::najvise_u_kesu};
    const std::size_t u_kesu = sobe[u.sledeci() % std::size(sobe)];
    // The codes: a count, then each one's length (0 to 5) and its bytes, which become a code as
    // loading would store it (up to its first NUL).
    std::vector<std::string> sifre(1 + u.sledeci() % 16);
    for (std::string& s : sifre) {
        s.resize(u.sledeci() % (najduza_sifra + 1));
        for (char& b : s)
            b = static_cast<char>(u.sledeci());
    }
    // Runs: a code's index and how many records carry it, up to 256 a run. A record's name is its
    // place in the input.
    std::vector<zapis> v;
    while (u.ima() && v.size() < najvise_zapisa) {
        const std::string& s = sifre[u.sledeci() % sifre.size()];
        for (std::size_t k = 1 + u.sledeci(); k > 0 && v.size() < najvise_zapisa; --k)
            v.push_back(napravi_zapis(std::to_string(v.size()), s));
    }
    tabela t;
    for (const zapis& z : v)
        proveri(dodaj(t, z), "memory");
    proveri(sortiraj(t, u_kesu), "room for the sort");
    std::stable_sort(v.begin(), v.end(),
                     [](const zapis& a, const zapis& b) { return poredi(&a, &b) < 0; });
    proveri(std::equal(
                v.begin(), v.end(), t.begin(), t.end(),
                [](const zapis& a, const zapis& b) { return std::memcmp(&a, &b, sizeof a) == 0; }),
            "the table as a stable sort by poredi");
    return 0;
}
