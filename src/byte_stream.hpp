// The two ends of the run's bytes: a source they are read from (the directory file, standard
// input) and a destination they are written to (standard output). The readers and the listing
// know only these, so that a test gives them bytes and failures from memory, on every platform.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes read in order.
class izvor {
  public:
    // Reads into `kuda` at least one byte and at most `koliko` (at least 1), and returns how
    // many: as many as the source has ready, so fewer than asked does not mean that it has
    // ended. Returns 0 once the source has ended or a read of it has failed; it is not read
    // again after that.
    virtual std::size_t procitaj(unsigned char* kuda, std::size_t koliko) = 0;
    // Whether the source ended at a failed read rather than at its end.
    virtual bool neuspeh() const = 0;

  protected:
    ~izvor() = default;
};

// Where bytes are written.
class odrediste {
  public:
    // Writes all of `bajtovi`; false when some of them could not be written. After a failure
    // nothing more is written there but the line that says so.
    virtual bool pisi(std::string_view bajtovi) = 0;

  protected:
    ~odrediste() = default;
};
