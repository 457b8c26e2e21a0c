#!/usr/bin/env bash
# Installs what the tests need, builds the native and the Windows tree, and runs
# every test of both (the Windows tests under Wine and Xvfb), then a short fuzzing smoke run.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

bash scripts/install-deps.sh
bash scripts/check-layers.sh

fixtures=$root/build-fixtures
if [ -f tests/fixtures/make-fixtures.sh ]; then
  bash tests/fixtures/make-fixtures.sh "$fixtures"
fi

echo "== native build"
cmake -S . -B build -DTAVREN_BUILD_TESTS=ON -DTAVREN_WERROR=ON -DTAVREN_FIXTURE_DIR="$fixtures" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== hostile inputs"
bash scripts/hostile.sh build/tavren

echo "== Windows build"
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTAVREN_BUILD_TESTS=ON -DTAVREN_WERROR=ON -DTAVREN_FIXTURE_DIR="$fixtures" >/dev/null
cmake --build build-win -j "$jobs"

# Wine's service processes must not inherit CTest's pipes: start one server
# first, detached, and keep it alive for the whole run.
export WINEPREFIX=$root/build-win/wineprefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -k >/dev/null 2>&1 || true  # a server left by an earlier run keeps a gone display
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
# Window tests need an X display; the server and the prefix are prepared as
# scripts/wine-session.sh says.
xvfb-run -a -s "-screen 0 1600x1000x24" \
  bash scripts/wine-session.sh ctest --test-dir build-win --output-on-failure -j "$jobs"

if [ -f fuzz/smoke.sh ]; then
  echo "== fuzzing smoke run"
  bash fuzz/smoke.sh
fi
echo "== all checks passed"
