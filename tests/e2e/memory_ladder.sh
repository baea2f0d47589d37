#!/usr/bin/env bash
# Under every cap of the address space a run either lists exactly what it lists without one, or
# prints the one line "Greska: nema memorije" with status 1: never another order, never another
# failure. A directory of 2 million records runs three times under each cap of a ladder around the
# least memory it needs; above the first cap where it completes, every run completes, and that cap
# lies within 12 MiB of the table itself (as many bytes a record as RECORD_SIZE prints).
#   memory_ladder.sh WORK GENERATOR PROGRAM RECORD_SIZE
set -euo pipefail
work=$1 generate=$2 program=$3
record_bytes=$("$4")
records=2000000
mkdir -p "$work"
cd "$work"
"$generate" "$records" >imenik.txt
# Many records under some codes, one of them asked for: the answer shows the order of equals too.
echo ab12 >code
"$program" imenik.txt <code >expected
mib=$((1 << 20))
table=$((records * record_bytes))
caps=()
for ((m = 40; m <= 80; m += 4)); do caps+=($((m * mib))); done
for ((k = 0; k < 24; k++)); do caps+=($((table + k * mib / 2))); done
mapfile -t caps < <(printf '%s\n' "${caps[@]}" | sort -n -u)

first_complete=""
for cap in "${caps[@]}"; do
    completed=0
    for run in 1 2 3; do
        status=0
        prlimit --as="$cap" -- "$program" imenik.txt <code >out || status=$?
        if ((status == 0)) && cmp -s out expected; then
            completed=$((completed + 1))
        elif ((status != 1)) || [[ $(cat out) != "Greska: nema memorije" ]]; then
            echo "cap $cap, run $run: status $status and neither the listing nor the one line" >&2
            head -c 300 out >&2
            exit 1
        fi
    done
    if [[ -n $first_complete ]] && ((completed < 3)); then
        echo "cap $cap: $completed of 3 runs completed, after all did under $first_complete" >&2
        exit 1
    fi
    [[ -z $first_complete ]] && ((completed == 3)) && first_complete=$cap
    echo "cap $((cap / 1024)) KiB: $completed of 3 completed"
done
[[ -n $first_complete ]] || { echo "no run completed under any cap" >&2; exit 1; }
if ((first_complete > table + 12 * mib)); then
    echo "the first cap under which the runs complete, $first_complete, is more than the table" \
        "($table bytes) and 12 MiB" >&2
    exit 1
fi
rm -f imenik.txt out expected
