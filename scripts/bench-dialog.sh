#!/usr/bin/env bash
# Times the real dialog under Wine with the big export (100,000 closed positions,
# 10,000 cash operations): the load after a drop, filter keystrokes, column
# clicks and the close, each against a reference measured in the same run.
# Usage: bench-dialog.sh [BUILD_DIR]   (the Windows tree, default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
if [ -z "${BENCH_IN_DISPLAY:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --target dialog_bench -j "$(nproc)" >/dev/null
  BENCH_IN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1600x1000x24" bash "$0" "$build"
fi

work=$(mktemp -d)
export WINEPREFIX=$PWD/$build/wineprefix-bench WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
# Without a window manager Wine would wait for one whenever a window hides.
# That small command is the server's first process: Wine initialises the prefix
# for it, and a second, explicit wineboot would leave it without its RPC service.
(wineserver -p; wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f) \
  >/dev/null 2>&1 </dev/null || true
/usr/bin/python3 examples/make-sample-export.py --big "$work/big.xlsx" >/dev/null
wine "$build/bench/dialog_bench.exe" "$(winepath -w "$work/big.xlsx" 2>/dev/null)" 2>/dev/null
