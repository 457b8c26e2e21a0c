#!/usr/bin/env bash
# Runs the Windows tree's tests under Wine. Run it inside an X display (check.sh
# uses xvfb-run): the window tests create real windows, and Wine ties its
# desktop process to the display of the first Wine process of a server.
set -euo pipefail
cd "$(dirname "$0")/.."
export WINEPREFIX=$PWD/build-win/wineprefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# Wine's service processes must not inherit CTest's pipes: start one server
# first, detached, and keep it alive for the whole run.
(wineserver -p; wine wineboot -i) >/dev/null 2>&1 </dev/null || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# Without a window manager, Wine waits two seconds for one at every hidden
# top-level window; unmanaged windows need no such wait.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
  >/dev/null 2>&1 </dev/null || true
ctest --test-dir build-win --output-on-failure -j "$(nproc)"
