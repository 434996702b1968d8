#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every benchmark of BENCHMARKS.md on this machine and keeps the results,
# compacted, in bench/results/<machine>/: both compilers (the release and
# release-clang presets, built first), each with glibc's own choice of
# routines and with glibc kept off its wider ones. The runs of a benchmark
# go at the same time, each pinned to a core of its own.
#
# Usage: bench/run_all.sh MACHINE [CORE ...]
#   MACHINE  the folder name, for instance epyc-f25m1-avx2
#   CORE     the cores to pin runs to (default 1 2 3 4 5 6 7 8)
#
# Settings: "own" (no tunables); "avx2" (AVX-512 kept off, only where the
# processor has it); "sse2" (AVX-512, AVX2 and AVX kept off). On a processor
# with AVX-512 the library is also built with its scans capped at 32 bytes
# (QUIB_STRING_LIB_MAX_VECTOR_BYTES=32, build-release-v32), so that one
# machine shows both engines.
set -euo pipefail
cd "$(dirname "$0")/.."
machine=${1:?usage: bench/run_all.sh MACHINE [CORE ...]}
shift
cores=("$@")
[ ${#cores[@]} -gt 0 ] || cores=(1 2 3 4 5 6 7 8)
out=bench/results/$machine
mkdir -p "$out"

cmake --preset release >/dev/null && cmake --build --preset release
cmake --preset release-clang >/dev/null && cmake --build --preset release-clang
builds=(release release-clang)
if grep -q avx512bw /proc/cpuinfo; then
  cmake -S . -B build-release-v32 -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -DQUIB_STRING_LIB_MAX_VECTOR_BYTES=32" \
    -DQUIB_BUILD_EXAMPLES=OFF >/dev/null
  cmake --build build-release-v32 --target quib_bench quib_real_text_bench quib_dense_bench \
    quib_byte_frequency_bench quib_engine_bench
  builds+=(release-v32)
fi

off512=-AVX512F,-AVX512BW,-AVX512VL,-AVX512DQ,-AVX512CD
settings=(own sse2)
if grep -q avx512f /proc/cpuinfo; then settings=(own avx2 sse2); fi
tunables() {
  case $1 in
    own) echo "" ;;
    avx2) echo "glibc.cpu.hwcaps=$off512" ;;
    sse2) echo "glibc.cpu.hwcaps=$off512,-AVX2,-AVX" ;;
  esac
}

# One benchmark program for every build and setting, at the same time.
run() {
  local program=$1 prefix=$2
  shift 2
  local k=0 pids=()
  for build in "${builds[@]}"; do
    for setting in "${settings[@]}"; do
      local suffix=${setting/#own/}
      local file=$out/$prefix-$build${suffix:+-$suffix}.json
      GLIBC_TUNABLES=$(tunables "$setting") taskset -c "${cores[$((k % ${#cores[@]}))]}" \
        "./build-$build/bench/$program" "$@" --benchmark_out="$file" \
        --benchmark_out_format=json >/dev/null &
      pids+=($!)
      k=$((k + 1))
    done
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
}

run quib_bench results --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_min_time=0.1 --benchmark_report_aggregates_only=true
run quib_real_text_bench real-text --benchmark_filter=-first_at --benchmark_min_time=0.01
run quib_real_text_bench first-at --benchmark_filter=first_at --benchmark_repetitions=3 \
  --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true
run quib_dense_bench dense --benchmark_repetitions=3 --benchmark_min_time=0.1 \
  --benchmark_report_aggregates_only=true
run quib_byte_frequency_bench byte-frequency --benchmark_repetitions=3 --benchmark_min_time=0.1 \
  --benchmark_report_aggregates_only=true
run quib_engine_bench engine --benchmark_repetitions=3 --benchmark_min_time=0.05 \
  --benchmark_report_aggregates_only=true
python3 bench/compact_results.py "$out"/*.json
