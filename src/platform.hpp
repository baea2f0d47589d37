// What the program needs of the platform: the named directory file, standard input and output,
// and blocks of memory. One interface for every platform: what a caller may rely on is said
// here; how each platform does it is in its own file (platform_posix.cpp, platform_windows.cpp),
// and what it keeps in the classes below in that file's header, both of which the build chooses;
// what they share is in platform.cpp.
#pragma once

#include <cstddef>
#include <string_view>

#include "byte_stream.hpp"
#include "system_calls.hpp"
#include "text_encoding.hpp"

// The platform's own header (platform_posix.hpp, platform_windows.hpp), named by the build: a
// character of a file name as the start-up delivers it (znak_putanje), the file's handle
// (rucka_datoteke, nijedna_rucka), and what standard input and output keep (stanje_ulaza,
// stanje_izlaza).
#include IMENIK_PLATFORMA_HPP

// The directory file, open for reading from otvori until zatvori or destruction. Its bytes come
// as they are in the file, each read straight from the system: no runtime's text mode changes
// them, and no runtime's buffer hides a failed read. A read that fails ends the file for good, as
// its end does; neither is read past.
class datoteka final : public izvor {
  public:
    datoteka() = default;
    datoteka(const datoteka&) = delete;  // returned only as a prvalue, which needs no copy
    datoteka& operator=(const datoteka&) = delete;
    ~datoteka();

    explicit operator bool() const { return rucka_ != nijedna; }
    std::size_t procitaj(unsigned char* kuda, std::size_t koliko) override;
    bool neuspeh() const override { return neuspeh_; }
    // Closes the file: 0 when it closes cleanly, -1 when the close fails.
    int zatvori();

  private:
    friend datoteka otvori(const znak_putanje* putanja, sistem& s);
    using rucka = rucka_datoteke;
    static constexpr rucka nijedna = nijedna_rucka;
    datoteka(sistem& s, rucka r) : sistem_(&s), rucka_(r) {}

    sistem* sistem_ = nullptr;
    rucka rucka_ = nijedna;
    bool zavrsen_ = false;  // the file has ended or a read of it has failed
    bool neuspeh_ = false;
};

// Opens the named file for reading, its calls made through `s`; an empty datoteka when it cannot
// be opened or is a directory.
datoteka otvori(const znak_putanje* putanja, sistem& s = pravi_sistem());

// What memory a run may take. The program takes whatever the system gives; a test may refuse a
// request, to see what the run does when memory runs out just there.
class memorija {
  public:
    // Whether a block may be made `bajtova` long; asked before each request to the system.
    virtual bool dozvoli(std::size_t bajtova) = 0;

  protected:
    ~memorija() = default;
};

// A block of memory that grows and shrinks keeping its contents, without ever needing the old
// and the new block at once where the platform allows: the record table's, and each piece of the
// sort's room.
class prostor {
  public:
    // A block with no memory yet, whose requests `m` may refuse (none when it is null), and whose
    // calls to the system go through `s`.
    explicit prostor(memorija* m = nullptr, sistem& s = pravi_sistem())
        : memorija_(m), sistem_(&s) {}
    prostor(const prostor&) = delete;
    prostor& operator=(const prostor&) = delete;
    ~prostor() { oslobodi(); }

    void* adresa() const { return p_; }
    // Makes the block `bajtova` long (0 frees it), keeping its first bytes up to the shorter of
    // the two lengths. Returns false, leaving the block as it was, when memory runs out.
    [[nodiscard]] bool promeni(std::size_t bajtova);
    // Frees the block; adresa() is null afterwards.
    void oslobodi();
    // How long the block can grow without a copy; 0 where the platform does not say.
    std::size_t bez_selidbe() const { return rezervisano_; }
    // Says that the block is written up to byte `bajt`, so that the platform may provide the pages
    // ahead of the writer at less cost than a fault a page. It never changes the contents.
    void pripremi(std::size_t bajt);
    // The memory the block's requests are asked of.
    memorija* dozvola_memorije() const { return memorija_; }

  private:
    // promeni, once the request is allowed: each platform's own.
    bool promeni_u_sistemu(std::size_t bajtova);

    memorija* memorija_;
    sistem* sistem_;
    void* p_ = nullptr;
    std::size_t velicina_ = 0;
    std::size_t rezervisano_ = 0;  // bytes of address space reserved at p_; 0 for a heap block
    std::size_t spremno_ = 0;      // the bytes at p_ whose pages are there
};

// Standard input: its bytes as they come, or at a Windows console the UTF-8 of what the user
// types (Ctrl-Z included, as the byte 26). Closed, it has nothing in it. Taken before the
// directory file is opened, so that the file never stands in for it.
class standardni_ulaz final : public izvor {
  public:
    explicit standardni_ulaz(sistem& s = pravi_sistem());
    standardni_ulaz(const standardni_ulaz&) = delete;
    standardni_ulaz& operator=(const standardni_ulaz&) = delete;

    std::size_t procitaj(unsigned char* kuda, std::size_t koliko) override;
    bool neuspeh() const override { return neuspeh_; }
    // Whether the user types it at a terminal, a line at a time; what is left of a line there
    // would go to the next program that reads it.
    bool terminal() const;
    // Whether it comes as characters rather than as bytes: at a Windows console, which gives what
    // the user types as text, not in any file's encoding.
    bool znakovi() const;
    // The search code in the other encoding, where a one-byte code page exists beside UTF-8 (on
    // Windows, the ANSI one): well-formed UTF-8 in that code page, other bytes read in it as UTF-8
    // (of a code of at most `najvise` bytes), when that has at most `najvise` bytes; written at
    // `kuda`, terminated, and its length returned. 0 when there is none, and on platforms without
    // such a code page.
    std::size_t u_drugom_kodiranju(std::string_view sifra, char* kuda, std::size_t najvise) const;
    // Whether the other encoding is tried first: for a code typed at a console that shows the
    // directory in the code page, as the user sees it.
    bool drugo_kodiranje_prvo(kodiranje prikaz) const {
        return znakovi() && prikaz == kodiranje::ansi;
    }

  private:
    sistem* sistem_;
    bool neuspeh_ = false;
    bool zavrsen_ = false;  // the input has ended or failed
    stanje_ulaza stanje_;   // the platform's own
};

// The UTF-8 text `tekst` in the ANSI code page (the one Windows tools save "ANSI" files in), when
// every character has a form there and that form has at most `najvise` bytes: written at `kuda`
// and terminated, and its length returned. 0 when there is none, and on platforms without such a
// code page.
std::size_t u_kodnoj_strani(std::string_view tekst, char* kuda, std::size_t najvise,
                            sistem& s = pravi_sistem());
// The other way: the text `tekst` read in the ANSI code page, as UTF-8, when that has at most
// `najvise` bytes: written at `kuda` and terminated, and its length returned. 0 when there is
// none, and on platforms without such a code page.
std::size_t iz_kodne_strane(std::string_view tekst, char* kuda, std::size_t najvise,
                            sistem& s = pravi_sistem());

// Standard output. Each write goes out at once, so that the prompt is seen before the program
// waits. Redirected, its bytes go as written, except that on Windows each line break goes out as
// CR LF, as text there ends its lines. At a Windows console each line goes as the text it holds,
// read in the directory's encoding (see konzolni_tekst); at a terminal elsewhere the bytes go as
// written but for control characters (see vidljivo). At either, a control character is shown as
// '?', so that nothing in a file can act on the screen. Closed, every write fails.
class standardni_izlaz final : public odrediste {
  public:
    explicit standardni_izlaz(sistem& s = pravi_sistem());
    standardni_izlaz(const standardni_izlaz&) = delete;
    standardni_izlaz& operator=(const standardni_izlaz&) = delete;

    bool pisi(std::string_view bajtovi) override;
    // Whether what reached the output so far ends a line, or nothing has.
    bool na_pocetku_linije() const { return na_pocetku_linije_; }
    // Whether text reaches the user through a one-byte code page beside UTF-8 (a Windows
    // console), so that the directory's encoding decides what the user sees.
    bool kroz_kodnu_stranu() const;
    // Shows every line from now on in the directory's encoding, where that decides what the user
    // sees (UTF-8 until then).
    void prikazuj(kodiranje k);

  private:
    // The platform's write of `bajtovi`: how many of their first bytes reached the output, all of
    // them when it succeeded.
    std::size_t posalji(std::string_view bajtovi);

    sistem* sistem_;
    bool na_pocetku_linije_ = true;
    stanje_izlaza stanje_;  // the platform's own
};
