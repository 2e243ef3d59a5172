#!/usr/bin/env bash
# Builds a libFuzzer target with clang (ASan, UBSan) and runs it for a
# bounded time over its seed files. Fails on any crash. Sourced by each
# area's run_fuzz.sh after it has set:
#   src, work, seconds   the source dir, a work dir, the run's length
#   name                 the fuzzer's program name
#   sources, cflags, libs  arrays: what to compile, extra flags, what to link
#   max_len, seeds       the longest input, the committed seed folder
# Exit code 77 (skipped) when clang or its fuzzing runtime is missing, unless
# CI is set: there it fails.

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
flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I"$src" "${cflags[@]}")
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
"$cxx" "${flags[@]}" "${sources[@]}" "${libs[@]}" -o "$work/$name"

echo "fuzzing for ${seconds}s"
# New inputs go to the work corpus; the committed seeds are only read.
"$work/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
  "$work/corpus" "$seeds"
