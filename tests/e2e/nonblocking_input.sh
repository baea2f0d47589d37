#!/usr/bin/env bash
# Standard input that the program's parent left non-blocking is waited for, not taken for a failed
# read: the program reads a pipe with O_NONBLOCK set, empty until the prompt has arrived, and must
# answer the code sent after it.
#   nonblocking_input.sh WORK PROGRAM... (the program's directory file is WORK/imenik.txt)
set -euo pipefail
work=$1
shift
cd "$work"
printf 'ana ab12\n' >imenik.txt
rm -f code out
mkfifo code
# perl sets O_NONBLOCK on the pipe it was given and then becomes the program.
perl -MFcntl -e 'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die "fcntl: $!";
                 exec @ARGV or die "exec: $!"' -- "$@" imenik.txt <code | cat >out &
exec 3>code
trap 'exec 3>&-' EXIT
for ((i = 0; i < 100; i++)); do
    grep -q 'Unesite sifru za pretragu: ' out && break
    sleep 0.1
done
sleep 0.2  # the program has gone on to its read, and found the pipe empty
trap '' PIPE                    # a program that has ended already is told of below
echo ab12 >&3 2>/dev/null || true
exec 3>&-
status=0
wait $! || status=$?
tr -d '\r' <out | grep -qx 'Unesite sifru za pretragu: ime je: ana' && ((status == 0)) ||
    { echo "status $status, output:" >&2; cat out >&2; exit 1; }
