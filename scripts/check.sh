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
cmake -S . -B build -DTAVREN_BUILD_TESTS=ON -DTAVREN_FIXTURE_DIR="$fixtures" >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Windows build"
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DTAVREN_BUILD_TESTS=ON -DTAVREN_FIXTURE_DIR="$fixtures" >/dev/null
cmake --build build-win -j "$jobs"

# The window tests need an X display: the whole Windows run gets a private one.
xvfb-run -a -s "-screen 0 1600x1000x24" bash scripts/windows-tests.sh

if [ -f fuzz/smoke.sh ]; then
  echo "== fuzzing smoke run"
  bash fuzz/smoke.sh
fi
echo "== all checks passed"
