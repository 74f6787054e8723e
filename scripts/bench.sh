#!/usr/bin/env bash
# Builds the benchmarks in a release configuration and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=ON
cmake --build build/bench --target qv_rules_bench
exec build/bench/bench/qv_rules_bench "$@"
