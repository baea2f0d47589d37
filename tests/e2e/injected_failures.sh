#!/usr/bin/env bash
# Reads and writes that fail, made to fail by strace at the call chosen: a failed read of standard
# input ends the run with Greska: citanje even when part of the code has arrived, and the first
# write that fails ends it with Greska: ispis on a line of its own, with nothing written after it.
# The call to fail is found from a run traced without a failure, so that the reads and writes of
# the system's start-up (the dynamic loader's, a sanitizer's) do not move it.
#   injected_failures.sh WORK PROGRAM
set -euo pipefail
work=$1 program=$2
mkdir -p "$work"
cd "$work"
# LeakSanitizer cannot run under ptrace; the rest of AddressSanitizer can.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
failed=0
# the number, among all of the program's calls of `sys`, of the `k`-th on descriptor `fd`, from a
# trace: sys fd k trace
nth_call() {
    awk -v sys="$1" -v fd="$2" -v k="$3" \
        '$0 ~ "^" sys "\\(" { n++; if (index($0, sys "(" fd ",") == 1 && ++m == k) { print n; exit } }' "$4"
}
# runs the program with the call of `sys` numbered `n` failing with EIO: sys n input directory
run_failing() {
    status=0
    strace -o /dev/null -e trace="$1" -e inject="$1":error=EIO:when="$2" \
        "$program" "$4" <"$3" >out || status=$?
}
expect() {  # what: the output expected, from a file, and the status expected
    if ! cmp -s out "$2" || ((status != $3)); then
        echo "$1: status $status, expected $3; output:" >&2
        tail -c 300 out >&2
        echo >&2
        failed=1
    fi
}

printf 'ana ab12\nab ab\n' >imenik.txt
printf 'ab ab\nana ab12\nUnesite sifru za pretragu: \nGreska: citanje\n' >citanje.txt
# The code arrives in two reads, "ab" and then "12": the second fails.
rm -f kod && mkfifo kod
(printf ab && sleep 1 && printf '12\n') >kod &
strace -o trace -e trace=read "$program" imenik.txt <kod >/dev/null
wait
n=$(nth_call read 0 2 trace)
[[ -n $n ]] || { echo "the code did not arrive in two reads" >&2; exit 1; }
(printf ab && sleep 1 && printf '12\n') >kod &
run_failing read "$n" kod imenik.txt
wait
expect "a read that fails after ab of ab12" citanje.txt 1

# A listing of several writes, then the prompt and the answer, each its own write.
for ((i = 0; i < 20000; i++)); do echo "ime$i ab$((i % 999))"; done >veliki.txt
echo ab12 >sifra
strace -o trace -e trace=write "$program" veliki.txt <sifra >sve
writes=$(grep -c '^write(1,' trace)
((writes >= 4)) || { echo "the listing took fewer writes than expected" >&2; exit 1; }
listing=$(($(wc -l <sve) - 1))
# The first write fails: that line alone.
printf 'Greska: ispis\n' >prva.txt
run_failing write "$(nth_call write 1 1 trace)" sifra veliki.txt
expect "the first write failing" prva.txt 1
# The second write of the listing fails: the first one's lines, then the line, and no prompt.
head -c "$(awk -F'= ' '/^write\(1,/ { print $NF; exit }' trace)" sve >druga.txt
printf 'Greska: ispis\n' >>druga.txt
run_failing write "$(nth_call write 1 2 trace)" sifra veliki.txt
expect "the second write failing" druga.txt 1
# The prompt's write fails: the whole listing, then the line.
head -n "$listing" sve >upit.txt
printf 'Greska: ispis\n' >>upit.txt
run_failing write "$(nth_call write 1 $((writes - 1)) trace)" sifra veliki.txt
expect "the prompt's write failing" upit.txt 1
# The answer's write fails: the line stands on a line of its own after the prompt.
{ head -n "$listing" sve && printf 'Unesite sifru za pretragu: \nGreska: ispis\n'; } >odgovor.txt
run_failing write "$(nth_call write 1 "$writes" trace)" sifra veliki.txt
expect "the answer's write failing" odgovor.txt 1
exit "$failed"
