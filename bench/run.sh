#!/usr/bin/env bash
# Runs 12, the plain form of the program and the floor under a run (bench/floor.cpp: reading the
# file, writing a listing's bytes, first touch of a block the table's size) side by side on
# generated directories (one search code on standard input), checks that 12 and the plain form
# list the codes in the same order, and prints median times, 12's time over each of the others'
# and peak memory, then each size's phases (bench_phases: loading, sorting in copies of the
# table, listing) beside the floor's time, then 12 on the largest directory with CR LF line ends
# against the same with LF, then the start-up time on three records. Every run is pinned to one
# processor when taskset is there, so that no run moves between them.
#   bench/run.sh [runs [records...]]            native build, by default 1 and 10 million
#                                               records, listing to /dev/null
#   bench/run.sh --windows [runs [records...]]  12.exe against the plain form built with
#                                               MinGW-w64, under wine, by default 1 and 2
#                                               million records, listing to a file; then the
#                                               ceiling: how many records the table holds
# Default 5 runs per program and size; needs bash 5 and /usr/bin/time (and, for --windows, the
# packages and the wine prefix of the README's Windows section: with no wine server running, it
# starts a persistent one and stops it at the end).
set -euo pipefail
export LC_ALL=C  # a decimal point in the shell's clock and in awk
cd "$(dirname "$0")/.."
windows=false
if [[ ${1:-} == --windows ]]; then
    windows=true
    shift
fi
runs=${1:-5}
sizes=("${@:2}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# configures folder $1 for a release build with the cmake options before --, and builds the
# targets after it
build_tools() {
    local dir=$1 options=()
    shift
    while [[ $1 != -- ]]; do options+=("$1") && shift; done
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${options[@]}" >/dev/null
    # (a job count given: a bare --parallel would take the target 12 for one)
    cmake --build "$dir" --parallel "$(getconf _NPROCESSORS_ONLN)" --target "$@" >/dev/null
}

build=build-bench
build_tools "$build" -- 12 bench_plain bench_floor bench_generate bench_phases
generate=$build/bench/bench_generate
if $windows; then
    # wine writes to /dev/null through a slow device path that would be measured instead of the
    # program, so the listing goes to a file; the plain form's realloc by one record is quadratic
    # on wine's heap, so the sizes are smaller.
    build=build-bench-windows
    build_tools "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" -- \
        12 bench_plain bench_floor bench_phases
    export WINEDEBUG=-all
    # One persistent wine server for every run, as the README's Windows section starts it. Without
    # one, each program starts a server of its own, and one started right after another waits for
    # the last one's to end: 12.exe took 2 s instead of 0.15 s after the plain form at 1 million
    # records on the README's machine. A server this script started, it stops at the end.
    if tests/wine_server.sh; then
        trap 'wineserver -k || true; rm -rf "$work"' EXIT
    fi
    ours=("wine" "$build/12.exe") plain=("wine" "$build/bench/bench_plain.exe")
    floor=("wine" "$build/bench/bench_floor.exe") phases=("wine" "$build/bench/bench_phases.exe")
    ((${#sizes[@]})) || sizes=(1000000 2000000)
    out=$work/listing startup_runs=100
else
    ours=("$build/12") plain=("$build/bench/bench_plain") floor=("$build/bench/bench_floor")
    phases=("$build/bench/bench_phases")
    ((${#sizes[@]})) || sizes=(1000000 10000000)
    out=/dev/null startup_runs=500
fi

# One processor for every run, the last of those this script was started on (taskset -c 9
# bench/run.sh stays on 9): this shell is pinned there, and what it starts inherits that, with no
# program started in between. The list reads as "0-3,9"; its last number is the last processor.
if command -v taskset >/dev/null; then
    processors=$(taskset -cp $$ 2>/dev/null) && processors=${processors##*[ ,-]} &&
        taskset -cp "$processors" $$ >/dev/null 2>&1 || true
fi

# median of the numbers on standard input
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# seconds and peak KB of one run: file prog... The clock is the shell's, to the microsecond;
# /usr/bin/time's own counts only hundredths, too coarse for a run of a tenth of a second.
run_once() {
    local file=$1 start end
    shift
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/time" "$@" "$file" <"$work/code" >"$out"
    end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" -v k="$(cat "$work/time")" 'BEGIN { printf "%.6f %s\n", b - a, k }'
}

# median seconds and peak KB of 12 and the plain form, and median seconds of the floor, over $runs
# runs, taken in turns so that all three meet the same conditions of the machine: file
measure() {
    local t1=() m1=() t2=() m2=() t3=() s k
    # 12 runs right after the plain form, as it always has: on a virtual machine that hands
    # freed memory back to its host, what ran just before changes the cost of fresh pages.
    for ((i = 0; i < runs; i++)); do
        read -r s k < <(run_once "$1" "${floor[@]}")
        t3+=("$s")
        read -r s k < <(run_once "$1" "${plain[@]}")
        t2+=("$s") m2+=("$k")
        read -r s k < <(run_once "$1" "${ours[@]}")
        t1+=("$s") m1+=("$k")
    done
    printf '%s %s %s %s %s\n' "$(printf '%s\n' "${t1[@]}" | median)" "$(printf '%s\n' "${m1[@]}" | sort -n | tail -1)" \
        "$(printf '%s\n' "${t2[@]}" | median)" "$(printf '%s\n' "${m2[@]}" | sort -n | tail -1)" \
        "$(printf '%s\n' "${t3[@]}" | median)"
}

# median seconds of 12 on a directory and on the same with CR LF line ends, as Notepad saves it,
# taken in turns: lf crlf
crlf_measure() {
    local lf=() crlf=() s k
    for ((i = 0; i < runs; i++)); do
        read -r s k < <(run_once "$1" "${ours[@]}")
        lf+=("$s")
        read -r s k < <(run_once "$2" "${ours[@]}")
        crlf+=("$s")
    done
    printf '%s %s\n' "$(printf '%s\n' "${lf[@]}" | median)" "$(printf '%s\n' "${crlf[@]}" | median)"
}

# milliseconds a run on a three-record directory takes, over $startup_runs runs: prog...
startup_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < startup_runs; i++)); do "$@" "$work/3.txt" <"$work/code" >"$out"; done
    end=$(date +%s%N)
    awk -v ns=$((end - start)) -v n="$startup_runs" 'BEGIN { printf "%.3f", ns / n / 1e6 }'
}

# the codes of a listing, in order, without the dialogue's last line: prog... file
codes() { "${@:1:$#-1}" "${!#}" <"$work/code" | tr -d '\r' | sed '$d' | cut -d' ' -f2; }

printf '%s\n' "ana ab12 ivan zz3 eva cd012" >"$work/3.txt"
echo ab12 >"$work/code"
echo "machine: $(nproc --all) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
$windows && echo "programs: ${ours[*]} and ${plain[*]}, listing to a file"
echo "12/plain and 12/floor: 12's time over the plain form's and over the floor's"
printf '%-10s %9s %10s %9s %10s %9s %14s %16s\n' records "12 (s)" "plain (s)" "12/plain" "floor (s)" \
    "12/floor" "12 peak (MiB)" "plain peak (MiB)"
declare -A ours_s floor_s phases_of
for n in "${sizes[@]}"; do
    file=$work/$n.txt
    "$generate" "$n" >"$file"
    # Same order of codes from both (records with equal codes may differ in order).
    cmp <(codes "${ours[@]}" "$file") <(codes "${plain[@]}" "$file") \
        || { echo "listings differ in the order of codes at $n records" >&2; exit 1; }
    read -r t12 m12 tp mp tf < <(measure "$file")
    ours_s[$n]=$t12 floor_s[$n]=$tf
    awk -v n="$n" -v a="$t12" -v b="$tp" -v f="$tf" -v ma="$m12" -v mb="$mp" 'BEGIN {
        printf "%-10s %9.3f %10.3f %9.4f %10.3f %9.2f %14.1f %16.1f\n", n, a, b, (b > 0 ? a / b : 0),
            f, (f > 0 ? a / f : 0), ma / 1024, mb / 1024 }'
    # Where 12's time goes, beside the floor: the phases, best of three rounds each, the listing
    # where the program's goes and the figures through standard error.
    phases_of[$n]=$("${phases[@]}" "$file" 3 2>&1 >"$out" | tr -d '\r' | awk 'NR > 1 { printf "; " } { printf "%s", $0 }')
    if [[ $n == "${sizes[-1]}" ]]; then
        sed 's/$/\r/' "$file" >"$work/crlf.txt"
        cmp <(codes "${ours[@]}" "$file") <(codes "${ours[@]}" "$work/crlf.txt") \
            || { echo "CR LF line ends change the listing at $n records" >&2; exit 1; }
        read -r t_lf t_crlf < <(crlf_measure "$file" "$work/crlf.txt")
        rm -f "$work/crlf.txt"
    fi
    rm -f "$file"
done
echo "12's phases (bench_phases, best of 3), beside the floor's whole run:"
for n in "${sizes[@]}"; do
    printf '%-10s %s; floor %.3f s\n' "$n" "${phases_of[$n]}" "${floor_s[$n]}"
done
if ((${#sizes[@]} > 1)); then
    awk -v a="${ours_s[${sizes[0]}]}" -v b="${ours_s[${sizes[-1]}]}" -v n="${sizes[0]}" -v m="${sizes[-1]}" \
        'BEGIN { printf "12 from %g to %g records: %.1f times the time\n", n, m, b / a }'
fi
awk -v n="${sizes[-1]}" -v a="$t_lf" -v b="$t_crlf" \
    'BEGIN { printf "CR LF line ends at %g records: 12 %.3f s, with LF %.3f s: %.2f times the time\n", n, b, a, b / a }'
s12=$(startup_ms "${ours[@]}") sp=$(startup_ms "${plain[@]}")
awk -v a="$s12" -v b="$sp" 'BEGIN { printf "start-up (3 records): 12 %.3f ms, plain %.3f ms, 12 takes %.2f times as long\n", a, b, a / b }'
echo "(times are medians of $runs runs, peaks the largest)"

if $windows; then
    # The ceiling: a directory larger than the address space holds, loaded by the program's own
    # table, which says how many records it held when memory ran out; the program itself must
    # then print the one error line and end with status 1.
    file=$work/ceiling.txt
    "$generate" 100000000 >"$file"
    wine "$build/bench/bench_phases.exe" "$file" 1 2>&1 >/dev/null | tr -d '\r' | sed 's/^/ceiling under wine: /' || true
    status=0
    wine "$build/12.exe" "$file" <"$work/code" >"$work/ceiling.out" || status=$?
    [[ $status == 1 && $(tr -d '\r' <"$work/ceiling.out") == "Greska: nema memorije" ]] \
        || { echo "past the ceiling 12.exe did not end with the out-of-memory line alone" >&2; exit 1; }
    echo "past the ceiling: 12.exe prints Greska: nema memorije alone, status 1"
    rm -f "$file"
fi
