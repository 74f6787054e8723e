#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_TESTS=ON
cmake --build build/asan
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
# A parameter without a printer shows in the test list as raw bytes, padding
# and pointers included, which change from build to build.
if ctest --test-dir build/asan -N | grep -- '-byte object <'; then
  echo "qv: the tests above print their parameter as raw bytes; give it a PrintTo" >&2
  exit 1
fi
ctest --test-dir build/asan --output-on-failure --no-tests=error -j "$(nproc)"
