// What the POSIX platform keeps in the classes of platform.hpp, which platform_posix.cpp works:
// the file's descriptor, and whether the standard streams are a terminal and how it reads bytes.
// The build names this header to platform.hpp (IMENIK_PLATFORMA_HPP) when it builds that file.
#pragma once

#include "text_encoding.hpp"

// A file name's characters as the start-up delivers them: bytes.
using znak_putanje = char;

// The directory file's descriptor; -1 when none is open.
using rucka_datoteke = int;
inline constexpr rucka_datoteke nijedna_rucka = -1;

struct stanje_ulaza {
    bool terminal = false;  // standard input is a terminal
};

struct stanje_izlaza {
    bool terminal = false;                       // standard output is a terminal
    skup_terminala skup = skup_terminala::utf8;  // how that terminal reads bytes
};
