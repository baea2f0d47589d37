// The one order of codes: by the number a code carries from its third byte on, then byte by byte.
#pragma once

#include <cstddef>

#include "record_table.hpp"

// The number a code carries from its third byte on, read as atoi reads it: an optional sign and
// the decimal digits up to the first other byte, 0 when there are none. A code holds no
// whitespace (it is a token), so there is none to skip. A code shorter than two bytes has numeric
// part 0. For a code of at most 5 bytes, as zapis::sifra holds, the result lies in -99..999.
int numericki_deo(const char* sifra);

// Compares the codes of two records (const zapis*), in the form qsort takes: negative when a
// comes first, zero when the codes are equal, positive when b comes first. Names take no part.
int poredi(const void* a, const void* b);

// Compares a search code k (const char*) with the code of a record r (const zapis*) in the same
// order, in the form bsearch takes.
int poredi2(const void* k, const void* r);

// The sizes at which the sort takes another path to the same order, named so that the tests can
// aim at each edge: a run of at most `malo` records, a range of at most the room in cache
// (`najvise_u_kesu` records, or fewer when the caller asks), and the `blok` records that a larger
// range is moved by. The paths themselves are described where the sort is written.
namespace prag_sorta {
inline constexpr std::size_t malo = 256;
inline constexpr std::size_t najvise_u_kesu = std::size_t{1} << 16;
inline constexpr std::size_t blok = 64;
}  // namespace prag_sorta

// Sorts the table in place, ascending in the order of poredi. The sort is stable: records with
// equal codes keep the order they had. It takes room of its own, from the table's memory, of a
// size that follows from the table's size alone, about 7 MB at the most beside 4 bytes for every
// 64 records of the table; when it cannot have that room it returns false and leaves the table
// as it was. Room in cache for fewer records than `najvise_u_kesu` gives the same order, by the
// paths that larger tables take: for tests on small ones.
[[nodiscard]] bool sortiraj(tabela& t, std::size_t u_kesu = prag_sorta::najvise_u_kesu);

// The record of a table sorted by sortiraj whose code equals `sifra` byte for byte, or nullptr;
// when several carry that code, the first of them in the table, on every platform.
const zapis* pronadji(const tabela& t, const char* sifra);
