#!/usr/bin/env bash
# Builds the Windows release exe and packs it with the user's guide into dist/tavren-<version>-win64.zip.
# Usage: scripts/package.sh [--clean] [--exe FILE]
#   --clean     builds from an empty build folder (build-release-win)
#   --exe FILE  packs FILE as tavren.exe instead of building one
# The zip holds tavren.exe, pomoc.md and pomoc.html (the guide, made here
# without network access), LICENSE, CHANGELOG.md and SHA256SUMS. The same
# checkout gives the same zip bytes: the exe is built without a link time
# (cmake/release-win.cmake) and the zip's members carry fixed dates and
# permissions in a fixed order (scripts/release_zip.py).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)

clean=no
exe=
while [ $# -gt 0 ]; do
  case $1 in
    --clean) clean=yes ;;
    --exe)
      [ $# -ge 2 ] || { echo "package.sh: --exe needs a file" >&2; exit 2; }
      exe=$2
      shift
      ;;
    *) echo "usage: scripts/package.sh [--clean] [--exe FILE]" >&2; exit 2 ;;
  esac
  shift
done

# The guide is part of the release: without it there is nothing to pack.
guide=$root/docs/pomoc.md
if [ ! -f "$guide" ]; then
  echo "package.sh: docs/pomoc.md is missing: the release packs the Polish user's guide; write it first" >&2
  exit 1
fi
for file in LICENSE CHANGELOG.md; do
  [ -f "$root/$file" ] || { echo "package.sh: $file is missing" >&2; exit 1; }
done

# The version is the project's (CMakeLists.txt), which text/version.h and the version resource carry.
version=$(sed -n 's/^project(tavren VERSION \([0-9][0-9.]*\)[ )].*/\1/p' CMakeLists.txt)
if [ -z "$version" ]; then
  echo "package.sh: no version in CMakeLists.txt's project()" >&2
  exit 1
fi

if [ -z "$exe" ]; then
  build=$root/build-release-win
  [ "$clean" = no ] || rm -rf "$build"
  echo "== Windows release build ($build)"
  cmake -C "$root/cmake/release-win.cmake" -S . -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
  cmake --build "$build" -j "$jobs" --target tavren
  built=$(sed -n 's/^#define TAVREN_VERSION "\(.*\)"$/\1/p' "$build/generated/text/version.h")
  if [ "$built" != "$version" ]; then
    echo "package.sh: the build says version '$built', CMakeLists.txt '$version'" >&2
    exit 1
  fi
  exe=$build/tavren.exe
fi
[ -f "$exe" ] || { echo "package.sh: no exe at $exe" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$exe" "$stage/tavren.exe"
cp "$guide" "$stage/pomoc.md"
python3 "$root/scripts/markdown_to_html.py" "$stage/pomoc.md" "$stage/pomoc.html"
cp "$root/LICENSE" "$root/CHANGELOG.md" "$stage/"
members=(tavren.exe pomoc.md pomoc.html LICENSE CHANGELOG.md)
(cd "$stage" && sha256sum "${members[@]}" >SHA256SUMS)

mkdir -p "$root/dist"
zip=$root/dist/tavren-$version-win64.zip
(cd "$stage" && python3 "$root/scripts/release_zip.py" "$zip" "${members[@]}" SHA256SUMS)
echo "== $zip"
(cd "$stage" && cat SHA256SUMS)
sha256sum "$zip"
