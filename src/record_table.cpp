// The record table: growing it, loading pairs of tokens into records, the directory's encoding,
// and the listing, a line a record.
#include "record_table.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "token_reader.hpp"
#include "wide_scans.hpp"
#include "word_bits.hpp"

namespace {

// Writes the listing's line "ime sifra" of z at `kuda` and returns the line's length. It may write
// bytes past the line, up to najduza_stavka bytes from `kuda` in all: the name's bytes and what
// follows them in the record, or the code's word after the longest name and its space. Each field
// is zero after its string, so the field's first zero byte ends it; the fields are read whole,
// which spares a search byte by byte.
constexpr std::size_t najduza_stavka =
    std::max(bajtova_imena, najduze_ime + 1 + sizeof(std::uint64_t));
std::size_t stavka(char* kuda, const zapis& z) {
    const std::size_t ime = ime_u_stavku(kuda, z);
    const std::uint64_t s = rec_sifre(z);
    kuda[ime] = ' ';
    upisi_rec(kuda + ime + 1, s);
    const std::size_t duzina = ime + 1 + prvi_bajt(manji_od(s, 1));
    kuda[duzina] = '\n';
    return duzina + 1;
}

}  // namespace

bool tabela::rasti() {
    if (kapacitet_ == najvise_zapisa) return false;
    // Geometric growth keeps loading linear. When memory is too tight for it, the table takes
    // all the room its block has where it is, and then the most that memory still gives, found by
    // halving the step down to one record: each growth costs a few tries, not one a record.
    const std::size_t korak =
        std::min(kapacitet_ < 16 ? std::size_t{16} : kapacitet_ / 2, najvise_zapisa - kapacitet_);
    const std::size_t na_mestu = prostor_.bez_selidbe() / sizeof(zapis);
    auto uzmi = [&](std::size_t novi) {
        if (novi <= kapacitet_ || !prostor_.promeni(novi * sizeof(zapis))) return false;
        kapacitet_ = novi;
        return true;
    };
    if (uzmi(kapacitet_ + korak) || uzmi(na_mestu)) return true;
    for (std::size_t k = korak / 2; k > 0; k /= 2)
        if (uzmi(kapacitet_ + k)) return true;
    return false;
}

// How often, in records, the table tells its storage how far it is written: the room it hands
// out ends at the next multiple, so that the storage hears of each in time.
constexpr std::size_t korak_pripreme = std::size_t{1} << 14;

zapis* tabela::slobodno(std::size_t& koliko) {
    if (broj_ == kapacitet_ && !rasti()) return nullptr;
    if (broj_ % korak_pripreme == 0) prostor_.pripremi(broj_ * sizeof(zapis));
    koliko = std::min(kapacitet_ - broj_, korak_pripreme - broj_ % korak_pripreme);
    return niz() + broj_;
}

void tabela::dodato(std::size_t k) {
    broj_ += k;
}

void tabela::sazmi() {
    if (broj_ < kapacitet_ && prostor_.promeni(broj_ * sizeof(zapis))) kapacitet_ = broj_;
}

void tabela::oslobodi() {
    prostor_.oslobodi();
    broj_ = kapacitet_ = 0;
}

prekid ucitaj(izvor& f, tabela& t) {
    citac c(f);
    std::uint64_t red_imena = 0, red_sifre = 0;
    for (;;) {
        // Pairs are read straight into the room after the last record: as many of the usual form
        // as there are, else one token by token. When there is no room, the pair goes into
        // `rezerva`, to tell a pair that does not fit from the end of the input.
        std::size_t slobodnih = 0;
        zapis* const slobodno = t.slobodno(slobodnih);
        if (slobodno) {
            if (const std::size_t k = c.parovi(slobodno, slobodnih)) {
                t.dodato(k);
                continue;
            }
        }
        zapis rezerva;
        zapis& z = slobodno ? *slobodno : rezerva;
        const std::size_t ime = c.token(z.ime, red_imena);
        const std::size_t sifra = ime == 0 ? 0 : c.token(z.sifra, red_sifre);
        if (sifra == 0) break;  // the end of the input; a lone final name is dropped
        // The table keeps whole records only.
        if (ime >= sizeof z.ime) return {razlog::predugacko_ime, red_imena};
        if (sifra >= sizeof z.sifra) return {razlog::predugacka_sifra, red_sifre};
        if (!slobodno) return {razlog::nema_memorije, 0};
        t.dodato(1);
    }
    if (c.neuspeh()) return {razlog::citanje, 0};
    t.sazmi();
    return {};
}

kodiranje kodiranje_imenika(const tabela& t) {
    for (const zapis& z : t)
        if (!je_utf8(z.ime) || !je_utf8(z.sifra)) return kodiranje::ansi;
    return kodiranje::utf8;
}

bool ispisi(const tabela& t, odrediste& f) {
    std::array<char, najveci_deo_ispisa> bafer;
    std::size_t n = 0;
    for (const zapis& z : t) {
        predohvati_unapred(&z);
        if (bafer.size() - n < najduza_stavka) {
            if (!f.pisi({bafer.data(), n})) return false;
            n = 0;
        }
        n += stavka(bafer.data() + n, z);
    }
    return f.pisi({bafer.data(), n});
}
