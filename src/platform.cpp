// What every platform shares: the allowance of memory, the search code's other encoding, and
// standard output's account of the line it is on.
#include "platform.hpp"

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova != 0 && memorija_ && !memorija_->dozvoli(bajtova)) return false;
    return promeni_u_sistemu(bajtova);
}

std::size_t standardni_ulaz::u_drugom_kodiranju(std::string_view sifra, char* kuda,
                                                std::size_t najvise) const {
    if (je_utf8(sifra)) return u_kodnoj_strani(sifra, kuda, najvise, *sistem_);
    return sifra.size() <= najvise ? iz_kodne_strane(sifra, kuda, najvise, *sistem_) : 0;
}

bool standardni_izlaz::pisi(std::string_view bajtovi) {
    if (bajtovi.empty()) return true;
    const std::size_t n = posalji(bajtovi);
    if (n > 0) na_pocetku_linije_ = bajtovi[n - 1] == '\n';
    return n == bajtovi.size();
}
