#!/usr/bin/env bash
# Remakes the fuzz targets' seed inputs in fuzz-seeds/ with the game's own
# writers (see fuzz-seeds/README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/seeds -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF >/dev/null
cmake --build build/seeds --target qv_make_fuzz_seeds
build/seeds/fuzz-seeds/qv_make_fuzz_seeds fuzz-seeds
for folder in fuzz-seeds/fuzz_*/; do
  echo "$(basename "$folder"): $(find "$folder" -type f | wc -l) seeds"
done
