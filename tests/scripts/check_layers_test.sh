#!/usr/bin/env bash
# Checks scripts/check-layers.sh on small trees: includes down pass, up or outside a room fail.
# Usage: check_layers_test.sh path/to/check-layers.sh
set -u
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# name | file | its include | status of the check
cases=(
  "a room includes a room below|ui/dialog/a.cpp|ui/tables/b.h|0"
  "a room includes its own header|ui/theme/a.cpp|ui/theme/b.h|0"
  "a room includes a layer below ui|ui/tables/a.cpp|statement/b.h|0"
  "a layer above ui includes a room|app/a.cpp|ui/dialog/b.h|0"
  "a room includes a room above|ui/tables/a.h|ui/dialog/b.h|1"
  "a room includes the next room up|ui/workers/a.cpp|ui/list_views/b.h|1"
  "a layer below ui includes a room|chart/a.cpp|ui/tables/b.h|1"
  "a room includes a header in no room|ui/dialog/a.cpp|ui/b.h|1"
  "a source lies in ui itself|ui/a.cpp|text/b.h|1"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name file include expected <<<"$entry"
  tree=$work/tree
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '// A file of the test tree.\n#include "%s"\n' "$include" >"$tree/$file"
  bash "$check" "$tree" >"$work/out" 2>&1
  status=$?
  if [ "$status" -ne "$expected" ]; then
    fail "$name: status $status, expected $expected"
    cat "$work/out"
  fi
done

[ "$failures" -eq 0 ] && echo "all cases passed"
exit "$((failures > 0))"
