#!/usr/bin/env bash
# Builds the console tool natively (Release) in build-sample/ and prints the
# summary of the bundled sample export. Installs cmake, g++ and make first when
# they are missing (needs root then); nothing else is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for p in cmake g++ make; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}; run this script as root or install them first." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Only the tool itself: the tests and benchmarks need further packages.
cmake -S . -B build-sample -DCMAKE_BUILD_TYPE=Release \
  -DTAVREN_BUILD_TESTS=OFF -DTAVREN_BUILD_BENCH=OFF >/dev/null
cmake --build build-sample --target tavren -j "$(nproc)" >/dev/null

./build-sample/tavren examples/sample-export.xlsx
