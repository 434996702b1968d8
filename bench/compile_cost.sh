#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The compile cost of a unit that uses the library: the wall time of
# compiling each unit (the minimum of five): tests/uses_every_function.cpp,
# which calls all fourteen functions, and those of bench/compile/; and the bytes
# of code in its object file, with g++ and clang++ at -O0 and -O2, header-only
# and over the compiled engine (QUIB_STRING_LIB_SEPARATE), beside the same
# jobs written with the standard library. Prints a Markdown table.
# Usage: bench/compile_cost.sh [runs]   (run it on an otherwise idle machine)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Minimum wall time in seconds of `runs` compiles, and the object's code bytes.
measure() {  # measure COMPILER FLAGS... -- SOURCE
  local compiler=$1
  shift
  local flags=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  local source=$2 best=
  for ((run = 0; run < runs; ++run)); do
    local start end
    start=$(date +%s%N)
    "$compiler" -std=c++17 "${flags[@]}" -I. -c "$source" -o "$work/unit.o"
    end=$(date +%s%N)
    local took=$(((end - start) / 1000000))
    if [ -z "$best" ] || ((took < best)); then best=$took; fi
  done
  local code
  code=$(size -A "$work/unit.o" | awk '$1 ~ /^\.text/ { bytes += $2 } END { print bytes + 0 }')
  echo "$best $code"
}

echo "| compiler | flags | unit | header-only | compiled engine | standard library | header-only / standard | compiled / standard |"
echo "|---|---|---|---|---|---|---|---|"
for compiler in g++ clang++; do
  for level in -O0 -O2; do
    read -r std_ms std_code < <(measure "$compiler" "$level" -- bench/compile/standard_library.cpp)
    for unit in tests/uses_every_function.cpp bench/compile/one_call.cpp; do
      read -r hdr_ms hdr_code < <(measure "$compiler" "$level" -- "$unit")
      read -r sep_ms sep_code < <(measure "$compiler" "$level" -DQUIB_STRING_LIB_SEPARATE -- "$unit")
      printf '| %s | %s | %s | %d ms, %d B | %d ms, %d B | %d ms, %d B | %.2f | %.2f |\n' \
        "$compiler" "$level" "$(basename "$unit" .cpp)" "$hdr_ms" "$hdr_code" "$sep_ms" "$sep_code" "$std_ms" "$std_code" \
        "$(awk "BEGIN { print $hdr_ms / $std_ms }")" "$(awk "BEGIN { print $sep_ms / $std_ms }")"
    done
  done
done
# The engine's own unit, compiled once per program in that mode.
for compiler in g++ clang++; do
  read -r eng_ms eng_code < <(measure "$compiler" -O2 -- QuibStringLib.cpp)
  echo "engine unit (QuibStringLib.cpp), $compiler -O2: $eng_ms ms, $eng_code B of code, once per program"
done
