#!/usr/bin/env bash
# Times the real dialog under Wine: the load after a drop (with the longest
# message the window handled meanwhile), filter keystrokes, column clicks, the
# CSV export of "Transakcje" (with the longest wait of a second thread's WM_NULL
# while it is written), keystrokes and clicks on as many open positions as
# closed ones, and the close, each against a reference measured in the same run. It runs on the
# 260-row sample and on the big export (100,000 closed positions, 10,000 cash
# operations); with BENCH_HUGE=1 also on an export whose closed-position sheet
# is full (1,048,576 rows; writing it takes minutes and about 4 GB).
# The inflation update stays off the network.
# Usage: [BENCH_HUGE=1] bench-dialog.sh [BUILD_DIR]   (the Windows tree, default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
if [ -z "${BENCH_IN_DISPLAY:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --target dialog_bench -j "$(nproc)" >/dev/null
  BENCH_IN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build"
fi

work=$(mktemp -d)
export WINEPREFIX=$PWD/$build/wineprefix-bench WINEDEBUG=-all TAVREN_CPI_URL=off
mkdir -p "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
# Without a window manager Wine would wait for one whenever a window hides.
# That small command is the server's first process: Wine initialises the prefix
# for it, and a second, explicit wineboot would leave it without its RPC service.
(wineserver -p; wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f) \
  >/dev/null 2>&1 </dev/null || true
exports=("$work/sample.xlsx" "$work/big.xlsx")
/usr/bin/python3 examples/make-sample-export.py "$work/sample.xlsx" >/dev/null
/usr/bin/python3 examples/make-sample-export.py --big "$work/big.xlsx" >/dev/null
if [ -n "${BENCH_HUGE:-}" ]; then
  /usr/bin/python3 examples/make-sample-export.py --huge "$work/huge.xlsx" >/dev/null
  exports+=("$work/huge.xlsx")
fi
for export in "${exports[@]}"; do
  echo "== $(basename "$export")"
  wine "$build/bench/dialog_bench.exe" "$(winepath -w "$export" 2>/dev/null)" 2>/dev/null
  echo
done
