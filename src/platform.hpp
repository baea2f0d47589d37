// What the program needs of the platform: the named directory file, standard input and output,
// and the table's memory. One interface for every platform; what both share is in platform.cpp,
// each platform's own in a file of its own, which the build chooses: platform_posix.cpp (Linux
// and other POSIX systems) and platform_windows.cpp.
//
// The directory file and standard input are read as bytes everywhere, so that the program, not a
// runtime's text mode, applies the rules of the format (a Ctrl-Z byte ends the input; CR is
// whitespace; lines end at LF). Standard output carries bytes too, except at a Windows console,
// where the user must read the text the bytes hold: there output and input go through the
// console's UTF-16 interface.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string_view>

#ifdef _WIN32  // what each platform keeps, in the private parts below
#include <array>
#include <memory>

#include "text_encoding.hpp"
#endif

// The input file, open for reading from its opening until zatvori or destruction.
class datoteka {
  public:
    datoteka() = default;
    // Takes a file just opened for reading (or null). A directory is refused: some systems open
    // one for reading and only its first read fails, saying what it is, so that read is made
    // here; the file is then closed and the datoteka empty. A byte the read gets is put back.
    explicit datoteka(std::FILE* f);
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
// directory. File names come as the platform gives them: bytes on POSIX systems, UTF-16 on
// Windows, where a narrow name would carry only the names of one code page (there a narrow name
// is taken as UTF-8).
datoteka otvori(const char* putanja);
#ifdef _WIN32
datoteka otvori(const wchar_t* putanja);
#endif

// The record table's memory: one block that grows and shrinks keeping its contents, without
// ever needing the old and the new block at once where the platform allows. On Linux realloc
// moves a large block by remapping its pages. On Windows a block of 64 MiB or more lives in
// address space reserved once, as much as the process has in one piece less 48 MiB, and
// committed as it grows; past the reservation it is realloc's block again.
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
    // How long the block can grow where it is, without a copy: on Windows a reservation's
    // length; 0 where the platform does not say.
    std::size_t bez_selidbe() const { return rezervisano_; }
    // Says that the block is written up to byte `bajt`. On Linux the kernel is then asked, in one
    // call, for the pages of the next 2 MiB of a block of 4 MiB or more, which costs less than
    // taking them a fault at a time as the writer reaches them. It never changes the block's
    // contents. On Windows it does nothing.
    void pripremi(std::size_t bajt);

  private:
    void* p_ = nullptr;
    std::size_t velicina_ = 0;
    std::size_t rezervisano_ = 0;  // bytes of address space reserved at p_; 0 for a heap block
    // The bytes at p_ whose pages are there: committed in a reservation on Windows, asked for on
    // Linux.
    std::size_t spremno_ = 0;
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
    // Takes what is left of the line the last byte came from, so that nothing typed on it is
    // left for the next program to read: at a Windows console, whose reads stop at a bounded
    // number of characters. Elsewhere a terminal's line is taken whole, and a stream's bytes
    // after the code are no one's, so it does nothing.
    void do_kraja_linije();
    // At a Windows console, a typed text given as its UTF-8 `tekst` in the ANSI code page (the one
    // "ANSI" files are saved in), when every character has a form there: written at `kuda`
    // and terminated, when it has at most `najvise` bytes; returns its length, or 0 when there is
    // none. Redirected input and other platforms have no other form: 0.
    std::size_t u_kodnoj_strani(std::string_view tekst, char* kuda, std::size_t najvise) const;

  private:
#ifdef _WIN32
    int sa_konzole();          // sledeci, at the console
    void* konzola_ = nullptr;  // the console's input handle, or null when input is redirected
    // One read of the console, in UTF-8: at most `jedinica_citanja` units of UTF-16, and what the
    // decoder held back before them.
    static constexpr std::size_t jedinica_citanja = 128;
    std::array<unsigned char, jedinica_citanja * utf16_u_utf8::najvise> bajtovi_;
    std::size_t poz_ = 0, procitano_ = 0;  // the next byte of bajtovi_, and how many there are
    bool zavrsen_ = false;                 // the console has no more input
    bool kraj_linije_ = true;              // the last read ended its line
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
    std::size_t jedinica_ = 0;           // units siroko_ has room for
#endif
};
