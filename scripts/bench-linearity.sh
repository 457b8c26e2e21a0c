#!/usr/bin/env bash
# Whether the console run stays linear from 10,000 closed positions up to the
# format's last row: time and peak memory per byte of sheet XML at each size,
# and how far each lies from the smallest size's figure (aim: within 15 %).
# The time is also given against merely inflating the sheet parts at the same
# size, which the machine's load moves alike. Generating the largest export
# takes minutes.
# Usage: bench-linearity.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${BENCH_RUNS:-7}
build=${1:-build-bench-pipeline}
sizes=(${BENCH_SIZES:-10000 31623 100000 316228 1048564})

source scripts/bench-common.sh

run_tool() { "$tool" "$book" "$work/out.csv"; }
inflate_sheets() { unzip -p "$book" 'xl/worksheets/*'; }

printf '%9s %10s %9s %11s %11s %12s\n' positions "XML MiB" "time s" "ns/byte" "RSS/byte" "tool/inflate"
results=()
for n in "${sizes[@]}"; do
  book="$work/export-$n.xlsx"
  /usr/bin/python3 examples/make-sample-export.py --big "$book" --positions "$n" >/dev/null
  "$tool" "$book" "$work/out.csv" >/dev/null || { echo "the tool failed at $n positions" >&2; exit 1; }
  xml=$(unzip -l "$book" 'xl/worksheets/*' | tail -n 1 | awk '{ print $1 }')
  read -r tool_ns _ ratio < <(paired_ns run_tool inflate_sheets)
  peak_kb=$(peak_kib "$tool" "$book" "$work/out.csv")
  line=$(awk -v n="$n" -v x="$xml" -v t="$tool_ns" -v r="$ratio" -v m="$peak_kb" 'BEGIN {
    printf "%9d %10.1f %9.3f %11.2f %11.3f %12.2f %d %d", n, x / 1048576, t / 1e9, t / x, m * 1024 / x, r, x, t }')
  echo "$line" | awk '{ printf "%9s %10s %9s %11s %11s %12s\n", $1, $2, $3, $4, $5, $6 }'
  results+=("$line")
  rm -f "$book"
done

# Each size's figures against the smallest size's. A fixed cost (starting
# the process, the small parts) weighs on the smallest size's time per byte,
# so the time each further byte adds, from one size to the next, is given too.
printf '%s\n' "${results[@]}" | awk '
  function away(value, base) { return value > base ? value / base - 1 : 1 - value / base }
  NR == 1 { time0 = $4; memory0 = $5; ratio0 = $6 }
  NR == 2 { slope0 = ($8 - t) / ($7 - x) }
  NR > 1 {
    slope = ($8 - t) / ($7 - x)
    printf "time per added byte, %7d to %7d positions: %.2f ns\n", n, $1, slope
    if (away(slope, slope0) > slopes) slopes = away(slope, slope0)
  }
  {
    if (away($4, time0) > time) time = away($4, time0)
    if (away($6, ratio0) > ratio) ratio = away($6, ratio0)
    if ($5 / memory0 - 1 > memory) memory = $5 / memory0 - 1
    n = $1; x = $7; t = $8
  }
  END {
    printf "largest change of time per byte:              %5.1f %% (aim: within 15 %%)\n", time * 100
    printf "largest change of time per added byte:        %5.1f %%\n", slopes * 100
    printf "largest change of time against inflating:     %5.1f %%\n", ratio * 100
    printf "largest growth of peak memory per byte:       %5.1f %% (aim: within 15 %%)\n", memory * 100
  }'
