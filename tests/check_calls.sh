#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The table of calls: every function called with every kind of text a user
# passes, in every position. A call compiles (warning-free under -Wall
# -Wextra -Wpedantic -Werror) exactly when every text the function writes is
# writable; otherwise it fails, and the error names the deleted overload.
# Each call is written as its own translation unit, and checked in two
# batches: the calls that must compile in one unit (each in a function of
# its own), which must compile cleanly, and those that must fail in another,
# where each call's own line must have the error. When a batch goes wrong,
# its calls are compiled one by one to name the culprits.
# Usage: check_calls.sh COMPILER STANDARD INCLUDE-DIR WORK-DIR [JOBS]
set -euo pipefail
compiler=$1 standard=$2 include=$3 work=$4 jobs=${5:-$(nproc)}
rm -rf "$work"
mkdir -p "$work"

# kind: declaration|expression|writable|header
declare -A kinds=(
  [array]='char array_text[16] = "abc";|array_text|yes|'
  [pointer]='char pointer_buffer[16] = "abc"; char* pointer_text = pointer_buffer;|pointer_text|yes|'
  [const_pointer]='const char* const_text = "abc";|const_text|no|'
  [literal]='|"abc"|no|'
  [c_str]='std::string string_text = "abc";|string_text.c_str()|no|string'
)
if [[ $standard != 14 ]]; then
  kinds[string_data]='std::string string_text = "abc";|string_text.data()|yes|string'
  kinds[view_data]='std::string_view view_text = "abc";|view_text.data()|no|string_view'
fi

# function: its parameters, R for a text it reads, W for one it writes
functions=(
  "StringLenght R" "StringCompare R R" "CutString W ,0U,1U" "CopyString W R ,0U"
  "StringBInStringA R R" "IndexStringBInStringA R R" "CountStringBInStringA R R"
  "RemoveStringBFromStringA W R" "RemoveAllStringBFromStringA W R"
  "CharInString R ,'a'" "IndexCharInString R ,'a'" "CountCharInString R ,'a'"
  "LinkingString W R" "ReverseString W"
)

cases=0
write_case() {  # write_case FUNCTION EXTRA KIND...: one translation unit
  local function=$1 extra=$2
  shift 2
  local name="$function" declarations="" arguments="" headers="" expect=compiles
  declare -A declared=()
  local role kind
  for role_kind in "$@"; do
    role=${role_kind%%:*} kind=${role_kind#*:}
    IFS='|' read -r declaration expression writable header <<<"${kinds[$kind]}"
    name+=".$kind"
    if [[ -n $declaration && -z ${declared["$declaration"]+x} ]]; then
      declared["$declaration"]=1
      declarations+="  $declaration"$'\n'
    fi
    [[ -n $header ]] && headers+="#include <$header>"$'\n'
    arguments+="${arguments:+, }$expression"
    [[ $role == W && $writable == no ]] && expect=fails
  done
  cases=$((cases + 1))
  cat >"$work/$name.$expect.cpp" <<EOF
#include <cstdint>
$headers#include "QuibStringLib.h"
void Call() {
$declarations  static_cast<void>($function($arguments$extra));
}
EOF
}

for entry in "${functions[@]}"; do
  read -r function roles_and_extra <<<"$entry"
  roles=() extra=""
  for word in $roles_and_extra; do
    if [[ $word == R || $word == W ]]; then roles+=("$word"); else extra=$word; fi
  done
  if ((${#roles[@]} == 1)); then
    for k in "${!kinds[@]}"; do write_case "$function" "$extra" "${roles[0]}:$k"; done
  else
    for k1 in "${!kinds[@]}"; do
      for k2 in "${!kinds[@]}"; do
        write_case "$function" "$extra" "${roles[0]}:$k1" "${roles[1]}:$k2"
      done
    done
  fi
done

compile() {  # compile SOURCE: leaves SOURCE's NAME.status and NAME.log
  local status=0
  "$compiler" -std=c++$standard -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$include" \
    "${limit[@]}" "$1" >"${1%.cpp}.log" 2>&1 || status=$?
  echo "$status" >"${1%.cpp}.status"
}
# Every error reported, so that each failing call's line shows up.
case $(basename "$compiler") in
  clang*) limit=(-ferror-limit=0) ;;
  *) limit=(-fmax-errors=0) ;;
esac

# batch EXPECT: one unit (batch-EXPECT.cpp) of all the calls that EXPECT
# (compiles|fails), the headers first, each call's body in a function of its
# own; records the line of each call in batch-EXPECT.lines.
batch() {
  local expect=$1 unit="$work/batch-$1.cpp" lines="$work/batch-$1.lines" n=0 line
  grep -h '^#include' "$work"/*."$expect".cpp | sort -u >"$unit"
  : >"$lines"
  for source in "$work"/*."$expect".cpp; do
    n=$((n + 1))
    echo "void Call$n() {" >>"$unit"
    while IFS= read -r line; do
      if [[ $line == *"static_cast<void>("* ]]; then
        echo "$(($(wc -l <"$unit") + 1)) $(basename "${source%.cpp}")" >>"$lines"
      fi
      echo "$line" >>"$unit"
    done < <(sed -n '/^void Call() {$/,/^}$/p' "$source" | sed '1d')
  done
  compile "$unit"
}

# one_by_one SUFFIX: each call of that kind compiled alone, JOBS at a time.
one_by_one() {
  export compiler standard include
  export limit_option="${limit[*]}"
  find "$work" -name "*.$1.cpp" -print0 | xargs -0 -n 1 -P "$jobs" sh -c '
    "$compiler" -std=c++$standard -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$include" \
      $limit_option "$1" >"${1%.cpp}.log" 2>&1
    echo $? >"${1%.cpp}.status"' sh
}

failures=0
batch compiles
if [[ $(cat "$work/batch-compiles.status") != 0 ]]; then
  one_by_one compiles
  for source in "$work"/*.compiles.cpp; do
    base=${source%.cpp}
    if [[ $(cat "$base.status") != 0 ]]; then
      echo "MUST COMPILE but does not: $(basename "$base")"
      sed 's/^/    /' "$base.log" | head -n 20
      failures=$((failures + 1))
    fi
  done
  if ((failures == 0)); then
    echo "the calls that must compile do so one by one, but not together:"
    sed 's/^/    /' "$work/batch-compiles.log" | head -n 20
    failures=1
  fi
fi

batch fails
# The diagnostics of each line of the unit that has an error: the error and
# the notes after it, up to the next error or function.
log="$work/batch-fails.log"
awk -v unit="batch-fails.cpp:" -v dir="$work" '
  index($0, unit) && / error: / {
    split(substr($0, index($0, unit) + length(unit)), at, ":")
    file = dir "/line." at[1] ".diagnostics"
  }
  / In function / { file = "" }
  file != "" { print >>file }
' "$log"
while read -r line name; do
  diagnostics="$work/line.$line.diagnostics"
  if [[ ! -f $diagnostics ]] || ! grep -q deleted "$diagnostics" ||
    ! grep -q must_be_writable "$diagnostics"; then
    echo "MUST NOT COMPILE for the deleted overload, but does not fail so: $name"
    if [[ -f $diagnostics ]]; then sed 's/^/    /' "$diagnostics" | head -n 20; fi
    failures=$((failures + 1))
  fi
  rm -f "$diagnostics"
done <"$work/batch-fails.lines"
# An error on any other line is a fault of the unit itself.
for stray in "$work"/line.*.diagnostics; do
  [[ -f $stray ]] || continue
  echo "an error outside the calls:"
  sed 's/^/    /' "$stray" | head -n 20
  failures=$((failures + 1))
done
echo "$cases calls with $(basename "$compiler") -std=c++$standard: $((cases - failures)) as expected, $failures not"
((failures == 0))
