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
# Window tests need an X display, and Wine binds its desktop to the display of
# the server's first process: start both inside the same xvfb-run. Without a
# window manager Wine waits two seconds for one whenever a top-level window
# hides; unmanaged windows need no such wait.
# The first process is a small command, never an explicit wineboot: Wine already
# initialises the prefix for the first process of a server session, and a second
# init leaves a new prefix without its RPC service, so that every window test
# then waits about ten seconds for it. Under load Wine may fail to start even
# that command, and then the first test would be the server's first process:
# the settings are idempotent, so they are simply tried again until made.
# A crashing program must fail its test at once: Wine's crash dialog would
# hold it on the display until the test's timeout, and a killed debugger lets
# the run end as a pass.
xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  wineserver -p >/dev/null 2>&1 </dev/null || true
  for attempt in 1 2 3 4 5; do
    wine reg add "HKCU\Software\Wine\X11 Driver" /v Managed /t REG_SZ /d N /f \
      >/dev/null 2>&1 </dev/null &&
      wine reg add "HKCU\Software\Wine\WineDbg" /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1 </dev/null && break
    echo "the first Wine process failed (attempt $attempt), starting it again" >&2
    sleep 1
  done
  ctest --test-dir build-win --output-on-failure -j "$1"' windows-tests "$jobs"

if [ -f fuzz/smoke.sh ]; then
  echo "== fuzzing smoke run"
  bash fuzz/smoke.sh
fi
echo "== all checks passed"
