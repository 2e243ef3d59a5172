#!/usr/bin/env bash
# Builds the game if needed and opens it in a window. Arguments go to the
# program (try --help). The build lives in build-play/ (Release, without the
# tests and benchmarks), so it never changes the test build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
deps_install "${game_packages[@]}"
artwork_install

build=${PLAY_BUILD_DIR:-build-play}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPICWORDS_TESTS=OFF -DPICWORDS_BENCH=OFF
fi
# Everything, not only the program: the sample content packs are made by the
# build into "$build/data".
cmake --build "$build" -j "$(nproc)"
exec "$build/app/picwords" "$@"
