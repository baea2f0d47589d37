#!/usr/bin/env bash
# The terminal's character set is the locale's. At a terminal of one byte a character (ISO-8859-2,
# whose users read Serbian Latin there) every byte 80-9F is a C1 control, inside UTF-8 too (C4 9B,
# UTF-8's ě, holds CSI): none reaches it, each shows as '?'. At a UTF-8 terminal ě reaches it whole.
# Redirected, every byte goes as it is, whatever the locale. The locales are made here, in a folder
# of the case's own, in the program's byte order (a big-endian program's C library reads no
# little-endian locale).
#   terminal_character_set.sh WORK BIG_ENDIAN|LITTLE_ENDIAN PROGRAM...
set -euo pipefail
work=$1 order=$2
shift 2
[[ $order == BIG_ENDIAN ]] && order=--big-endian || order=--little-endian
mkdir -p "$work/locale"
cd "$work"
program=$(printf '%q ' "$@")
localedef "$order" -i pl_PL -f ISO-8859-2 locale/pl_PL.ISO-8859-2 2>/dev/null
localedef "$order" -i pl_PL -f ISO-8859-2 locale/pl_PL 2>/dev/null  # a name that gives no set
localedef "$order" -i sr_RS -f UTF-8 locale/sr_RS.UTF-8 2>/dev/null
export LOCPATH=$work/locale
printf 'Ane\xc5\xbea ab1\nx\xc4\x9b2J ab2\n\xc4\x90uro ab3\n' >imenik.txt
failed=0
# runs the program at a terminal in locale $1, typed $2, and writes what reached it to $3
at_terminal() {
    printf "$2" | LC_ALL=$1 SHELL=$BASH timeout 60 script -E never -qec "$program imenik.txt" /dev/null >"$3"
}
at_terminal pl_PL.ISO-8859-2 'ab2\n' jednobajtni
if LC_ALL=C grep -q $'[\x80-\x9f]' jednobajtni; then
    echo "a byte 80-9F reached a one-byte terminal:" >&2
    od -c jednobajtni | head -n 12 >&2
    failed=1
fi
if ! tr -d '\r' <jednobajtni | LC_ALL=C grep -qx $'Unesite sifru za pretragu: ime je: x\xc4?2J'; then
    echo "the one-byte terminal was not shown x, C4, ? in the answer:" >&2
    od -c jednobajtni | tail -n 6 >&2
    failed=1
fi
# The set a name without one has is the C library's to say.
at_terminal pl_PL 'ab2\n' bez_skupa
if LC_ALL=C grep -q $'[\x80-\x9f]' bez_skupa; then
    echo "a byte 80-9F reached the terminal of pl_PL, whose set is ISO-8859-2:" >&2
    od -c bez_skupa | head -n 12 >&2
    failed=1
fi
at_terminal sr_RS.UTF-8 'ab2\n' utf8
if ! tr -d '\r' <utf8 | LC_ALL=C grep -qx $'x\xc4\x9b2J ab2'; then
    echo "UTF-8's letter did not reach the UTF-8 terminal whole:" >&2
    od -c utf8 | head -n 12 >&2
    failed=1
fi
echo ab2 | LC_ALL=pl_PL.ISO-8859-2 "$@" imenik.txt >redirected
expected=$'Ane\xc5\xbea ab1\nx\xc4\x9b2J ab2\n\xc4\x90uro ab3\nUnesite sifru za pretragu: ime je: x\xc4\x9b2J\n'
if [[ $(tr -d '\r' <redirected) != "${expected%$'\n'}" ]]; then
    echo "redirected output changed a byte:" >&2
    od -c redirected >&2
    failed=1
fi
exit "$failed"
