#!/usr/bin/env bash
# Checks cmake/wine-run.sh with a stand-in for wine that fumbles starts on demand, as Wine does under load.
# Usage: wine_run_test.sh path/to/wine-run.sh
set -u
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WORK=$work
mkdir "$work/bin"

# The stand-in fails the first FAIL_STARTS starts the way Wine does (status 1,
# no output, the program never runs), then runs the program itself.
cat >"$work/bin/wine" <<'STANDIN'
#!/usr/bin/env bash
starts=$(($(cat "$WORK/starts" 2>/dev/null || echo 0) + 1))
echo "$starts" >"$WORK/starts"
[ "$starts" -gt "$FAIL_STARTS" ] || exit 1
exec "$@"
STANDIN
# A test program: counts its runs, writes the start marker first as every
# test main does, says OUTPUT when there is one and ends with STATUS.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
[ -z "${TAVREN_TEST_START_MARKER:-}" ] || echo started >"$TAVREN_TEST_START_MARKER"
echo run >>"$WORK/runs"
[ -z "$OUTPUT" ] || echo "$OUTPUT"
exit "$STATUS"
PROGRAM
chmod +x "$work/bin/wine" "$work/program"
export PATH=$work/bin:$PATH

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

count_lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }

# name | starts Wine fails | program's output | program's status | runs | status of the run
cases=(
  "passes at once|0|ok|0|1|0"
  "a fumbled start is started again|2|ok|0|1|0"
  "a program that fails with output is not run again|0|broken|3|1|3"
  "a program that started and failed silently is not run again|0||1|1|1"
  "a program that never starts fails the run|1000|ok|0|0|nonzero"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name fumbled output status runs expected <<<"$entry"
  rm -f "$work/starts" "$work/runs"
  printed=$(FAIL_STARTS=$fumbled OUTPUT=$output STATUS=$status bash "$runner" "$work/program" 2>/dev/null)
  got=$?
  [ "$(count_lines "$work/runs")" -eq "$runs" ] ||
    fail "$name: ran $(count_lines "$work/runs") times, not $runs"
  if [ "$expected" = nonzero ]; then
    [ "$got" -ne 0 ] || fail "$name: status 0"
  else
    [ "$got" -eq "$expected" ] || fail "$name: status $got, not $expected"
  fi
  [ "$runs" -eq 0 ] || [ "$printed" = "$output" ] || fail "$name: printed '$printed', not '$output'"
done

# The output streams out while the program still runs: a run that a timeout
# ends shows how far it got.
cat >"$work/slow" <<'SLOW'
#!/usr/bin/env bash
echo started >"$TAVREN_TEST_START_MARKER"
echo "first line"
for _ in $(seq 300); do [ -f "$WORK/release" ] && exit 0; sleep 0.1; done
exit 0
SLOW
chmod +x "$work/slow"
FAIL_STARTS=0 bash "$runner" "$work/slow" >"$work/streamed" 2>&1 &
running=$!
for _ in $(seq 200); do
  grep -q "first line" "$work/streamed" && break
  sleep 0.1
done
grep -q "first line" "$work/streamed" || fail "the output waited for the end of the run"
touch "$work/release"
wait "$running"

[ "$failures" -eq 0 ] && echo "all wine-run cases passed"
[ "$failures" -eq 0 ]
