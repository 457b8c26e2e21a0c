#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian 12 machine (run as root).
# Installs only the packages that are missing, so a prepared machine starts at once.
set -euo pipefail

packages=(
  cmake g++ make
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 xvfb xdotool imagemagick fonts-liberation2
  googletest libgtest-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev zip unzip p7zip-full zopfli
  libxlsxwriter-dev python3 python3-openpyxl
  clang-14 libclang-rt-14-dev
  strace time
  chromium poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
