#!/usr/bin/env bash
# Times the decoder against zlib (and libdeflate, where installed) in one
# process on the same streams: the sheet parts of the big benchmark export
# and the benchmark's own synthetic ones. The program runs $BENCH_RUNS times;
# each run times every decoder once, one after the other, so each run gives a
# pair of times that shared the machine's state. Prints the median time of
# each decoder and the median of the runs' ratios, for the whole-part decoder
# and for the pieces the sheet reader takes. BENCH_CPU=N pins the runs to one
# processor, which steadies them on a loaded machine.
# Usage: bench-inflate.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench-inflate}
runs=${BENCH_RUNS:-7}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTAVREN_BUILD_TESTS=OFF \
  -DTAVREN_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target inflate_bench -j "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 examples/make-sample-export.py --big "$work/big.xlsx" >/dev/null

pin=()
[ -n "${BENCH_CPU:-}" ] && pin=(taskset -c "$BENCH_CPU")
for run in $(seq "$runs"); do
  TAVREN_BENCH_WORKBOOK="$work/big.xlsx" "${pin[@]}" "$build/bench/inflate_bench" \
    --benchmark_filter=Inflate --benchmark_format=csv 2>/dev/null |
    awk -F, -v run="$run" '/^"BM_/ { print run "," $0 }'
done >"$work/runs.csv"

# Per workload: each decoder's median time, and the medians of the runs'
# ratios (speed against a reference: its time over ours).
awk -F, '
function median(list, n,    i, j, v, a) {
  split(list, a, " ")
  for (i = 2; i <= n; ++i) { v = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > v; --j) a[j + 1] = a[j]; a[j + 1] = v }
  return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{
  split($2, name, "/"); gsub(/"|BM_|Inflate/, "", name[1]); gsub(/"/, "", name[2])
  time[$1, name[2], name[1]] = $4; loads[name[2]] = 1; runs[$1] = 1
}
END {
  for (w in loads) {
    split("", t); split("", r); n = 0
    for (k in runs) {
      ++n
      tavren = time[k, w, "Tavren"]; pieces = time[k, w, "TavrenPieces"]
      zlib = time[k, w, "Zlib"]; ld = time[k, w, "Libdeflate"]
      t["tavren"] = t["tavren"] " " tavren; t["pieces"] = t["pieces"] " " pieces; t["zlib"] = t["zlib"] " " zlib
      r["zlib"] = r["zlib"] " " zlib / tavren; r["pieces zlib"] = r["pieces zlib"] " " zlib / pieces
      if (ld != "") {
        t["ld"] = t["ld"] " " ld
        r["ld"] = r["ld"] " " ld / tavren; r["pieces ld"] = r["pieces ld"] " " ld / pieces
      }
    }
    printf "%-20s tavren %8.2f ms  in pieces %8.2f ms  zlib %8.2f ms", w, median(t["tavren"], n), median(t["pieces"], n), median(t["zlib"], n)
    if (t["ld"] != "") printf "  libdeflate %8.2f ms", median(t["ld"], n)
    printf "\n%-20s speed vs zlib %.2fx (in pieces %.2fx)", "", median(r["zlib"], n), median(r["pieces zlib"], n)
    if (t["ld"] != "") printf "  vs libdeflate %.2fx (in pieces %.2fx)", median(r["ld"], n), median(r["pieces ld"], n)
    printf "\n"
  }
}' "$work/runs.csv"
echo "($runs runs; ratios are medians of each run's pair)"
echo "aim: speed vs libdeflate at least 0.95x on WorkbookSheets"
