#!/usr/bin/env bash
# The prompt reaches a pipe before the program waits for the code: runs the program with its
# standard output a pipe and its standard input held open, waits for the prompt to arrive (10 s at
# most), and only then sends the code.
#   prompt_before_input.sh WORK PROGRAM... (the program's directory file is WORK/imenik.txt)
set -euo pipefail
work=$1
shift
cd "$work"
printf 'ana ab12\n' >imenik.txt
rm -f code out
mkfifo code
"$@" imenik.txt <code | cat >out &
exec 3>code  # standard input stays open: the program can only be waiting
trap 'exec 3>&-' EXIT  # on a failure too, so that the program ends
for ((i = 0; i < 100; i++)); do
    grep -q 'Unesite sifru za pretragu: ' out && break
    sleep 0.1
done
grep -q 'Unesite sifru za pretragu: ' out || { echo "no prompt before the code was sent" >&2; exit 1; }
echo ab12 >&3
exec 3>&-
wait
tr -d '\r' <out | grep -qx 'Unesite sifru za pretragu: ime je: ana' || { cat out >&2; exit 1; }
