#!/usr/bin/env bash
# Builds every libFuzzer target with clang and runs each for a bounded time;
# any crash or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${QV_FUZZ_SECONDS:-30}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_FUZZ=ON -DQV_TESTS=OFF
cmake --build build/fuzz
shopt -s nullglob
targets=(build/fuzz/fuzzers/*)
if ((${#targets[@]} == 0)); then
  echo "no fuzz targets"
  exit 0
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/fuzz-lsan.supp"
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "fuzz-seeds/$name" ] && seeds=("fuzz-seeds/$name")
  echo "== $name (${seconds}s)"
  set +e
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="build/fuzz/$name-" "$corpus" "${seeds[@]}" 2>&1 | tail -n 5
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -ne 0 ]; then
    echo "fuzz target $name failed with status $status"
    exit 1
  fi
done
