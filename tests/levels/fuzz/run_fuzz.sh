#!/usr/bin/env bash
# Builds the content bundle reader's fuzzer and runs it for a bounded time
# over the seed bundles (tests/support/run_fuzz.sh does the work).
#   run_fuzz.sh <source dir> <work dir> <seconds>
set -euo pipefail
src=$1
work=$2
seconds=${3:-60}
name=fuzz_bundle
sources=("$src"/platform/core/{zip_bundle,picture_batch,picture_shrink,pixel_memory,inflate,jpeg_decoder,worker_pool,content_settings,log,logjournal,services,random,settings,text}.cpp
         "$src/levels/LoadFromFileExample.cpp" "$src/tests/levels/fuzz/fuzz_bundle.cpp")
cflags=($(pkg-config --cflags libzip))
libs=($(pkg-config --libs libzip) -lz -ljpeg -licuuc -lpthread)
max_len=32768
seeds="$src/tests/fixtures/bundles"
source "$src/tests/support/run_fuzz.sh"
