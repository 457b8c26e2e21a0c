#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own.
# The layers, bottom first; a folder may include its own headers and those below.
set -euo pipefail
cd "$(dirname "$0")/.."
layers=(text xlsx statement analysis cpi chart ui app)

rank() {
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo -1
}

status=0
for folder in "${layers[@]}"; do
  [ -d "$folder" ] || continue
  own=$(rank "$folder")
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")
    theirs=$(rank "$target")
    if [ "$theirs" -gt "$own" ]; then
      echo "layer violation: $file includes a header of $target/, which is above $folder/"
      status=1
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "$folder" \
             --include='*.h' --include='*.cpp' --include='*.rc' || true)
done
[ "$status" -eq 0 ] && echo "layers: every include points down"
exit "$status"
