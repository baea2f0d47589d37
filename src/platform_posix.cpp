// The platform on Linux and other POSIX systems: the table's memory from realloc, with its pages
// asked for ahead of the writer on Linux; standard input and output as bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform.hpp"

namespace {

// The pages of a block this large are asked for ahead of its writer: a smaller one is written
// before it would pay.
constexpr std::size_t najmanji_za_pripremu = std::size_t{4} << 20;
// How far ahead: one call provides this many bytes of pages, far more than one fault does, and
// what lies past the last record when the writing stops weighs little beside the sort's room.
constexpr std::size_t unapred = std::size_t{2} << 20;

}  // namespace

void prostor::pripremi(std::size_t bajt) {
#ifdef MADV_POPULATE_WRITE
    // Asked for again when the writer is within half the distance of the pages asked for.
    if (velicina_ < najmanji_za_pripremu || bajt + unapred / 2 < spremno_) return;
    // Whole pages from the first one not asked for yet up to `unapred` past the writer, within
    // the block. MADV_POPULATE_WRITE leaves a page that is already there as it is.
    const auto strana = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto pocetak = reinterpret_cast<std::uintptr_t>(p_);
    const std::uintptr_t od = (pocetak + spremno_) / strana * strana;
    const std::uintptr_t do_ = (pocetak + std::min(velicina_, bajt + unapred)) / strana * strana;
    if (do_ <= od) return;
    // A kernel without the advice refuses it: the writer's faults bring the pages, and the
    // advice is tried again only when the block has grown.
    const bool dato = madvise(reinterpret_cast<void*>(od), do_ - od, MADV_POPULATE_WRITE) == 0;
    spremno_ = dato ? do_ - pocetak : velicina_;
#else
    (void)bajt;
#endif
}

void prostor::oslobodi() {
    std::free(p_);
    p_ = nullptr;
    velicina_ = spremno_ = 0;
}

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova == 0) {
        oslobodi();
        return true;
    }
    void* novi = std::realloc(p_, bajtova);
    if (!novi) return false;
    p_ = novi;
    velicina_ = bajtova;
    // The bytes kept have been written or copied, so their pages are there wherever they are.
    spremno_ = std::min(spremno_, bajtova);
    return true;
}

datoteka otvori(const char* putanja) {
    return datoteka(std::fopen(putanja, "rb"));
}

ulaz::ulaz() = default;

int ulaz::sledeci() {
    return std::getc(stdin);
}

void ulaz::do_kraja_linije() {}

std::size_t ulaz::u_kodnoj_strani(std::string_view, char*, std::size_t) const {
    return 0;
}

izlaz::izlaz(std::FILE* f) : f_(f) {}

void izlaz::pisi(std::string_view tekst) {
    std::fwrite(tekst.data(), 1, tekst.size(), f_);
}

bool izlaz::isprazni() {
    return std::fflush(f_) == 0 && !std::ferror(f_);
}
