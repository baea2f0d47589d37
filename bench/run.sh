#!/usr/bin/env bash
# Runs 12 and the plain form of the program side by side on generated directories of 1 and 10
# million records (listing to /dev/null, one search code on standard input), checks that both
# list the codes in the same order, and prints median times, their ratios and peak memory.
#   bench/run.sh [runs]      (default 5 runs per program and size; needs bash 5 and /usr/bin/time)
set -euo pipefail
export LC_ALL=C  # a decimal point in the shell's clock and in awk
cd "$(dirname "$0")/.."
runs=${1:-5}
build=build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
for target in 12 bench_plain bench_generate; do cmake --build "$build" --target "$target" --parallel >/dev/null; done

# median of the numbers on standard input
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# seconds and peak KB of one run: prog file. The clock is the shell's, to the microsecond;
# /usr/bin/time's own counts only hundredths, too coarse for a run of a tenth of a second.
run_once() {
    local start=$EPOCHREALTIME
    echo ab12 | /usr/bin/time -f '%M' -o "$work/time" "$1" "$2" >/dev/null
    local end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" -v k="$(cat "$work/time")" 'BEGIN { printf "%.6f %s\n", b - a, k }'
}

# median seconds and peak KB of each of two programs over $runs runs, taken in turns so that
# both meet the same conditions of the machine: prog1 prog2 file
measure() {
    local t1=() m1=() t2=() m2=()
    for ((i = 0; i < runs; i++)); do
        read -r s k < <(run_once "$1" "$3")
        t1+=("$s") m1+=("$k")
        read -r s k < <(run_once "$2" "$3")
        t2+=("$s") m2+=("$k")
    done
    printf '%s %s %s %s\n' "$(printf '%s\n' "${t1[@]}" | median)" "$(printf '%s\n' "${m1[@]}" | sort -n | tail -1)" \
        "$(printf '%s\n' "${t2[@]}" | median)" "$(printf '%s\n' "${m2[@]}" | sort -n | tail -1)"
}

# milliseconds a run of a three-record directory takes, over 500 runs: prog
startup_ms() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < 500; i++)); do "$1" "$work/3.txt" <"$work/code" >/dev/null; done
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f", ns / 500 / 1e6 }'
}

printf '%s\n' "ana ab12 ivan zz3 eva cd012" >"$work/3.txt"
echo ab12 >"$work/code"
echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
printf '%-10s %12s %12s %8s %14s %14s\n' records "12 (s)" "plain (s)" ratio "12 peak (MB)" "plain peak (MB)"
declare -A ours
for n in 1000000 10000000; do
    file=$work/$n.txt
    "$build/bench/bench_generate" "$n" >"$file"
    # Same order of codes from both (records with equal codes may differ in order).
    cmp <(echo ab12 | "$build/12" "$file" | cut -d' ' -f2) \
        <(echo ab12 | "$build/bench/bench_plain" "$file" | cut -d' ' -f2) \
        || { echo "listings differ in the order of codes at $n records" >&2; exit 1; }
    read -r t12 m12 tp mp < <(measure "$build/12" "$build/bench/bench_plain" "$file")
    ours[$n]=$t12
    awk -v n="$n" -v a="$t12" -v b="$tp" -v ma="$m12" -v mb="$mp" 'BEGIN {
        printf "%-10s %12.3f %12.3f %7.1fx %14.1f %14.1f\n", n, a, b, (a > 0 ? b / a : 0), ma / 1024, mb / 1024 }'
    rm -f "$file"
done
awk -v a="${ours[1000000]}" -v b="${ours[10000000]}" 'BEGIN { printf "12 from 1M to 10M records: %.1f times the time\n", b / a }'
s12=$(startup_ms "$build/12") sp=$(startup_ms "$build/bench/bench_plain")
awk -v a="$s12" -v b="$sp" 'BEGIN { printf "start-up (3 records): 12 %.3f ms, plain %.3f ms, 12 takes %.2f times as long\n", a, b, a / b }'
echo "(times are medians of $runs runs, peaks the largest)"
