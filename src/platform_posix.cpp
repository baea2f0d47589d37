// The platform on Linux and other POSIX systems: memory from realloc, with a large table's pages
// asked for ahead of its writer on Linux; standard input and output read and written through
// their descriptors, as bytes.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform.hpp"

namespace {

// The pages of a block this large are asked for ahead of its writer: a smaller one is written
// before it would pay.
constexpr std::size_t najmanji_za_pripremu = std::size_t{4} << 20;
// How far ahead: one call provides this many bytes of pages, far more than one fault does, and
// what lies past the last record when the writing stops weighs little beside the sort's room.
constexpr std::size_t unapred = std::size_t{2} << 20;

// Whether descriptor d is open: standard input closed is one the run must not read, since the
// directory file opened next takes its number.
bool otvoren(sistem& s, int d) {
    return s.fcntl(d, F_GETFD) != -1 || errno != EBADF;
}

// Whether a call that failed with errno `zasto` failed only because its descriptor, left
// non-blocking by whoever handed it over, is not ready: no failure, but a wait.
bool ceka(int zasto) {
    return zasto == EAGAIN || zasto == EWOULDBLOCK;
}

// Waits until descriptor d is ready for `dogadjaj` (POLLIN, POLLOUT), or has met its end or an
// error, which the next read or write then tells; false when the wait itself fails.
bool sacekaj(sistem& s, int d, short dogadjaj) {
    pollfd o{d, dogadjaj, 0};
    for (;;) {
        if (s.poll(&o, 1, -1) > 0) return true;
        if (errno != EINTR) return false;
    }
}

// A read of descriptor d into [kuda, kuda + koliko), retried when a signal interrupts it and
// waited for while the descriptor is not ready: the bytes it gave, or 0 once it has given its end
// or failed, which `zavrsen` and `neuspeh` then say for good. Once ended, the descriptor is not
// read again.
std::size_t procitaj_opisnik(sistem& s, int d, unsigned char* kuda, std::size_t koliko,
                             bool& zavrsen, bool& neuspeh) {
    while (!zavrsen) {
        const ssize_t n = s.read(d, kuda, koliko);
        if (n > 0) return static_cast<std::size_t>(n);
        if (n < 0 && (errno == EINTR || (ceka(errno) && sacekaj(s, d, POLLIN)))) continue;
        zavrsen = true;
        neuspeh = n < 0;
    }
    return 0;
}

class posix_sistem final : public sistem {};

}  // namespace

int sistem::open(const char* putanja, int zastavice) {
    return ::open(putanja, zastavice);
}
int sistem::fstat(int d, struct stat* o) {
    return ::fstat(d, o);
}
ssize_t sistem::read(int d, void* kuda, std::size_t koliko) {
    return ::read(d, kuda, koliko);
}
ssize_t sistem::write(int d, const void* sta, std::size_t koliko) {
    return ::write(d, sta, koliko);
}
int sistem::close(int d) {
    return ::close(d);
}
int sistem::fcntl(int d, int komanda) {
    return ::fcntl(d, komanda);
}
int sistem::madvise(void* adresa, std::size_t duzina, int savet) {
    return ::madvise(adresa, duzina, savet);
}
int sistem::isatty(int d) {
    return ::isatty(d);
}
int sistem::poll(pollfd* opisnici, nfds_t broj, int cekanje) {
    return ::poll(opisnici, broj, cekanje);
}
long sistem::sysconf(int ime) {
    return ::sysconf(ime);
}

sistem& pravi_sistem() {
    static posix_sistem s;
    return s;
}

void prostor::pripremi(std::size_t bajt) {
#ifdef MADV_POPULATE_WRITE
    // Asked for again when the writer is within half the distance of the pages asked for.
    if (velicina_ < najmanji_za_pripremu || bajt + unapred / 2 < spremno_) return;
    // Whole pages from the first one not asked for yet up to `unapred` past the writer, within
    // the block. MADV_POPULATE_WRITE leaves a page that is already there as it is.
    const long velicina_strane = sistem_->sysconf(_SC_PAGESIZE);
    if (velicina_strane <= 0) {  // no page size known: the writer's faults bring the pages
        spremno_ = velicina_;
        return;
    }
    const auto strana = static_cast<std::uintptr_t>(velicina_strane);
    const auto pocetak = reinterpret_cast<std::uintptr_t>(p_);
    const std::uintptr_t od = (pocetak + spremno_) / strana * strana;
    const std::uintptr_t do_ = (pocetak + std::min(velicina_, bajt + unapred)) / strana * strana;
    if (do_ <= od) return;
    // A kernel without the advice refuses it: the writer's faults bring the pages, and the
    // advice is tried again only when the block has grown.
    const bool dato =
        sistem_->madvise(reinterpret_cast<void*>(od), do_ - od, MADV_POPULATE_WRITE) == 0;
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

// On Linux realloc moves a large block by remapping its pages, not by copying them.
bool prostor::promeni_u_sistemu(std::size_t bajtova) {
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

// A directory opens for reading here, and only its reads fail: it is refused at the open.
datoteka otvori(const char* putanja, sistem& s) {
    const int d = s.open(putanja, O_RDONLY | O_CLOEXEC);
    struct stat o;
    if (d >= 0 && (s.fstat(d, &o) != 0 || S_ISDIR(o.st_mode))) {
        s.close(d);
        return datoteka(s, datoteka::nijedna);
    }
    return datoteka(s, d < 0 ? datoteka::nijedna : d);
}

datoteka::~datoteka() {
    if (rucka_ != nijedna) sistem_->close(rucka_);
}

std::size_t datoteka::procitaj(unsigned char* kuda, std::size_t koliko) {
    return procitaj_opisnik(*sistem_, rucka_, kuda, koliko, zavrsen_, neuspeh_);
}

int datoteka::zatvori() {
    const int r = sistem_->close(rucka_);
    rucka_ = nijedna;
    return r == 0 ? 0 : -1;
}

// Descriptor 0, read directly: a read returns what is there (at a terminal, the line typed),
// without waiting to fill a buffer.
standardni_ulaz::standardni_ulaz(sistem& s)
    : sistem_(&s),
      zavrsen_(!otvoren(s, STDIN_FILENO)),
      stanje_{!zavrsen_ && s.isatty(STDIN_FILENO)} {}

std::size_t standardni_ulaz::procitaj(unsigned char* kuda, std::size_t koliko) {
    return procitaj_opisnik(*sistem_, STDIN_FILENO, kuda, koliko, zavrsen_, neuspeh_);
}

bool standardni_ulaz::terminal() const {
    return stanje_.terminal;
}

bool standardni_ulaz::znakovi() const {
    return false;
}

std::size_t u_kodnoj_strani(std::string_view, char*, std::size_t, sistem&) {
    return 0;
}

std::size_t iz_kodne_strane(std::string_view, char*, std::size_t, sistem&) {
    return 0;
}

namespace {

// The character set the user's terminal reads bytes in, as the locale says it: the set named
// after the dot of the first of LC_ALL, LC_CTYPE and LANG that is set (POSIX's order), and for a
// name that gives none (pl_PL, sr_RS@latin) the C library's reading of it, a set of one byte a
// character other than the C locale's ASCII. The name decides where it can, since loading a locale
// costs the start-up more than the rest of it at a terminal; the program's locale is left as it
// was, the C locale, for nothing else it does depends on one.
skup_terminala skup_znakova_terminala() {
    const char* lokal = nullptr;
    for (const char* promenljiva : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* vrednost = std::getenv(promenljiva); vrednost && *vrednost) {
            lokal = vrednost;
            break;
        }
    if (!lokal) return skup_terminala::utf8;
    const std::string_view ime(lokal);
    if (ime == "C" || ime == "POSIX" || ime.find('.') != std::string_view::npos)
        return skup_po_imenu(ime);
    if (!std::setlocale(LC_CTYPE, "")) return skup_terminala::utf8;
    const bool jednobajtni =
        MB_CUR_MAX == 1 && std::string_view(nl_langinfo(CODESET)) != "ANSI_X3.4-1968";
    std::setlocale(LC_CTYPE, "C");
    return jednobajtni ? skup_terminala::jednobajtni : skup_terminala::utf8;
}

}  // namespace

// Descriptor 1, written directly. Closed, its writes fail, and so they do when the directory file
// has taken its number, since that is open for reading only. A pipe whose reader has gone ends the
// run by SIGPIPE, as it ends other programs that write to one.
standardni_izlaz::standardni_izlaz(sistem& s) : sistem_(&s) {
    stanje_.terminal = s.isatty(STDOUT_FILENO) == 1;
    if (stanje_.terminal) stanje_.skup = skup_znakova_terminala();
}

bool standardni_izlaz::kroz_kodnu_stranu() const {
    return false;
}

void standardni_izlaz::prikazuj(kodiranje) {}

namespace {

// Writes `bajtovi` to descriptor 1, carrying on after a write that falls short or is interrupted,
// and waiting while the descriptor is non-blocking and full: how many of their first bytes went,
// all of them when it succeeded.
std::size_t napisi(sistem& s, std::string_view bajtovi) {
    std::size_t napisano = 0;
    while (napisano < bajtovi.size()) {
        const ssize_t n =
            s.write(STDOUT_FILENO, bajtovi.data() + napisano, bajtovi.size() - napisano);
        if (n > 0) {
            napisano += static_cast<std::size_t>(n);
        } else if (n == 0 ||
                   (errno != EINTR && !(ceka(errno) && sacekaj(s, STDOUT_FILENO, POLLOUT)))) {
            break;
        }
    }
    return napisano;
}

// standardni_izlaz::posalji at a terminal that reads bytes as `skup` says: a piece at a time, with
// its control characters shown as '?'. A piece ends after its last line break, or else between
// two characters, so that none is parted.
std::size_t na_terminal(sistem& s, skup_terminala skup, std::string_view bajtovi) {
    char deo[1 << 16];
    std::size_t od = 0;
    while (od < bajtovi.size()) {
        std::string_view komad = bajtovi.substr(od, sizeof deo);
        if (od + komad.size() < bajtovi.size()) {
            const std::size_t lf = komad.rfind('\n');
            std::size_t kraj = lf != std::string_view::npos ? lf + 1 : komad.size();
            // Back over the continuation bytes of a character the cut would part (at most 3).
            for (int k = 0; lf == std::string_view::npos && k < 3 &&
                            (static_cast<unsigned char>(bajtovi[od + kraj]) & 0xc0) == 0x80;
                 ++k)
                --kraj;
            komad = komad.substr(0, kraj);
        }
        const std::size_t n = vidljivo(komad, deo, skup);
        const std::size_t napisano = napisi(s, {deo, n});
        if (napisano < n) return od + vidljivih_bajtova(komad, napisano, skup);
        od += komad.size();
    }
    return bajtovi.size();
}

}  // namespace

std::size_t standardni_izlaz::posalji(std::string_view bajtovi) {
    return stanje_.terminal ? na_terminal(*sistem_, stanje_.skup, bajtovi)
                            : napisi(*sistem_, bajtovi);
}
