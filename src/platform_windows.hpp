// What the Windows platform keeps in the classes of platform.hpp, which platform_windows.cpp
// works: the handles, whether each standard stream is a console, the UTF-8 of the console's
// typed units not given yet, and the UTF-16 room of the console's lines. The build names this
// header to platform.hpp (IMENIK_PLATFORMA_HPP) when it builds that file.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "text_encoding.hpp"

// A file name's characters as the start-up delivers them: UTF-16, where narrow names would carry
// only those of one code page.
using znak_putanje = wchar_t;

// The directory file's handle; null when none is open.
using rucka_datoteke = void*;
inline constexpr rucka_datoteke nijedna_rucka = nullptr;

struct stanje_ulaza {
    void* rucka = nullptr;  // the input's handle; null when it is closed
    bool konzola = false;   // it is a console
    // The most UTF-16 units one read of the console takes, and the UTF-8 of a read not given yet.
    static constexpr std::size_t jedinica_citanja = 128;
    std::array<unsigned char, jedinica_citanja * utf16_u_utf8::najvise> zadrzano;
    std::size_t od_zadrzanog = 0, zadrzano_bajtova = 0;
    utf16_u_utf8 dekoder;  // the console's units into UTF-8
};

struct stanje_izlaza {
    void* rucka = nullptr;  // the output's handle; null when it is closed
    bool konzola = false;   // it is a console
    kodiranje prikaz = kodiranje::utf8;
    std::unique_ptr<wchar_t[]> siroko;  // a text in UTF-16, for the console
    std::size_t jedinica = 0;           // units siroko has room for
};
