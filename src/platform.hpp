// The program's inputs and output as the platform gives them. The named directory file and
// standard input are read as bytes on every platform, so that the program, not the platform's
// text mode, applies the rules of the format (a Ctrl-Z byte ends the input; CR is whitespace;
// lines end at LF). Standard output carries bytes too, except at a Windows console, where the
// user must read the text the bytes hold: there output and input go through the console's UTF-16
// interface. Everything that tells one platform from another is here.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#ifdef _WIN32
#include <array>
#include <memory>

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

// The record table's memory: one block that grows and shrinks keeping its contents. Where the
// platform allows, growing never needs the old and the new block at once: on Linux realloc moves
// a large block by remapping it; on Windows a large block is address space reserved once, as much
// as the process has in one piece, and committed as it grows. Elsewhere, and past the
// reservation, it is realloc's block.
class prostor {
  public:
    prostor() = default;
    prostor(const prostor&) = delete;
    prostor& operator=(const prostor&) = delete;
    ~prostor() { oslobodi(); }

    void* adresa() const { return p_; }
    // Makes the block `bajtova` long (0 frees it), keeping its first bytes up to the shorter of
    // the two lengths. Returns false, leaving the block as it was, when memory runs out.
    [[nodiscard]] bool promeni(std::size_t bajtova);
    // Frees the block; adresa() is null afterwards.
    void oslobodi();
    // How long the block can grow where it is, without a copy: a reservation's length, or 0
    // where the platform does not say.
    std::size_t bez_selidbe() const;
    // Says that the block is written up to byte `bajt`. On Linux the kernel is then asked, in one
    // call, for the pages of the next 2 MiB of a large block, which costs far less than taking
    // them one fault at a time as the writer reaches them. It never changes the block's contents.
    // On Windows it does nothing.
    void pripremi(std::size_t bajt);

  private:
    void* p_ = nullptr;
    std::size_t velicina_ = 0;
#ifdef _WIN32
    bool rezervacija(std::size_t bajtova);
    std::size_t rezervisano_ = 0;  // bytes of address space reserved at p_, or 0 for a heap block
    std::size_t zauzeto_ = 0;      // bytes of the reservation committed
#else
    std::size_t pripremljeno_ = 0;  // the pages before this byte have been asked for
    bool priprema_radi_ = true;     // false once the kernel has refused the advice
#endif
};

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
    int sa_konzole();          // sledeci, at the console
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
    void na_konzolu(std::string_view tekst);  // pisi, at the console
    void* konzola_ = nullptr;  // the console's output handle, or null when f_ is not a console
    bool neuspeh_ = false;
    std::unique_ptr<wchar_t[]> siroko_;  // a text in UTF-16, for the console
    std::size_t mesta_ = 0;              // units siroko_ has room for
#endif
};
