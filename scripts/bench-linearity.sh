#!/usr/bin/env bash
# Whether the console run stays linear from 10,000 closed positions up to the
# format's last row: time and peak memory per byte of sheet XML at each size,
# and how far each lies from the smallest size's figure (aim: within 15 %).
# The time is also given against merely inflating the sheet parts at the same
# size, which the machine's load moves alike. Where valgrind is installed,
# the instructions each byte takes are counted as well, which no load moves.
# Generating the largest export takes minutes.
# Usage: bench-linearity.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${BENCH_RUNS:-7}
build=${1:-build-bench-pipeline}
sizes=(${BENCH_SIZES:-10000 31623 100000 316228 1048564})

source scripts/bench-common.sh

run_tool() { "$tool" "$book" "$work/out.csv"; }
inflate_sheets() { unzip -p "$book" 'xl/worksheets/*'; }

# Instructions the tool executes on "$book" (0 without valgrind).
instructions() {
  command -v valgrind >/dev/null || { echo 0; return; }
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$tool" "$book" "$work/out.csv" 2>&1 >/dev/null | awk '/I +refs/ { gsub(/,/, "", $NF); print $NF }'
}

printf '%9s %10s %9s %11s %11s %12s %12s\n' positions "XML MiB" "time s" "ns/byte" "RSS/byte" "tool/inflate" "instr/byte"
results=()
for n in "${sizes[@]}"; do
  book="$work/export-$n.xlsx"
  /usr/bin/python3 examples/make-sample-export.py --big "$book" --positions "$n" >/dev/null
  "$tool" "$book" "$work/out.csv" >/dev/null || { echo "the tool failed at $n positions" >&2; exit 1; }
  xml=$(unzip -l "$book" 'xl/worksheets/*' | tail -n 1 | awk '{ print $1 }')
  read -r tool_ns _ ratio < <(paired_ns run_tool inflate_sheets)
  peak_kb=$(peak_kib "$tool" "$book" "$work/out.csv")
  executed=$(instructions)
  line=$(awk -v n="$n" -v x="$xml" -v t="$tool_ns" -v r="$ratio" -v m="$peak_kb" -v i="$executed" 'BEGIN {
    printf "%9d %10.1f %9.3f %11.2f %11.3f %12.2f %12.1f %.0f %.0f %.0f", n, x / 1048576, t / 1e9, t / x, m * 1024 / x, r, i / x, x, t, i }')
  echo "$line" | awk '{ printf "%9s %10s %9s %11s %11s %12s %12s\n", $1, $2, $3, $4, $5, $6, $7 }'
  results+=("$line")
  rm -f "$book"
done

# Each size's figures against the smallest size's. A fixed cost (starting
# the process, the small parts) weighs on the smallest size's time per byte,
# so the time each further byte adds, from one size to the next, is given too.
printf '%s\n' "${results[@]}" | awk '
  function away(value, base) { return value > base ? value / base - 1 : 1 - value / base }
  NR == 1 { time0 = $4; memory0 = $5; ratio0 = $6 }
  NR == 2 { slope0 = ($9 - t) / ($8 - x); islope0 = ($10 - i) / ($8 - x) }
  NR > 1 {
    slope = ($9 - t) / ($8 - x)
    islope = ($10 - i) / ($8 - x)
    printf "per added byte, %7d to %7d positions: %.2f ns, %.1f instructions\n", n, $1, slope, islope
    if (away(slope, slope0) > slopes) slopes = away(slope, slope0)
    if (islope0 > 0 && away(islope, islope0) > islopes) islopes = away(islope, islope0)
  }
  {
    if (away($4, time0) > time) time = away($4, time0)
    if (away($6, ratio0) > ratio) ratio = away($6, ratio0)
    if ($5 / memory0 - 1 > memory) memory = $5 / memory0 - 1
    n = $1; x = $8; t = $9; i = $10
  }
  END {
    printf "largest change of time per byte:              %5.1f %% (aim: within 15 %%)\n", time * 100
    printf "largest change of time per added byte:        %5.1f %%\n", slopes * 100
    printf "largest change of instructions per added byte: %4.1f %%\n", islopes * 100
    printf "largest change of time against inflating:     %5.1f %%\n", ratio * 100
    printf "largest growth of peak memory per byte:       %5.1f %% (aim: within 15 %%)\n", memory * 100
  }'
