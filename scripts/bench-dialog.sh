#!/usr/bin/env bash
# Times the real dialog under Wine: the load after a drop (with the longest
# message the window handled meanwhile), filter keystrokes, column clicks, the
# CSV export of "Transakcje" (with the longest wait of a second thread's WM_NULL
# while it is written), keystrokes and clicks on as many open positions as
# closed ones, and the close, each against a reference measured in the same run. It runs on the
# 260-row sample and on the big export (100,000 closed positions, 10,000 cash
# operations), the big one also together with three copies that name other
# accounts (four exports read at once as one portfolio, against the one); with
# BENCH_HUGE=1 also on an export whose closed-position sheet is full
# (1,048,576 rows; writing it takes minutes and about 4 GB).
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
# The big export as three other accounts: the account number in its account block changed.
others=()
for number in 61234567 71234567 81234567; do
  /usr/bin/python3 - "$work/big.xlsx" "$work/big-$number.xlsx" "$number" <<'PY'
import sys, zipfile
source, target, number = sys.argv[1:4]
with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
    for item in zin.infolist():
        data = zin.read(item.filename)
        if item.filename == "xl/sharedStrings.xml":
            data = data.replace(b">51234567<", b">" + number.encode() + b"<")
        zout.writestr(item, data)
PY
  others+=("$(winepath -w "$work/big-$number.xlsx" 2>/dev/null)")
done
for export in "${exports[@]}"; do
  echo "== $(basename "$export")"
  set_of=()
  [ "$(basename "$export")" = big.xlsx ] && set_of=("${others[@]}")
  wine "$build/bench/dialog_bench.exe" "$(winepath -w "$export" 2>/dev/null)" "${set_of[@]}" 2>/dev/null
  echo
done
