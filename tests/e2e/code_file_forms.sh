#!/usr/bin/env bash
# A code given in a file is read by the directory file's text rules: saved with a UTF-8 byte order
# mark or in UTF-16 of either order (as Notepad saves them), or as plain UTF-8, it finds its record
# in a directory saved in any of those forms. On Windows a code is looked up in its own form and
# then in the other (well-formed UTF-8 in the ANSI code page, 1252 under wine, and other bytes read
# in that code page as UTF-8), so "ANSI" files and UTF-8 ones find each other too.
#   code_file_forms.sh WORK posix|windows PROGRAM...
set -euo pipefail
work=$1 platform=$2
shift 2
mkdir -p "$work"
cd "$work"
# writes the UTF-8 text $2 in form $1 to standard output; in $2, \0 is a NUL
form() {
    case $1 in
        utf8) printf '%b' "$2" ;;
        bom) printf '\xef\xbb\xbf%b' "$2" ;;
        utf16le) printf '\xff\xfe' && printf '%b' "$2" | iconv -f UTF-8 -t UTF-16LE ;;
        utf16be) printf '\xfe\xff' && printf '%b' "$2" | iconv -f UTF-8 -t UTF-16BE ;;
        ansi) printf '%b' "$2" | iconv -f UTF-8 -t CP1252 ;;
    esac
}
failed=0
# the last line of a command's output must be the expected one: expected, command...
check() {
    local expected=$1 got
    shift
    got=$("$@" | tr -d '\r' | tail -n 1)
    if [[ $got != "$expected" ]]; then
        echo "$*: '$got', expected '$expected'" >&2
        failed=1
    fi
}
# Every pair of forms of the directory and of the code file, as Notepad saves them: UTF-8 with and
# without a mark, UTF-16 in either order, and "ANSI" (1252 under wine: 8E is Ž, 9A is š, 9E is ž).
# On Windows each finds its record; where there is no ANSI code page, an "ANSI" file's bytes are
# its own form, so it finds a code saved the same way only.
forms=(utf8 bom utf16le utf16be ansi)
for d in "${forms[@]}"; do
    form "$d" $'ana ab1\r\n\xc5\xbdarko \xc5\xbe\xc5\xa11\r\n' >"imenik-$d.txt"
    for c in "${forms[@]}"; do
        form "$c" $'\xc5\xbe\xc5\xa11\r\n' >"sifra-$c.txt"
        form "$c" $'  ab1 x\r\n' >"ascii-$c.txt"
        found='ime je: Žarko'
        [[ $d == ansi ]] && found='ime je: '$'\x8e''arko'
        [[ $platform == windows || ($d == ansi && $c == ansi) || ($d != ansi && $c != ansi) ]] ||
            found=nema
        check "Unesite sifru za pretragu: $found" sh -c '"$@" <"$0"' "sifra-$c.txt" "$@" "imenik-$d.txt"
        check 'Unesite sifru za pretragu: ime je: ana' sh -c '"$@" <"$0"' "ascii-$c.txt" "$@" "imenik-$d.txt"
    done
done
# A NUL ends a code as it ends a stored string, but the token is all of its bytes: ab12, a NUL and
# x are six, too many for a code in every form, its code-page form too, so ab12 is not found.
printf 'ana ab12\r\n' >ab12.txt
for c in "${forms[@]}"; do
    form "$c" 'ab12\0x\r\n' >"nul-$c.txt"
    check 'Unesite sifru za pretragu: nema' sh -c '"$@" <"$0"' "nul-$c.txt" "$@" ab12.txt
done
exit "$failed"
