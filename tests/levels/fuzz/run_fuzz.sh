#!/usr/bin/env bash
# Builds the content bundle reader's fuzzer with clang (ASan, UBSan, libFuzzer)
# and runs it for a bounded time over the seed files. Fails on any crash.
#   run_fuzz.sh <source dir> <work dir> <seconds>
# Exit code 77 (skipped) when clang or its fuzzing runtime is missing, unless
# CI is set: there it fails.
set -euo pipefail
src=$1
work=$2
seconds=${3:-60}

missing() {
  echo "$1" >&2
  if [ -n "${CI:-}" ] && [ "${CI}" != "false" ] && [ "${CI}" != "0" ]; then exit 1; fi
  exit 77
}

cxx=""
for c in clang++ clang++-14; do
  if command -v "$c" >/dev/null 2>&1; then cxx=$c; break; fi
done
[ -n "$cxx" ] || missing "clang++ is missing (Debian packages clang, libclang-rt-14-dev)"

mkdir -p "$work/corpus" "$work/artifacts"
sources=("$src"/platform/core/{zip_bundle,picture_batch,picture_shrink,inflate,jpeg_decoder,worker_pool,content_settings,log,logjournal,services,random,settings,text}.cpp
         "$src/levels/LoadFromFileExample.cpp" "$src/tests/levels/fuzz/fuzz_bundle.cpp")
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$src" $(pkg-config --cflags libzip))
libs=($(pkg-config --libs libzip) -lz -ljpeg -licuuc -lpthread)
# A probe first, so that a missing fuzzing runtime reads as such.
probe="$work/probe.cpp"
cat > "$probe" <<'PROBE'
#include <cstddef>
#include <cstdint>
extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
PROBE
"$cxx" "${flags[@]}" "$probe" -o "$work/probe" 2>"$work/probe.log" ||
  missing "$cxx cannot link a fuzzer (Debian package libclang-rt-14-dev): $(head -3 "$work/probe.log")"

echo "building the fuzzer with $cxx"
"$cxx" "${flags[@]}" "${sources[@]}" "${libs[@]}" -o "$work/fuzz_bundle"

echo "fuzzing for ${seconds}s"
# New inputs go to the work corpus; the committed seeds are only read.
"$work/fuzz_bundle" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=32768 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$src/tests/fixtures/bundles"
