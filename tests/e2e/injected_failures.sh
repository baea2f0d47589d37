#!/usr/bin/env bash
# Reads, writes and a close that fail, made to fail by strace at the call chosen: a failed read of
# the directory file, at any of its reads, ends the run with Greska: citanje alone; a failed read
# of standard input ends it with Greska: citanje even when part of the code has arrived; the first
# write that fails ends it with Greska: ispis on a line of its own, with nothing written after it;
# and a failed close of the file gives the status -1 (255) after a whole run.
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
# runs the program with the call of `sys` numbered `n` failing with EIO: sys n input directory;
# with FILE_ONLY set, only the calls on the directory file count
run_failing() {
    status=0
    strace -o /dev/null ${FILE_ONLY:+-P "$PWD/$4"} -e trace="$1" -e inject="$1":error=EIO:when="$2" \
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
# The directory file's reads, each made to fail in turn, in a file that a Ctrl-Z ends: whatever
# the reads before it gave, the failed one ends the run with Greska: citanje alone, the first read
# too (it is no directory's), and none is read again after it.
for ((i = 0; i < 30000; i++)); do printf 'n%09d ab%03d\n' "$i" "$((i % 1000))"; done >z.txt
printf '\x1atail\n' >>z.txt
echo cd012 >sifra
strace -o trace -P "$PWD/z.txt" -e trace=read "$program" z.txt <sifra >/dev/null
reads=$(grep -c '^read(' trace)
((reads >= 5)) || { echo "the file took fewer reads than expected" >&2; exit 1; }
printf 'Greska: citanje\n' >citanje.txt
for ((k = 1; k <= reads; k++)); do
    FILE_ONLY=1 run_failing read "$k" sifra z.txt
    expect "the file's read $k of $reads failing" citanje.txt 1
done
# The close of the file fails: the run is whole, and its status is -1.
"$program" z.txt <sifra >cela.txt || true
FILE_ONLY=1 run_failing close 1 sifra z.txt
expect "the file's close failing" cela.txt 255
exit "$failed"
