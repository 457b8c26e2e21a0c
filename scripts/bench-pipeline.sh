#!/usr/bin/env bash
# Times the whole console run on a big export (100,000 closed positions and
# 10,000 cash operations) against the floor of merely inflating the sheet
# parts, and reports the tool's peak memory against the sheets' plain size.
# With a second tool (another build of it, say of the main branch), the two
# also run in alternating pairs on the same export, and the median of the
# pairs' time ratios compares them with the load of the machine shared.
# Usage: bench-pipeline.sh [BUILD_DIR] [OTHER_TOOL]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
pairs=21
# The Release build of the tool; another folder may be given.
build=${1:-build-bench-pipeline}
other=${2:-}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DTAVREN_BUILD_TESTS=OFF -DTAVREN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tavren -j "$(nproc)" >/dev/null
tool=$(cd "$build" && pwd)/tavren

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 examples/make-sample-export.py --big "$work/big.xlsx" >/dev/null

# Median wall time in seconds of running "$@" $runs times.
median_seconds() {
  local times=() start end
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=("$(( end - start ))")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p" |
    awk '{ printf "%.3f", $1 / 1e9 }'
}

run_tool() { "$tool" "$work/big.xlsx" "$work/out.csv"; }
inflate_sheets() { unzip -p "$work/big.xlsx" 'xl/worksheets/*' >/dev/null; }

run_tool >/dev/null || { echo "the tool failed on the big export" >&2; exit 1; }
tool_time=$(median_seconds run_tool)
floor_time=$(median_seconds inflate_sheets)

/usr/bin/time -v -o "$work/time.txt" "$tool" "$work/big.xlsx" "$work/out.csv" >/dev/null
peak_kb=$(awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/time.txt")
sheet_bytes=$(unzip -l "$work/big.xlsx" 'xl/worksheets/*' | tail -n 1 | awk '{ print $1 }')
file_bytes=$(stat -c %s "$work/big.xlsx")

echo "export file:                 $(( file_bytes / 1024 )) KiB"
echo "sheet parts, uncompressed:   $(( sheet_bytes / 1024 )) KiB"
echo "tool run (median of $runs):     ${tool_time} s"
echo "inflate floor (median of $runs): ${floor_time} s"
awk -v t="$tool_time" -v f="$floor_time" 'BEGIN { printf "time ratio tool/floor:       %.2f (aim: at most 2)\n", t / f }'
echo "tool peak memory:            ${peak_kb} KiB"
awk -v m="$peak_kb" -v s="$sheet_bytes" 'BEGIN { printf "memory ratio peak/sheets:    %.2f (aim: at most 3)\n", m * 1024 / s }'

if [ -n "$other" ]; then
  other=$(realpath "$other")
  # Nanoseconds of one run of the tool "$1" on the export.
  run_ns() {
    local start end
    start=$(date +%s%N)
    "$1" "$work/big.xlsx" "$work/out.csv" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( end - start ))
  }
  ratios=()
  for i in $(seq "$pairs"); do
    # Each pair runs the two in turn, the order alternating from pair to pair.
    if (( i % 2 )); then a=$(run_ns "$tool"); b=$(run_ns "$other"); else b=$(run_ns "$other"); a=$(run_ns "$tool"); fi
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
  done
  median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(( (pairs + 1) / 2 ))p")
  echo "time ratio tool/other tool:  $median (median of $pairs alternating pairs)"
fi
