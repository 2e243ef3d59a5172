#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages, as root),
# configures, builds every target and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
deps_install "${game_packages[@]}" "${test_packages[@]}"

build=${BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPICWORDS_TESTS=ON -DPICWORDS_BENCH=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
