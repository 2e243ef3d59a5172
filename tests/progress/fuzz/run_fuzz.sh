#!/usr/bin/env bash
# Builds the save file reader's fuzzer and runs it for a bounded time over
# the seed files (tests/support/run_fuzz.sh does the work).
#   run_fuzz.sh <source dir> <work dir> <seconds>
set -euo pipefail
src=$1
work=$2
seconds=${3:-60}
name=fuzz_reader
sources=("$src"/platform/nrbf/*.cpp "$src/progress/SaveFile.cpp" "$src/progress/SavesValuesData.cpp"
         "$src/tests/progress/fuzz/fuzz_reader.cpp")
cflags=()
libs=()
max_len=16384
seeds="$src/tests/fixtures/progress"
source "$src/tests/support/run_fuzz.sh"
