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
runs=${BENCH_RUNS:-7}
pairs=21
# The Release build of the tool; another folder may be given.
build=${1:-build-bench-pipeline}
other=${2:-}

source scripts/bench-common.sh

/usr/bin/python3 examples/make-sample-export.py --big "$work/big.xlsx" >/dev/null

# Median seconds of each of two commands and the median of their ratios.
paired_seconds() {
  local first second ratio
  read -r first second ratio < <(paired_ns "$1" "$2")
  awk -v a="$first" -v b="$second" -v r="$ratio" 'BEGIN { printf "%.3f %.3f %s\n", a / 1e9, b / 1e9, r }'
}

run_tool() { "$tool" "$work/big.xlsx" "$work/out.csv"; }
inflate_sheets() { unzip -p "$work/big.xlsx" 'xl/worksheets/*' >/dev/null; }

run_tool >/dev/null || { echo "the tool failed on the big export" >&2; exit 1; }
read -r tool_time floor_time time_ratio < <(paired_seconds run_tool inflate_sheets)

peak_kb=$(peak_kib "$tool" "$work/big.xlsx" "$work/out.csv")
sheet_bytes=$(unzip -l "$work/big.xlsx" 'xl/worksheets/*' | tail -n 1 | awk '{ print $1 }')
file_bytes=$(stat -c %s "$work/big.xlsx")

echo "export file:                 $(( file_bytes / 1024 )) KiB"
echo "sheet parts, uncompressed:   $(( sheet_bytes / 1024 )) KiB"
echo "tool run (median of $runs pairs):     ${tool_time} s"
echo "inflate floor (median of $runs pairs): ${floor_time} s"
awk -v r="$time_ratio" 'BEGIN { printf "time ratio tool/floor:       %.2f (aim: at most 1.2; median of the pairs)\n", r }'
echo "tool peak memory:            ${peak_kb} KiB"
awk -v m="$peak_kb" -v s="$sheet_bytes" 'BEGIN { printf "memory ratio peak/sheets:    %.2f (aim: at most 1)\n", m * 1024 / s }'

# The format's whole height, 1,048,576 rows: the same ratio aims, looser in time.
/usr/bin/python3 examples/make-sample-export.py --huge "$work/huge.xlsx" >/dev/null
run_huge() { "$tool" "$work/huge.xlsx" "$work/out.csv"; }
inflate_huge() { unzip -p "$work/huge.xlsx" 'xl/worksheets/*' >/dev/null; }
run_huge >/dev/null || { echo "the tool failed on the huge export" >&2; exit 1; }
read -r huge_time huge_floor huge_ratio < <(paired_seconds run_huge inflate_huge)
huge_kb=$(peak_kib "$tool" "$work/huge.xlsx" "$work/out.csv")
huge_bytes=$(unzip -l "$work/huge.xlsx" 'xl/worksheets/*' | tail -n 1 | awk '{ print $1 }')
echo "1,048,576 rows, sheet parts: $(( huge_bytes / 1024 )) KiB"
echo "tool run (median of $runs):     ${huge_time} s; inflate floor ${huge_floor} s"
awk -v r="$huge_ratio" 'BEGIN { printf "time ratio tool/floor:       %.2f (aim: at most 1.3; median of the pairs)\n", r }'
awk -v m="$huge_kb" 'BEGIN { printf "tool peak memory:            %d MB (aim: at most 600 MB)\n", m / 1024 }'

# The Windows exe under Wine on the same export against the native console,
# when a Windows build folder (build-win, or $TAVREN_WIN_BUILD) is there. Wine's
# own start is timed too (the exe asked for its version), as a share of the
# native run, since on a short run it is much of the difference.
win_build=${TAVREN_WIN_BUILD:-build-win}
if [ -f "$win_build/CMakeCache.txt" ] && command -v wine >/dev/null; then
  cmake --build "$win_build" --target tavren -j "$(nproc)" >/dev/null
  win_tool=$(cd "$win_build" && pwd)/tavren.exe
  export WINEPREFIX=${WINEPREFIX:-$(cd "$win_build" && pwd)/wineprefix} WINEDEBUG=-all
  mkdir -p "$WINEPREFIX"
  (wineserver -p5; wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f) \
    >/dev/null 2>&1 </dev/null || true
  run_wine() { wine "$win_tool" "$work/big.xlsx" "$work/out-win.csv"; }
  start_wine() { wine "$win_tool" --version; }
  run_tool >/dev/null
  run_wine >/dev/null 2>&1 || { echo "the Windows tool failed on the big export under Wine" >&2; exit 1; }
  cmp -s "$work/out.csv" "$work/out-win.csv" || { echo "the Windows tool wrote another report" >&2; exit 1; }
  read -r wine_time _ wine_ratio < <(paired_seconds run_wine run_tool)
  read -r _ _ start_ratio < <(paired_seconds start_wine run_tool)
  echo "under Wine (median of $runs):  ${wine_time} s"
  awk -v r="$wine_ratio" -v s="$start_ratio" 'BEGIN { printf "time ratio Wine/native:      %.2f (aim: at most 1.5; median of the pairs; Wine starting the exe alone: %.2f)\n", r, s }'
  huge_wine() { wine "$win_tool" "$work/huge.xlsx" "$work/out-win.csv"; }
  read -r _ _ huge_wine_ratio < <(paired_seconds huge_wine run_huge)
  awk -v r="$huge_wine_ratio" 'BEGIN { printf "the same on 1,048,576 rows:  %.2f (aim: at most 1.5; median of the pairs)\n", r }'
fi

if [ -n "$other" ]; then
  other=$(realpath "$other")
  run_other() { "$other" "$work/big.xlsx" "$work/out.csv"; }
  runs=$pairs
  read -r _ _ other_ratio < <(paired_seconds run_tool run_other)
  echo "time ratio tool/other tool:  $other_ratio (median of $pairs alternating pairs; aim against another xlsx reader: at most 0.25)"
fi
