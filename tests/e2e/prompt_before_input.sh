#!/usr/bin/env bash
# The prompt reaches a pipe before the program waits for the code: runs the program with its
# standard output a pipe and its standard input held open, waits for the prompt to arrive (10 s at
# most), and only then sends the code. With --nonblocking its standard input is a pipe its parent
# left non-blocking (O_NONBLOCK), empty until then, which the program must wait for rather than
# take for a failed read.
#   prompt_before_input.sh WORK [--nonblocking] PROGRAM... (the directory file is WORK/imenik.txt)
set -euo pipefail
work=$1
shift
nonblocking=()
if [[ ${1:-} == --nonblocking ]]; then
    # perl sets O_NONBLOCK on the pipe it was given and then becomes the program.
    nonblocking=(perl -MFcntl -e 'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK)
                                      or die "fcntl: $!"; exec @ARGV or die "exec: $!"' --)
    shift
fi
cd "$work"
printf 'ana ab12\n' >imenik.txt
rm -f code out
mkfifo code
${nonblocking[@]+"${nonblocking[@]}"} "$@" imenik.txt <code | cat >out &
exec 3>code  # standard input stays open: the program can only be waiting
trap 'exec 3>&-' EXIT  # on a failure too, so that the program ends
for ((i = 0; i < 100; i++)); do
    grep -q 'Unesite sifru za pretragu: ' out && break
    sleep 0.1
done
grep -q 'Unesite sifru za pretragu: ' out || { echo "no prompt before the code was sent" >&2; exit 1; }
((${#nonblocking[@]} == 0)) || sleep 0.2  # the program has gone on to its read of the empty pipe
trap '' PIPE  # a program that has ended already is told of below
echo ab12 >&3 2>/dev/null || true
exec 3>&-
status=0
wait $! || status=$?
tr -d '\r' <out | grep -qx 'Unesite sifru za pretragu: ime je: ana' && ((status == 0)) ||
    { echo "status $status, output:" >&2; cat out >&2; exit 1; }
