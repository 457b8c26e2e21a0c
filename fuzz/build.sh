#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang-14 with libFuzzer and the sanitizers).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root/fuzz" -B "$root/build-fuzz" -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$root/build-fuzz" -j"${FUZZ_BUILD_JOBS:-$(nproc)}" >/dev/null
