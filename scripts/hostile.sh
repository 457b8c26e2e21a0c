#!/usr/bin/env bash
# Runs the native tool on crafted and damaged workbooks (written by hostile.py
# into a temporary folder) and on a FIFO, each under a 2 GB address-space limit
# and a 30 s timeout, and prints the time and peak memory of every case; then
# times cancelled loads with the import driver built beside the tool.
# A case fails when the tool crashes, runs out of time, is refused memory by
# the limit (a blow-up that the limit turned into a clean error is still a
# blow-up), or gives another result than the case expects (see hostile.py);
# a case measured against an earlier one also fails beyond 1.5 times that
# one's peak memory, or its processor time (the median of paired untraced runs).
# Usage: scripts/hostile.sh [tool, default build/tavren]
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$(realpath "${1:-$root/build/tavren}")"
limit_bytes=2147483648
limit_seconds=30

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/scripts/hostile.py" "$work" || exit 1
# A FIFO that nobody writes to: reading it would block for ever.
mkfifo "$work/fifo.xlsx"
echo "fifo-as-input fail $work/fifo.xlsx" >>"$work/cases.txt"

# Allocations that the limit refused show as failed mmap calls.
trace=(strace -f -qq --seccomp-bpf -e trace=mmap,mremap,brk -e status=failed)
if ! "${trace[@]}" -o /dev/null true 2>/dev/null; then
  echo "note: strace cannot trace here, so allocations refused by the limit go unseen"
  trace=()
fi

run_case() {
  local name=$1 file=$2
  local traced=()
  [ ${#trace[@]} -eq 0 ] || traced=("${trace[@]}" -o "$work/$name.refused")
  /usr/bin/time -f "%e %M" -o "$work/$name.time" \
    timeout -k 5 "$limit_seconds" prlimit --as="$limit_bytes" \
    "${traced[@]}" "$tool" "$file" \
    >"$work/$name.out" 2>"$work/$name.err" </dev/null
}

# Whether $1 is more than 1.5 times $2.
beyond_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > 1.5 * b) }'; }

# Why case $1 does not match the earlier case $2 within the ratios, or nothing.
judge_like() {
  local name=$1 base=$2 seconds peak base_seconds base_peak
  cmp -s "$work/$name.out" "$work/$base.out" && [ "$(cat "$work/$name.code")" = "$(cat "$work/$base.code")" ] ||
    { echo "another result than $base"; return; }
  read -r seconds peak < <(tail -n 1 "$work/$name.time")
  read -r base_seconds base_peak < <(tail -n 1 "$work/$base.time")
  beyond_ratio "$peak" "$base_peak" &&
    { echo "peak ${peak} KB, beyond 1.5 times the ${base_peak} KB of $base"; return; }
  # Times below a tenth of a second are mostly the start of the process.
  beyond_ratio "$seconds" "$(awk -v s="$base_seconds" 'BEGIN { print (s < 0.1 ? 0.1 : s) }')" || return
  # One traced run each on a busy machine is no measure of a ratio: the two
  # are timed again untraced, in alternating pairs, by the processor time
  # they take, and the median of the pairs' ratios decides.
  local ratio
  ratio=$(paired_cpu_ratio "$(cat "$work/$name.file")" "$(cat "$work/$base.file")")
  awk -v r="$ratio" 'BEGIN { exit !(r > 1.5) }' &&
    echo "${ratio} times the processor time of $base (median of ${like_pairs} pairs), beyond 1.5"
}

like_pairs=5

# Processor seconds (user and system) of one untraced run of the tool on $1.
cpu_seconds() {
  /usr/bin/time -f "%U %S" -o "$work/cpu.time" "$tool" "$1" >/dev/null 2>&1 </dev/null
  awk '{ printf "%.3f\n", $1 + $2 }' "$work/cpu.time"
}

# The median of $like_pairs ratios of the tool's processor time on $1 to that on $2.
paired_cpu_ratio() {
  local i a b ratios=()
  for i in $(seq "$like_pairs"); do
    if (( i % 2 )); then a=$(cpu_seconds "$1"); b=$(cpu_seconds "$2"); else b=$(cpu_seconds "$2"); a=$(cpu_seconds "$1"); fi
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / (b < 0.01 ? 0.01 : b) }')")
  done
  printf '%s\n' "${ratios[@]}" | sort -g | sed -n "$(( (like_pairs + 1) / 2 ))p"
}

# Why the result is wrong for the expectation, or nothing when it is right.
judge() {
  local expectation=$1 code=$2 out=$3 err=$4 counts=${5//_/ }
  local same=no
  cmp -s "$out" "$work/base.out" && same=yes
  case "$expectation" in
    ok) [ "$code" = 0 ] && [ $same = yes ] || echo "expected the base summary" ;;
    same) { [ "$code" = 1 ] && grep -q '^Error: ' "$err"; } || { [ "$code" = 0 ] && [ $same = yes ]; } ||
            echo "success with other figures" ;;
    counts) [ "$code" = 0 ] && grep -qxF "$counts" "$out" || echo "expected exit 0 and '$counts'" ;;
    bounded) [ "$code" = 1 ] || { [ "$code" = 0 ] && grep -qxF "$counts" "$out"; } ||
               echo "success with other figures" ;;
    fail) [ "$code" = 1 ] && grep -q '^Error: ' "$err" || echo "success where it must fail" ;;
    like) judge_like "$(basename "$out" .out)" "$5" ;;
    *) echo "no such expectation: $expectation" ;;
  esac
}

printf '%-32s %8s %9s  %-4s %s\n' case seconds "peak MB" exit verdict
failures=0
while read -r name expectation file counts; do
  run_case "$name" "$file"
  code=$?
  echo "$code" >"$work/$name.code"
  echo "$file" >"$work/$name.file"
  read -r seconds peak_kb < <(tail -n 1 "$work/$name.time")
  problem=""
  if [ "$code" = 124 ] || [ "$code" = 137 ]; then
    problem="no result within ${limit_seconds} s"
  elif [ "$code" != 0 ] && [ "$code" != 1 ]; then
    problem="crashed"
  elif [ -s "$work/$name.refused" ]; then
    problem="reached the ${limit_bytes}-byte memory limit"
  else
    problem="$(judge "$expectation" "$code" "$work/$name.out" "$work/$name.err" "${counts:-}")"
  fi
  printf '%-32s %8s %9d  %-4s %s\n' "$name" "$seconds" $((peak_kb / 1024)) "$code" \
    "${problem:-ok}"
  if [ -n "$problem" ]; then
    failures=$((failures + 1))
    head -c 300 "$work/$name.err" | sed 's/^/    stderr: /'
  fi
done <"$work/cases.txt"

# Loads cancelled part way, as the window cancels one for a newer file: twelve
# loads of the workbook with 1,048,568 open positions, each told to stop at its
# 100th progress call (a few per cent into the open-position sheet), against
# one full load. A load that ran on to the end of the sheet before it stopped
# would take about twelve times as long as the full load, and as much memory.
probe="$(dirname "$tool")/cancelled_loads"
book="$work/open-positions-1048568.xlsx"
if [ -x "$probe" ] && [ -f "$book" ]; then
  run_probe() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/$name.time" \
      timeout -k 5 "$limit_seconds" prlimit --as="$limit_bytes" "$probe" "$book" "$@" \
      >"$work/$name.out" 2>"$work/$name.err" </dev/null
  }
  run_probe full-load 0 1
  full_code=$?
  run_probe cancelled-loads-12 100 12
  cancel_code=$?
  read -r full_seconds full_kb < <(tail -n 1 "$work/full-load.time")
  read -r cancel_seconds cancel_kb < <(tail -n 1 "$work/cancelled-loads-12.time")
  printf '%-32s %8s %9d  %-4s %s\n' full-load "$full_seconds" $((full_kb / 1024)) "$full_code" \
    "$([ "$full_code" = 0 ] && echo ok || echo "the load failed")"
  problem=""
  if [ "$cancel_code" != 0 ]; then
    problem="a load did not stop (exit $cancel_code)"
  elif ! awk -v c="$cancel_seconds" -v f="$full_seconds" 'BEGIN { exit !(c <= f) }'; then
    problem="twelve cancelled loads took longer than one full load"
  elif ! awk -v c="$cancel_kb" -v f="$full_kb" 'BEGIN { exit !(c <= f / 2) }'; then
    problem="their peak memory passed half that of one full load"
  fi
  printf '%-32s %8s %9d  %-4s %s\n' cancelled-loads-12 "$cancel_seconds" $((cancel_kb / 1024)) \
    "$cancel_code" "${problem:-ok}"
  awk -v c="$cancel_seconds" -v f="$full_seconds" -v m="$cancel_kb" -v n="$full_kb" \
    'BEGIN { printf "    time ratio %.2f (bound 1), memory ratio %.2f (bound 0.5), against one full load\n", c / f, m / n }'
  [ "$full_code" = 0 ] || failures=$((failures + 1))
  [ -z "$problem" ] || failures=$((failures + 1))
else
  echo "note: $probe not built, so cancelled loads go unmeasured"
fi

if [ "$failures" -gt 0 ]; then
  echo "hostile inputs: $failures case(s) failed"
  exit 1
fi
echo "hostile inputs: all cases passed"
