#!/usr/bin/env bash
# Builds the game in a release configuration and plays a recorded game in
# it for 20 seconds (or the seconds given) in a window of a private X
# server: frames drawn per second, their spacing as the server receives
# them, CPU used, and the start-up time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF -DQV_BENCH=ON >/dev/null
cmake --build build/bench --target qv qv_frame_clock qv_close_window qv_frame_spacing
python3 bench/program_bench.py "$PWD/build/bench/game" "$PWD/build/bench/bench/qv_frame_clock.so" \
  "$PWD/build/bench/bench/qv_close_window" "$PWD/build/bench/bench/qv_frame_spacing" "$PWD/runner/testdata/replays/wide-sticky-colour-all-pieces.qvm" "${1:-20}"
