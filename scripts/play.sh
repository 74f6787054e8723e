#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF
cmake --build build/release
if [ -x build/release/frontend/qv ]; then
  exec build/release/frontend/qv "$@"
fi
echo "Built the rules engine; the qv program itself is not part of this tree yet."
