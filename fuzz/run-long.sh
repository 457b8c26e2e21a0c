#!/usr/bin/env bash
# Runs the four fuzz targets together, one process each (four cores), in rounds
# until they have executed at least GOAL inputs in all (default 10^8). The
# corpora grow in build-fuzz/corpus/, findings land in build-fuzz/findings/,
# each round's logs in build-fuzz/long/; progress and the totals per target
# are printed, and a finding ends the run after its round.
# Usage: fuzz/run-long.sh [GOAL executions, default 100000000] [seconds per round, default 900]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
goal="${1:-100000000}"
round_seconds="${2:-900}"
targets=(fuzz_inflate fuzz_zip fuzz_workbook fuzz_import)
FUZZ_BUILD_JOBS="${FUZZ_BUILD_JOBS:-4}" bash "$root/fuzz/build.sh" || exit 1
findings="$root/build-fuzz/findings"
logs="$root/build-fuzz/long"
mkdir -p "$findings" "$logs"
for target in "${targets[@]}"; do
  mkdir -p "$root/build-fuzz/corpus/$target"
  cp -n "$root/fuzz/corpus/$target/"* "$root/build-fuzz/corpus/$target/"
done

executed() {  # units executed by the logs given
  grep -h 'stat::number_of_executed_units' "$@" 2>/dev/null | awk '{sum += $2} END {print sum + 0}'
}

round=0
total=0
while [ "$total" -lt "$goal" ]; do
  round=$((round + 1))
  for target in "${targets[@]}"; do
    # Inputs up to 1 MiB and the 2 GB limit, so that crafted streams can inflate far.
    "$root/build-fuzz/$target" "$root/build-fuzz/corpus/$target" -dict="$root/fuzz/xlsx.dict" \
      -max_total_time="$round_seconds" -max_len=1048576 -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" \
      >"$logs/$target-$round.log" 2>&1 &
  done
  wait
  total=$(executed "$logs"/*.log)
  echo "round $round: $total executions in all ($(date -u +%H:%M:%S))"
  if [ -n "$(ls -A "$findings")" ]; then
    echo "findings:"
    ls -l "$findings"
    break
  fi
done
for target in "${targets[@]}"; do
  echo "$target: $(executed "$logs/$target"-*.log) executions"
done
echo "total: $total executions"
grep -h -E '^==[0-9]+==ERROR|^SUMMARY' "$logs"/*.log || echo "no errors"
