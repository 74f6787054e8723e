#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to
# qv (a replay file to play at once, or --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF
cmake --build build/release
exec build/release/game/qv "$@"
