#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The table of calls: every function called with every kind of text a user
# passes, in every position, each call its own translation unit. A call
# compiles (warning-free under -Wall -Wextra -Wpedantic -Werror) exactly
# when every text the function writes is writable; otherwise it fails, and
# the error names the deleted overload.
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

# Compile them all, JOBS at a time; each leaves NAME.status and NAME.log.
export compiler standard include
find "$work" -name '*.cpp' -print0 | xargs -0 -n 1 -P "$jobs" sh -c '
  "$compiler" -std=c++$standard -Wall -Wextra -Wpedantic -Werror -fsyntax-only -I "$include" \
    "$1" >"${1%.cpp}.log" 2>&1
  echo $? >"${1%.cpp}.status"' sh

failures=0
for source in "$work"/*.cpp; do
  base=${source%.cpp}
  status=$(cat "$base.status")
  if [[ $base == *.compiles ]]; then
    if [[ $status != 0 ]]; then
      echo "MUST COMPILE but does not: $(basename "$base")"
      sed 's/^/    /' "$base.log" | head -n 20
      failures=$((failures + 1))
    fi
  elif [[ $status == 0 ]]; then
    echo "MUST NOT COMPILE but does: $(basename "$base")"
    failures=$((failures + 1))
  elif ! grep -q deleted "$base.log" || ! grep -q must_be_writable "$base.log"; then
    echo "fails for another reason than the deleted overload: $(basename "$base")"
    sed 's/^/    /' "$base.log" | head -n 20
    failures=$((failures + 1))
  fi
done
echo "$cases calls with $(basename "$compiler") -std=c++$standard: $((cases - failures)) as expected, $failures not"
((failures == 0))
