# Shared by the console benchmarks (sourced): the Release tool, a scratch
# folder, and timing in alternating pairs.
# Needs $build (the build folder) and $runs (pairs per measure) set first.

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DTAVREN_BUILD_TESTS=OFF -DTAVREN_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target tavren -j "$(nproc)" >/dev/null
tool=$(cd "$build" && pwd)/tavren

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nanoseconds of one run of "$@".
run_ns() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(( end - start ))
}

median() { sort -g | sed -n "$(( (runs + 1) / 2 ))p"; }

# The commands "$1" and "$2" (names of functions or programs) run in $runs
# pairs, the order alternating from pair to pair; prints the median time in
# nanoseconds of each and the median of the pairs' ratios, which the
# machine's load moves less than either time.
paired_ns() {
  local first=() second=() ratios=() a b
  for i in $(seq "$runs"); do
    if (( i % 2 )); then a=$(run_ns "$1"); b=$(run_ns "$2"); else b=$(run_ns "$2"); a=$(run_ns "$1"); fi
    first+=("$a"); second+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
  done
  echo "$(printf '%s\n' "${first[@]}" | median)" "$(printf '%s\n' "${second[@]}" | median)" \
       "$(printf '%s\n' "${ratios[@]}" | median)"
}

# Peak resident memory in KiB of one run of the program "$@" (not a function).
peak_kib() {
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1
  awk -F: '/Maximum resident set size/ { gsub(/ /, "", $2); print $2 }' "$work/time.txt"
}
