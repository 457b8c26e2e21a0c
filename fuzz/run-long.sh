#!/usr/bin/env bash
# Runs every fuzz target at once for a long time (default 30 minutes each),
# growing the corpora in build-fuzz/corpus/. Findings land in build-fuzz/findings/.
# Usage: fuzz/run-long.sh [seconds]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-1800}"
bash "$root/fuzz/build.sh" || exit 1
mkdir -p "$root/build-fuzz/findings"
for target in fuzz_inflate fuzz_zip fuzz_workbook; do
  work="$root/build-fuzz/corpus/$target"
  mkdir -p "$work"
  cp -n "$root/fuzz/corpus/$target/"* "$work/"
  "$root/build-fuzz/$target" "$work" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout=10 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/findings/$target-" \
    >"$root/build-fuzz/$target-long.log" 2>&1 &
done
wait
for target in fuzz_inflate fuzz_zip fuzz_workbook; do
  echo "== $target"
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "$root/build-fuzz/$target-long.log" || true
done
ls -l "$root/build-fuzz/findings"
