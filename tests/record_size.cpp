// Prints the bytes of a record, for the scripts that size memory by the table.
#include <cstdio>

#include "record.hpp"

int main() {
    return std::printf("%zu\n", sizeof(zapis)) > 0 ? 0 : 1;
}
