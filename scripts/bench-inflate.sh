#!/usr/bin/env bash
# Times the decoder against zlib (and libdeflate, where installed) in one
# process on the same streams: the sheet parts of the big benchmark export
# and the benchmark's own synthetic ones. Prints each pair's ratio.
# Usage: bench-inflate.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench-inflate}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVREN_BUILD_TESTS=OFF \
  -DTAVREN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target inflate_bench -j "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 examples/make-sample-export.py --big "$work/big.xlsx" >/dev/null

TAVREN_BENCH_WORKBOOK="$work/big.xlsx" "$build/bench/inflate_bench" \
  --benchmark_filter=Inflate --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$work/runs.csv"

# Median time of each decoder per workload, and the ratios to the references.
awk -F, '/_median"/ {
  split($1, name, "/"); gsub(/"|BM_|Inflate/, "", name[1]); sub(/_median"?/, "", name[2])
  time[name[2], name[1]] = $4; loads[name[2]] = 1
} END {
  for (w in loads) {
    t = time[w, "Tavren"]; z = time[w, "Zlib"]; d = time[w, "Libdeflate"]
    printf "%-20s tavren %8.2f ms  zlib %8.2f ms", w, t, z
    if (d != "") printf "  libdeflate %8.2f ms", d
    printf "  speed vs zlib %.2fx", z / t
    if (d != "") printf "  vs libdeflate %.2fx", d / t
    printf "\n"
  }
}' "$work/runs.csv"
echo "aim: speed vs zlib at least 1.00x on WorkbookSheets"
