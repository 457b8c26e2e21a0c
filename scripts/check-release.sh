#!/usr/bin/env bash
# Checks the release zip whole: two packs from empty build folders give the same bytes, and its exe passes the window start tests.
# Needs docs/pomoc.md, and the Windows test tree (build-win, as scripts/check.sh builds it); it
# builds the two start tests there when missing. Takes a few minutes: not part of every run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

version=$(sed -n 's/^project(tavren VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
zip=dist/tavren-$version-win64.zip

echo "== first pack, from an empty build folder"
bash scripts/package.sh --clean
cp "$zip" "$work/first.zip"
echo "== second pack, from an empty build folder"
rm -f "$zip"
bash scripts/package.sh --clean
if ! cmp "$work/first.zip" "$zip"; then
  echo "check-release: two packs of the same checkout differ" >&2
  exit 1
fi
echo "== the two packs are the same bytes: $(sha256sum "$zip" | cut -c1-64)"

mkdir "$work/unpacked"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/unpacked"
(cd "$work/unpacked" && sha256sum -c SHA256SUMS)
# The exe's version resource says the zip's version, and the PE header holds no link time.
for field in FileVersion ProductVersion; do
  said=$(strings -a -e l "$work/unpacked/tavren.exe" | grep -x -A1 "$field" | sed -n 2p)
  if [ "$said" != "$version" ]; then
    echo "check-release: the exe's $field is '$said', the zip's version $version" >&2
    exit 1
  fi
done
header=$(TZ=UTC x86_64-w64-mingw32-objdump -p "$work/unpacked/tavren.exe" | grep "^Time/Date")
if [[ $header != *"Jan  1 00:00:00 1970" ]]; then
  echo "check-release: the exe's PE header holds a link time" >&2
  exit 1
fi

echo "== the window start tests on the zip's exe"
fixtures=$root/build-fixtures
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTAVREN_BUILD_TESTS=ON -DTAVREN_WERROR=ON -DTAVREN_FIXTURE_DIR="$fixtures" >/dev/null
cmake --build build-win -j "$jobs" --target window_startup_test explorer_start_test
# The Wine server as scripts/check.sh starts it (see scripts/wine-session.sh).
export WINEPREFIX=$root/build-win/wineprefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
TAVREN_TEST_EXE=$work/unpacked/tavren.exe xvfb-run -a -s "-screen 0 1600x1000x24" \
  bash scripts/wine-session.sh \
  ctest --test-dir build-win --output-on-failure -R "^(window_startup_test|explorer_start_test)$"
echo "== release checks passed: $zip"
