#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a bounded time,
# a few at a time, from its seeds in fuzz-seeds/<target>/. Prints each
# target's closing statistics in target order; a crash, a sanitizer report,
# a slow input or running out of memory fails the run and prints the whole
# report with the input (hex and base64), so the log alone reproduces it.
#
#   QV_FUZZ_SECONDS  time per target, in whole seconds above 0 (default 120)
#   QV_FUZZ_JOBS     targets run at once (default: half the cores)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${QV_FUZZ_SECONDS:-120}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((10#$seconds == 0)); then
  # libFuzzer takes a time of 0 as no limit at all.
  echo "QV_FUZZ_SECONDS must be a whole number of seconds above 0, not '$seconds'" >&2
  exit 2
fi
seconds=$((10#$seconds))
cores=$(nproc)
jobs="${QV_FUZZ_JOBS:-$(((cores + 1) / 2))}"
if ! [[ "$jobs" =~ ^[0-9]+$ ]] || ((10#$jobs == 0)); then
  echo "QV_FUZZ_JOBS must be a whole number above 0, not '$jobs'" >&2
  exit 2
fi

bash scripts/deps.sh
build=build/fuzz
# A target whose source is gone must not run from an earlier build.
rm -rf "$build/fuzzers"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_TESTS=OFF >/dev/null
cmake --build "$build"

shopt -s nullglob
targets=("$build"/fuzzers/*)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets"
  exit 0
fi
if ((jobs > ${#targets[@]})); then jobs=${#targets[@]}; fi

# The targets write their files in fresh folders under TMPDIR; memory is
# faster than the disk for the many small writes and syncs.
scratch=$(mktemp -d "$( [ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/qv-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/fuzz-lsan.supp"
logs="$build/logs"
artifacts="$build/artifacts"
rm -rf "$logs" "$artifacts"
mkdir -p "$logs" "$artifacts"

# One target, its output in its own log and its exit status beside it.
run_target() {
  local target=$1 name
  name=$(basename "$target")
  local corpus="$build/corpus/$name" seeds=()
  mkdir -p "$corpus"
  [ -d "fuzz-seeds/$name" ] && seeds=("fuzz-seeds/$name")
  local status=0
  # libFuzzer ends on its own after the time; the outer limit only stops a
  # target that hangs on the way out.
  timeout --kill-after=10 $((seconds + 120)) "$target" -max_total_time="$seconds" -print_final_stats=1 \
    -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$artifacts/$name-" "$corpus" "${seeds[@]}" \
    >"$logs/$name.log" 2>&1 || status=$?
  echo "$status" >"$logs/$name.status"
}

# The input libFuzzer saved for a failure, in a form a log carries.
print_input() {
  local log=$1 input
  input=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
  if [ -z "$input" ] || [ ! -f "$input" ]; then
    echo "(no input saved)"
    return
  fi
  echo "-- input $input ($(wc -c <"$input") bytes), hex:"
  od -A x -t x1 -v "$input"
  echo "-- base64:"
  base64 "$input"
}

echo "== fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
running=0
for target in "${targets[@]}"; do
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
wait

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  log="$logs/$name.log"
  status=$(cat "$logs/$name.status" 2>/dev/null || echo missing)
  if [ "$status" = 0 ]; then
    echo "== $name: passed"
    grep -E '^#[0-9]+[[:space:]]+DONE|^Done [0-9]+ runs|^stat::' "$log" || true
  else
    failed=1
    echo "== $name: FAILED with status $status; its output but for the progress lines:"
    grep -Ev '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|RELOAD)[[:space:]]' "$log" || true
    print_input "$log"
  fi
done
if ((failed)); then
  echo "fuzzing failed; the logs are in $logs, the inputs in $artifacts"
  exit 1
fi
echo "fuzzing passed: ${#targets[@]} targets"
