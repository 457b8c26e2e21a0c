#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own.
# The layers, bottom first; a folder may include its own headers and those below.
# ui/ is split into rooms, ordered like the layers; ui/ itself holds no sources.
# Usage: check-layers.sh [tree] (the project's own tree by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
layers=(text xlsx statement analysis cpi chart
        ui/tables ui/theme ui/decisions ui/workers ui/list_views ui/dialog
        app)
# Folders split into rooms: a header or source directly in one is in no room.
split=(ui)

rank() {
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo -1
}

status=0
for folder in "${split[@]}"; do
  while IFS= read -r file; do
    echo "layer violation: $file lies in $folder/ itself, in none of its rooms"
    status=1
  done < <(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.rc' \) \
             2>/dev/null | sort)
done

for folder in "${layers[@]}"; do
  [ -d "$folder" ] || continue
  own=$(rank "$folder")
  while IFS= read -r line; do
    file=${line%%:*}
    header=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
    # A header's layer is its folder, or for a split folder the room below it.
    target=${header%%/*}
    for room in "${split[@]}"; do
      if [ "$target" = "$room" ]; then
        rest=${header#*/}
        if [ "$rest" = "${rest%%/*}" ]; then
          echo "layer violation: $file includes $header, which lies in no room of $room/"
          status=1
          continue 2
        fi
        target=$room/${rest%%/*}
      fi
    done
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
