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

// Sorts the table in place, ascending in the order of poredi. Records with equal codes end up
// in no particular order, but one that depends on the table alone, on every run and build, while
// memory suffices for the sort's buffers. A large table is sorted in part by a second thread,
// which changes nothing of the result. It never fails: when memory for its buffers is short,
// buckets go through in-place passes instead of keys, and records through a pool of one record
// per bucket instead of blocks, which is slower and sorts the same; with no thread to spare, one
// thread sorts it all.
void sortiraj(tabela& t);

// The record of a table sorted by sortiraj whose code equals `sifra` byte for byte, or nullptr;
// when several carry that code, the first of them in the table, on every platform.
const zapis* pronadji(const tabela& t, const char* sifra);
