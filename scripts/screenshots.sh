#!/usr/bin/env bash
# Photographs every tab of the main dialog with the sample export loaded, in the
# light and in the dark app theme, under Wine in a private Xvfb display, into
# docs/screenshots/ (N-tab.png light, N-tab-dark.png dark). Wine's virtual
# desktop draws the window frame, as a desktop would. The inflation update stays
# off the web, so the chart shows the built-in figures. The pictures are made in
# a temporary folder and replace the old ones only when every one of them exists;
# a tab that does not come up fails the run and names itself.
# At a DPI other than 96 (Wine's LogPixels setting) the pictures are named
# N-tab-DPIdpi.png and N-tab-dark-DPIdpi.png, on a screen as much larger.
# The export is opened from a user's documents folder, as a Windows user sees it.
# Three more pictures per theme show a tooltip that explains a figure (a summary
# row, a tax column's header, a line of the chart's info box): the mouse is
# moved there and left still until the tip shows. Two more show an account in
# euro on "Podsumowanie" (the sample with its currency cell saying EUR), once
# plain and once with a row's tip. One more shows that account's tax tab, its
# estimate in PLN at NBP rates from the rates cache (invented rates, as the
# account is; no request is made).
# Usage: screenshots.sh [BUILD_DIR [DPI]]   (the Windows tree, default build-win; default 96)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
dpi=${2:-96}
case "$dpi" in
  ''|*[!0-9]*) echo "screenshots: the DPI must be a number, such as 144" >&2; exit 2 ;;
esac
width=$((1024 * dpi / 96))
height=$((720 * dpi / 96))
if [ -z "${SCREENSHOTS_IN_DISPLAY:-}" ]; then
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" --target show_dialog -j "$(nproc)" >/dev/null
  SCREENSHOTS_IN_DISPLAY=1 exec xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
    bash "$0" "$build" "$dpi"
fi

export WINEPREFIX=$PWD/$build/wineprefix-screenshots WINEDEBUG=-all TAVREN_CPI_URL=off \
  TAVREN_NBP_URL=off
mkdir -p "$WINEPREFIX"
work=$(mktemp -d)
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
# Wine has no Segoe UI; Liberation Sans (fonts-liberation2) comes closer to its
# widths than Wine's own fallback, so the pictures look as they do on Windows.
# That small command is the server's first process: Wine initialises the prefix
# for it, and a second, explicit wineboot would leave it without its RPC service.
wineserver -p >/dev/null 2>&1 </dev/null || true
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /t REG_SZ \
  /d 'Liberation Sans' /f >/dev/null 2>&1 </dev/null || true
# Wine reads its DPI when its server starts: set it, then start a new server.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
  >/dev/null 2>&1 </dev/null || true
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 </dev/null || true
program=$(winepath -w "$build/tests/ui_win/show_dialog.exe" 2>/dev/null)
documents=$WINEPREFIX/drive_c/users/Anna/Documents
mkdir -p "$documents"
cp examples/sample-export.xlsx "$documents/eksport-2024.xlsx"
sample='C:\Users\Anna\Documents\eksport-2024.xlsx'
# The one currency cell is a shared string; every other cell stays as it is.
python3 - examples/sample-export.xlsx "$documents/konto-eur.xlsx" <<'PY'
import sys
import zipfile

source, target = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(source) as old, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as new:
    for item in old.infolist():
        data = old.read(item.filename)
        if item.filename == "xl/sharedStrings.xml":
            assert data.count(b"<t>PLN</t>") == 1, "the sample's currency cell moved"
            data = data.replace(b"<t>PLN</t>", b"<t>EUR</t>")
        new.writestr(item, data)
PY
euro='C:\Users\Anna\Documents\konto-eur.xlsx'
# Rates for every day of its years in the cache: its tax in PLN without a request.
appData=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null </dev/null | tr -d '\r')" 2>/dev/null)
mkdir -p "$appData/tavren"
python3 - "$appData/tavren/nbp-EUR.txt" <<'PYTHON'
import datetime, math, sys
day, last = datetime.date(2019, 1, 2), datetime.date(2025, 12, 31)
lines = [f"CHECKED={last.isoformat()}"]
while day <= last:
    if day.weekday() < 5:
        rate = 4.3 + 0.15 * math.sin(day.toordinal() / 97)
        lines.append(f"{day.isoformat()}={rate:.4f}")
    day += datetime.timedelta(days=1)
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PYTHON
if [ "$dpi" = 96 ]; then dpiSuffix=; else dpiSuffix=-${dpi}dpi; fi
mkdir -p "$work/shots"
names=(podsumowanie symbole transakcje przeplywy-gotowki podatek-pl wykres otwarte-pozycje)
# FILE TAB TARGET NAME: the workbook, the tab shown, where the mouse rests (see show_dialog.cpp;
# "-" nowhere), the picture's name.
tips=("sample 0 row:XIRR dymek-xirr" "sample 4 header:4:4 dymek-belka" "sample 5 chart:0 dymek-wykres"
      "euro 0 - konto-eur" "euro 0 row:P/L_otwartych_pozycji_(wg konto-eur-dymek")

# WORKBOOK TAB NAME: every tab of the sample, then the euro account's tax tab.
pages=()
for tab in "${!names[@]}"; do pages+=("$sample $tab $((tab + 1))-${names[$tab]}"); done
pages+=("$euro 4 $((${#names[@]} + ${#tips[@]} + 1))-podatek-pl-eur")

personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

for theme in light dark; do
  if [ "$theme" = dark ]; then light=0 suffix=-dark; else light=1 suffix=; fi
  # The dialog reads the setting when it opens.
  wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$light" /f \
    >/dev/null 2>&1 </dev/null
  for page in "${pages[@]}"; do
    read -r workbook tab pageName <<<"$page"
    out="$work/ready-$theme-$pageName.txt"
    wine explorer /desktop=tavren,${width}x${height} "$program" "$workbook" "$tab" 6000 >"$out" 2>/dev/null &
    pid=$!
    for _ in $(seq 200); do
      grep -q '^ready' "$out" 2>/dev/null && break
      sleep 0.1
    done
    name="${pageName}${suffix}${dpiSuffix}.png"
    if ! grep -q '^ready' "$out" 2>/dev/null; then
      echo "screenshots: tab $tab ($pageName), $theme theme, did not come up within 20 s" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    read -r _ left top right bottom < <(grep '^ready' "$out" | tr -d '\r')
    sleep 0.5
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage \
      -strip "$work/shots/$name"
    echo "took $name"
    wait "$pid" || true
  done
  for index in "${!tips[@]}"; do
    read -r file tab target tipName <<<"${tips[$index]}"
    if [ "$file" = euro ]; then file=$euro; else file=$sample; fi
    target=${target//_/ }
    out="$work/tip-$theme-$index.txt"
    wine explorer /desktop=tavren,${width}x${height} "$program" "$file" "$tab" 8000 "$target" \
      >"$out" 2>/dev/null &
    pid=$!
    for _ in $(seq 200); do
      grep -q '^ready' "$out" 2>/dev/null && break
      sleep 0.1
    done
    name="$((${#names[@]} + index + 1))-${tipName}${suffix}${dpiSuffix}.png"
    if ! grep -q '^ready' "$out" 2>/dev/null; then
      echo "screenshots: the tip $tipName, $theme theme, did not come up within 20 s" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    read -r _ left top right bottom < <(grep '^ready' "$out" | tr -d '\r')
    if [ "$target" != - ]; then
      read -r _ x y < <(grep '^point' "$out" | tr -d '\r')
      # Two moves: the tooltip starts its wait at the last one.
      xdotool mousemove "$((x - 2))" "$y"
      sleep 0.3
      xdotool mousemove "$x" "$y"
      sleep 2
    else
      sleep 0.5
    fi
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage \
      -strip "$work/shots/$name"
    echo "took $name"
    xdotool mousemove 0 0
    wait "$pid" || true
  done
done

expected=$(( (${#pages[@]} + ${#tips[@]}) * 2 ))
made=$(find "$work/shots" -name '*.png' -size +0 | wc -l)
if [ "$made" -ne "$expected" ]; then
  echo "screenshots: $made of $expected pictures made; docs/screenshots/ left as it was" >&2
  exit 1
fi
mkdir -p docs/screenshots
mv -f "$work"/shots/*.png docs/screenshots/
echo "wrote $expected pictures into docs/screenshots/"
