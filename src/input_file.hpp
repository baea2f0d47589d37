// The program's inputs as bytes: the named directory file and standard input. Each is read as
// bytes on every platform, so that the program, not the platform's text mode, applies the rules
// of the format (a Ctrl-Z byte ends the input; CR is whitespace; lines end at LF).
#pragma once

#include <cstdio>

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

// Standard input, switched to reading bytes where the platform would translate them.
std::FILE* standardni_ulaz();
