# Cross-compiles for big-endian 64-bit Linux on IBM Z (Debian: g++-s390x-linux-gnu) and runs
# what it builds under qemu-user (Debian: qemu-user), so that the program is tested in the other
# byte order.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)

set(imenik_ciljni s390x-linux-gnu)
set(CMAKE_C_COMPILER ${imenik_ciljni}-gcc)
set(CMAKE_CXX_COMPILER ${imenik_ciljni}-g++)
include(${CMAKE_CURRENT_LIST_DIR}/cross_root.cmake)

find_program(imenik_qemu qemu-s390x REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${imenik_qemu} -L /usr/${imenik_ciljni})
