#!/usr/bin/env bash
# Runs 12 and the plain form of the program side by side on generated directories (one search
# code on standard input), checks that both list the codes in the same order, and prints median
# times, their ratios and peak memory, then the start-up time on three records.
#   bench/run.sh [runs]             native build, 1 and 10 million records, listing to /dev/null
#   bench/run.sh --windows [runs]   12.exe against the plain form built with MinGW-w64, under
#                                   wine, 1 and 2 million records, listing to a file
# Default 5 runs per program and size; needs bash 5 and /usr/bin/time (and, for --windows, the
# packages and the wine server of the README's Windows section).
set -euo pipefail
export LC_ALL=C  # a decimal point in the shell's clock and in awk
cd "$(dirname "$0")/.."
windows=false
if [[ ${1:-} == --windows ]]; then
    windows=true
    shift
fi
runs=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build=build-bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
for target in 12 bench_plain bench_generate; do cmake --build "$build" --target "$target" --parallel >/dev/null; done
generate=$build/bench/bench_generate
if $windows; then
    # wine writes to /dev/null through a slow device path that would be measured instead of the
    # program, so the listing goes to a file; the plain form's realloc by one record is quadratic
    # on wine's heap, so the sizes are smaller.
    build=build-bench-windows
    cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    for target in 12 bench_plain; do cmake --build "$build" --target "$target" --parallel >/dev/null; done
    export WINEDEBUG=-all
    ours=("wine" "$build/12.exe") plain=("wine" "$build/bench/bench_plain.exe")
    sizes=(1000000 2000000) out=$work/listing startup_runs=100
else
    ours=("$build/12") plain=("$build/bench/bench_plain")
    sizes=(1000000 10000000) out=/dev/null startup_runs=500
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

# median seconds and peak KB of each program over $runs runs, taken in turns so that both meet
# the same conditions of the machine: file
measure() {
    local t1=() m1=() t2=() m2=() s k
    for ((i = 0; i < runs; i++)); do
        read -r s k < <(run_once "$1" "${ours[@]}")
        t1+=("$s") m1+=("$k")
        read -r s k < <(run_once "$1" "${plain[@]}")
        t2+=("$s") m2+=("$k")
    done
    printf '%s %s %s %s\n' "$(printf '%s\n' "${t1[@]}" | median)" "$(printf '%s\n' "${m1[@]}" | sort -n | tail -1)" \
        "$(printf '%s\n' "${t2[@]}" | median)" "$(printf '%s\n' "${m2[@]}" | sort -n | tail -1)"
}

# milliseconds a run on a three-record directory takes, over $startup_runs runs: prog...
startup_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < startup_runs; i++)); do "$@" "$work/3.txt" <"$work/code" >"$out"; done
    end=$(date +%s%N)
    awk -v ns=$((end - start)) -v n="$startup_runs" 'BEGIN { printf "%.3f", ns / n / 1e6 }'
}

# the codes of a listing, in order: prog... file
codes() { "${@:1:$#-1}" "${!#}" <"$work/code" | tr -d '\r' | cut -d' ' -f2; }

printf '%s\n' "ana ab12 ivan zz3 eva cd012" >"$work/3.txt"
echo ab12 >"$work/code"
echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
$windows && echo "programs: ${ours[*]} and ${plain[*]}, listing to a file"
printf '%-10s %12s %12s %8s %14s %14s\n' records "12 (s)" "plain (s)" ratio "12 peak (MB)" "plain peak (MB)"
declare -A ours_s
for n in "${sizes[@]}"; do
    file=$work/$n.txt
    "$generate" "$n" >"$file"
    # Same order of codes from both (records with equal codes may differ in order).
    cmp <(codes "${ours[@]}" "$file") <(codes "${plain[@]}" "$file") \
        || { echo "listings differ in the order of codes at $n records" >&2; exit 1; }
    read -r t12 m12 tp mp < <(measure "$file")
    ours_s[$n]=$t12
    awk -v n="$n" -v a="$t12" -v b="$tp" -v ma="$m12" -v mb="$mp" 'BEGIN {
        printf "%-10s %12.3f %12.3f %7.1fx %14.1f %14.1f\n", n, a, b, (a > 0 ? b / a : 0), ma / 1024, mb / 1024 }'
    rm -f "$file"
done
awk -v a="${ours_s[${sizes[0]}]}" -v b="${ours_s[${sizes[1]}]}" -v n="${sizes[0]}" -v m="${sizes[1]}" \
    'BEGIN { printf "12 from %dM to %dM records: %.1f times the time\n", n / 1e6, m / 1e6, b / a }'
s12=$(startup_ms "${ours[@]}") sp=$(startup_ms "${plain[@]}")
awk -v a="$s12" -v b="$sp" 'BEGIN { printf "start-up (3 records): 12 %.3f ms, plain %.3f ms, 12 takes %.2f times as long\n", a, b, a / b }'
echo "(times are medians of $runs runs, peaks the largest)"
