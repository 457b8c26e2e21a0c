#!/usr/bin/env bash
# A short run of every fuzz target on a copy of its seed corpus, for CI.
# Usage: fuzz/smoke.sh [seconds per target, default 12]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-12}"
bash "$root/fuzz/build.sh"
for target in fuzz_inflate fuzz_crc32 fuzz_zip fuzz_workbook fuzz_import fuzz_cpi fuzz_settings; do
  work="$root/build-fuzz/corpus/$target"
  mkdir -p "$work"
  cp -n "$root/fuzz/corpus/$target/"* "$work/"
  # The workbook tokens help every target but the one of the inflation figures.
  dict=(-dict="$root/fuzz/xlsx.dict")
  [ "$target" != fuzz_cpi ] && [ "$target" != fuzz_settings ] || dict=()
  echo "fuzzing $target for ${seconds}s"
  "$root/build-fuzz/$target" "$work" "${dict[@]}" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -timeout=10 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$root/build-fuzz/$target-" 2>"$root/build-fuzz/$target.log" ||
    { tail -50 "$root/build-fuzz/$target.log"; exit 1; }
  grep -E 'stat::number_of_executed_units' "$root/build-fuzz/$target.log" || true
done
