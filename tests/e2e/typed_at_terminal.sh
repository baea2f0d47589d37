#!/usr/bin/env bash
# At a terminal the line a code was typed on is read to its end, however long: nothing of it is
# left for the next program to read, which at a shell's prompt would run it as a command. A line of
# a code and 3,000 characters is typed, then NEXT; after the program, the shell reads the next line
# and must get NEXT.
#   typed_at_terminal.sh WORK PROGRAM...
set -euo pipefail
work=$1
shift
mkdir -p "$work"
cd "$work"
printf 'ana ab12\n' >imenik.txt
program=$(printf '%q ' "$@")
long=$(head -c 3000 /dev/zero | tr '\0' x)
# script gives the command a pseudo-terminal and types its own standard input there; the command
# line goes to $SHELL, which must read this bash's quoting. The terminal echoes nothing (-E never):
# with a pipe for input script leaves the echo on, and the echo of the long line then races the
# program's own output into the lines compared below.
shown=$(printf 'ab12 %s\nNEXT\n' "$long" |
    SHELL=$BASH timeout 60 script -E never -qec "$program imenik.txt; read -r x; echo \"then: [\$x]\"" /dev/null |
    tr -d '\r')
grep -qx 'Unesite sifru za pretragu: ime je: ana' <<<"$shown" ||
    { echo "no answer at the terminal:" >&2; tail -c 500 <<<"$shown" >&2; exit 1; }
grep -qx 'then: \[NEXT\]' <<<"$shown" ||
    { echo "the typed line was left for the next program:" >&2; tail -c 500 <<<"$shown" >&2; exit 1; }
