# Cross-compiles for the 32-bit Windows console with MinGW-w64 (Debian: g++-mingw-w64-i686) and
# runs what it builds under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(imenik_ciljni i686-w64-mingw32)
# The POSIX thread model's compilers: the test framework needs std::mutex.
set(CMAKE_C_COMPILER ${imenik_ciljni}-gcc-posix)
set(CMAKE_CXX_COMPILER ${imenik_ciljni}-g++-posix)
include(${CMAKE_CURRENT_LIST_DIR}/cross_root.cmake)

# A processor with SSE2, as every Windows since 8 requires: the loader's and the listing's fast paths
# take 16 bytes at a time.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# The compiler's runtime is linked in, so a program needs only the DLLs every Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(imenik_wine NAMES wine wine-stable REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${imenik_wine})
