// The program's inputs and output as the platform gives them. The named directory file and
// standard input are read as bytes on every platform, so that the program, not the platform's
// text mode, applies the rules of the format (a Ctrl-Z byte ends the input; CR is whitespace;
// lines end at LF). Standard output carries bytes too, except at a Windows console, where the
// user must read the text the bytes hold: there output and input go through the console's UTF-16
// interface. Everything that tells one platform from another is here.
#pragma once

#include <cstdio>
#include <string_view>

#ifdef _WIN32
#include <array>
#include <string>

#include "text_encoding.hpp"
#endif

// The input file, open for reading from its opening until zatvori or destruction.
class datoteka {
  public:
    datoteka() = default;
    explicit datoteka(std::FILE* f) : f_(f) {}
    datoteka(const datoteka&) = delete;  // returned only as a prvalue, which needs no copy
    datoteka& operator=(const datoteka&) = delete;
    ~datoteka() {
        if (f_) std::fclose(f_);
    }

    explicit operator bool() const { return f_ != nullptr; }
    std::FILE* get() const { return f_; }
    // Closes the file: 0 when it closes cleanly, -1 when the close fails.
    int zatvori();

  private:
    std::FILE* f_ = nullptr;
};

// Opens the named file for reading as bytes; an empty datoteka when it cannot be opened or is a
// directory. File names come as the platform gives them: bytes on Linux, UTF-16 on Windows, where
// the narrow form would carry only the names of one code page.
datoteka otvori(const char* putanja);
#ifdef _WIN32
datoteka otvori(const wchar_t* putanja);
#endif

// Standard input, a byte at a time: its bytes as they come, or at a Windows console the UTF-8 of
// what the user types (Ctrl-Z included, as the byte 26).
class ulaz {
  public:
    ulaz();
    ulaz(const ulaz&) = delete;
    ulaz& operator=(const ulaz&) = delete;

    // The next byte, or EOF once the input has ended or failed.
    int sledeci();

  private:
#ifdef _WIN32
    void* konzola_ = nullptr;  // the console's input handle, or null when input is redirected
    std::array<unsigned char, 128 * utf16_u_utf8::najvise> bajtovi_;  // a read, in UTF-8
    std::size_t poz_ = 0, kraj_ = 0;
    bool zavrsen_ = false;
    utf16_u_utf8 dekoder_;
#endif
};

// An output stream (standard output in the program): its bytes as written, or at a Windows
// console each line as the text it holds (see konzolni_tekst).
class izlaz {
  public:
    explicit izlaz(std::FILE* f);
    izlaz(const izlaz&) = delete;
    izlaz& operator=(const izlaz&) = delete;

    // Writes `tekst`: whole lines, or a text that no later write continues on its line but the
    // user's own (the prompt). A failure shows in isprazni.
    void pisi(std::string_view tekst);
    // Makes everything written so far reach its destination; false when any write has failed.
    bool isprazni();

  private:
    std::FILE* f_;
#ifdef _WIN32
    void* konzola_ = nullptr;  // the console's output handle, or null when f_ is not a console
    bool neuspeh_ = false;
    std::wstring siroko_;
#endif
};
