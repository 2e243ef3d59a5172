#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages, as root),
# configures (warnings are errors), builds every target and runs every test
# through ctest; then runs the game's tests once more in a build with
# AddressSanitizer and UBSan (SANITIZE=0 skips that pass), and the ad and
# engine tests once more under ThreadSanitizer (TSAN=0 skips that pass).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
deps_install "${game_packages[@]}" "${test_packages[@]}"
artwork_install

build=${BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPICWORDS_TESTS=ON -DPICWORDS_BENCH=ON -DPICWORDS_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

if [ "${SANITIZE:-1}" != "0" ]; then
  asan="$build-sanitize"
  flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
  cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DPICWORDS_TESTS=ON -DPICWORDS_BENCH=OFF -DPICWORDS_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
  cmake --build "$asan" -j "$jobs"
  # The fuzz run has sanitizers of its own; the window tests run a program
  # whose system libraries keep memory until exit, which the leak check
  # would report.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$asan" --output-on-failure -j "$jobs" --timeout 600 -E '^(progress\.fuzz_reader|levels\.fuzz_bundle|desktop\.Window\.)'
fi

# The ad SDK reports from a thread of its own: the ad and engine tests run
# once more under ThreadSanitizer, which fails a test on any data race in the
# hand-over to the main thread (TSAN=0 skips this pass).
if [ "${TSAN:-1}" != "0" ]; then
  tsan="$build-tsan"
  cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=Debug -DPICWORDS_TESTS=ON -DPICWORDS_BENCH=OFF -DPICWORDS_WERROR=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
  cmake --build "$tsan" -j "$jobs" --target test_ads test_platform
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir "$tsan" --output-on-failure -j "$jobs" --timeout 600 -R '^(ads|platform)\.'
fi
