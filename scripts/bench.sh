#!/usr/bin/env bash
# Builds the benchmarks in a release configuration and runs them: the rules
# engine's steps per second under each rule set, then the front end's costs
# (a music refill, the event routine, one drawing pass). Without arguments
# each rule set runs five times: the table gives the mean, median and spread
# of each, and the closing summary compares medians, which other work on the
# machine disturbs less. Any arguments go to the rules benchmark in place of
# those.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=ON
cmake --build build/bench --target qv_rules_bench qv_frontend_bench qv_render_bench
if (($# == 0)); then
  set -- --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
fi
build/bench/bench/qv_rules_bench "$@"
build/bench/bench/qv_frontend_bench
build/bench/bench/qv_render_bench
