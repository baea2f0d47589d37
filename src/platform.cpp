// What every platform shares: the allowance of memory, and standard output's account of the line
// it is on.
#include "platform.hpp"

bool prostor::promeni(std::size_t bajtova) {
    if (bajtova != 0 && memorija_ && !memorija_->dozvoli(bajtova)) return false;
    return promeni_u_sistemu(bajtova);
}

bool standardni_izlaz::pisi(std::string_view bajtovi) {
    if (bajtovi.empty()) return true;
    const std::size_t n = posalji(bajtovi);
    if (n > 0) na_pocetku_linije_ = bajtovi[n - 1] == '\n';
    return n == bajtovi.size();
}
