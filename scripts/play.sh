#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; arguments go to
# qv (a replay file to play at once, or --help). A file named relative to
# the folder this is started from is found there; the game itself runs in
# the build's game folder, so its settings, replays and screenshots stay
# out of the checkout.
set -euo pipefail
start_folder=$PWD
args=()
for argument in "$@"; do
  if [[ -n "$argument" && "$argument" != -* && "$argument" != /* ]]; then
    argument="$start_folder/$argument"
  fi
  args+=("$argument")
done
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF
cmake --build build/release
cd build/release/game
exec ./qv "${args[@]}"
