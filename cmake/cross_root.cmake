# What the cross toolchains share, given the target's triplet in imenik_ciljni: programs come
# from the build machine, libraries, headers and packages from the target's root only.
set(CMAKE_FIND_ROOT_PATH /usr/${imenik_ciljni})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
