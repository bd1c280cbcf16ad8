#!/usr/bin/env bash
# Builds the fuzz targets with clang (a build of their own) and runs each for a few seconds on
# its seed corpus. usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
# Exits 77 (a skipped test) when clang or its libFuzzer is not installed.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$1
seconds=${2:-5}

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/setup.sh installs it), skipped"
  exit 77
fi
mkdir -p "$build"
probe="$build/probe"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o "$probe" >/dev/null 2>&1; then
  echo "fuzz: clang++ has no libFuzzer (package libclang-rt-dev), skipped"
  exit 77
fi
rm -f "$probe"

cmake -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DESC_FUZZ=ON -DESC_TESTS=OFF -DESC_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-4}" --target fuzz_config fuzz_promotion fuzz_store

for target in config promotion store; do
  found="$build/corpus/$target"  # what the runs found grows here, the seeds stay as they are
  mkdir -p "$found"
  echo "== fuzz_$target for $seconds s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crash-$target-" -print_final_stats=1 "$found" "$src/fuzz/corpus/$target"
done
