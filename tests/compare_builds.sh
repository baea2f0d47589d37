#!/usr/bin/env bash
# Runs two builds of the program on the same random inputs and fails on the first difference in
# standard output (CR LF read as LF, as the Windows build writes each line break) or exit status.
#   tests/compare_builds.sh RANDOM_INPUT PROGRAM_A PROGRAM_B [count]
# A program may be a command with arguments in one word list, e.g. "wine build/windows-x86/12.exe".
set -euo pipefail
generator=$1 a=$2 b=$3 count=${4:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# runs one program into a file of its output and status: command file
run() {
    local status=0
    $1 "$work/imenik.txt" <"$work/stdin.txt" >"$2" || status=$?
    sed -i 's/\r$//' "$2"
    echo "status $status" >>"$2"
}
for ((seed = 1; seed <= count; seed++)); do
    "$generator" "$seed" "$work/imenik.txt" "$work/stdin.txt"
    run "$a" "$work/a.txt"
    run "$b" "$work/b.txt"
    if ! cmp -s "$work/a.txt" "$work/b.txt"; then
        echo "seed $seed: the two builds differ" >&2
        diff "$work/a.txt" "$work/b.txt" | head -n 20 >&2 || true
        exit 1
    fi
done
echo "$count random inputs: the same output and status from both builds"
