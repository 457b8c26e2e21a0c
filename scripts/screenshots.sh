#!/usr/bin/env bash
# Photographs every tab of the main dialog with the sample export loaded, under
# Wine in a private Xvfb display, into docs/screenshots/ (one PNG per tab).
# Wine's virtual desktop draws the window frame, as a desktop would.
# Usage: screenshots.sh [BUILD_DIR]   (the Windows tree, default build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
if [ -z "${SCREENSHOTS_IN_DISPLAY:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --target show_dialog -j "$(nproc)" >/dev/null
  SCREENSHOTS_IN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x720x24" bash "$0" "$build"
fi

export WINEPREFIX=$PWD/$build/wineprefix-screenshots WINEDEBUG=-all
mkdir -p "$WINEPREFIX" docs/screenshots
(wineserver -p; wine wineboot -i) >/dev/null 2>&1 </dev/null || true
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# Wine has no Segoe UI; Liberation Sans (fonts-liberation2) comes closer to its
# widths than Wine's own fallback, so the pictures look as they do on Windows.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /t REG_SZ \
  /d 'Liberation Sans' /f >/dev/null 2>&1 </dev/null || true
program=$(winepath -w "$build/tests/ui_win/show_dialog.exe" 2>/dev/null)
sample=$(winepath -w "$PWD/examples/sample-export.xlsx" 2>/dev/null)
work=$(mktemp -d)
names=(podsumowanie symbole transakcje przeplywy-gotowki podatek-pl wykres)

for tab in 0 1 2 3 4 5; do
  out="$work/ready-$tab.txt"
  wine explorer /desktop=tavren,1024x720 "$program" "$sample" "$tab" 6000 >"$out" 2>/dev/null &
  pid=$!
  for _ in $(seq 200); do
    grep -q '^ready' "$out" 2>/dev/null && break
    sleep 0.1
  done
  read -r _ left top right bottom < <(grep '^ready' "$out" | tr -d '\r')
  sleep 0.5
  shot="docs/screenshots/$((tab + 1))-${names[$tab]}.png"
  import -window root "$work/screen.png"
  convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage \
    -strip "$shot"
  echo "wrote $shot"
  wait "$pid" || true
done
rm -rf "$work"
