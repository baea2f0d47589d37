// The one order of codes: by the number a code carries from its third byte on, then byte by byte.
#pragma once

#include "record_table.hpp"

// The number a code carries from its third byte on, read as atoi reads it: an optional sign and
// the decimal digits up to the first other byte, 0 when there are none. A code holds no
// whitespace (it is a token), so there is none to skip. A code shorter than two bytes has numeric
// part 0. For a code of at most 5 bytes the result lies in -99..999.
int numericki_deo(const char* sifra);

// Compares the codes of two records (const zapis*), in the form qsort takes: negative when a
// comes first, zero when the codes are equal, positive when b comes first. Names take no part.
int poredi(const void* a, const void* b);

// Compares a search code k (const char*) with the code of a record r (const zapis*) in the same
// order, in the form bsearch takes.
int poredi2(const void* k, const void* r);

// Sorts the table in place, ascending in the order of poredi. The sort is stable: records with
// equal codes keep the order they had. It takes room of its own of a size that follows from the
// table's size alone, about 7 MB at the most beside 4 bytes for every 64 records of the table;
// when it cannot have that room it returns false and leaves the table as it was.
[[nodiscard]] bool sortiraj(tabela& t);
// The same sort with room in cache for at most `u_kesu` records instead of 65536: the same order,
// by the paths that large tables take, for tests on small ones.
[[nodiscard]] bool sortiraj(tabela& t, std::size_t u_kesu);

// The record of a table sorted by sortiraj whose code equals `sifra` byte for byte, or nullptr;
// when several carry that code, the first of them in the table, on every platform.
const zapis* pronadji(const tabela& t, const char* sifra);
