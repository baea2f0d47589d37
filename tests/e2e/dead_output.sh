#!/usr/bin/env bash
# When standard output cannot be written, the run ends at the prompt with status 1 and reads no
# code: with standard output closed, and on a device that is always full, and standard input a
# pipe that never ends, the program must end at once (10 s at most), not wait for the user.
#   dead_output.sh WORK PROGRAM...
set -euo pipefail
work=$1
shift
mkdir -p "$work"
cd "$work"
printf 'ana ab12\nivan zz3\n' >imenik.txt
rm -f code
mkfifo code
exec 3<>code  # open for writing as long as this runs: the program's input never ends
for output in closed full; do
    status=0
    if [[ $output == closed ]]; then
        timeout 10 "$@" imenik.txt <code >&- || status=$?
    else
        timeout 10 "$@" imenik.txt <code >/dev/full || status=$?
    fi
    if ((status != 1)); then
        echo "standard output $output: status $status; expected 1, at once" >&2
        exit 1
    fi
done
