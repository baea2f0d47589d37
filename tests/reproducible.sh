#!/usr/bin/env bash
# Builds the program and its packages from two clones of the current commit, in folders of
# different names and at different times, and fails on any difference in the program, the
# Debian package, 12.exe or the Windows ZIP.
#   tests/reproducible.sh native|windows
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1:-} in
native) preset=() program=12 package='imenik_*.deb' generator=(-G DEB) ;;
windows) preset=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake) program=12.exe \
    package='imenik-*-win32.zip' generator=() ;;
*) echo "usage: tests/reproducible.sh native|windows" >&2; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# builds the program and its package in a fresh clone at folder
build() {
    git clone -q . "$1"
    (cd "$1" && cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${preset[@]}" >/dev/null \
        && cmake --build build --parallel >/dev/null && cd build && cpack "${generator[@]}" >cpack.log 2>&1) \
        || { cat "$1/build/cpack.log" >&2 2>/dev/null; exit 1; }
}
build "$work/a"
sleep 2  # a second later, so that anything taken from the clock shows
build "$work/the-second-build"
for f in "build/$program" "build/"$package; do
    a=$(cd "$work/a" && echo $f) b=$(cd "$work/the-second-build" && echo $f)
    cmp "$work/a/$a" "$work/the-second-build/$b"
    echo "the same bytes from both builds: $a"
done
