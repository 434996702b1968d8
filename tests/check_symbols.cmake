# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Compiles SOURCE with COMPILER and FLAGS (a list) into an object file and
# fails if the object needs any outside symbol not in ALLOWED (a list) and
# not matching ALLOWED_PATTERN (a regular expression, optional).
# Usage: cmake -DCOMPILER=... -DFLAGS=... -DSOURCE=... -DINCLUDE=... -DOBJECT=... -DNM=...
#        -DALLOWED=... [-DALLOWED_PATTERN=...] -P check_symbols.cmake
execute_process(
  COMMAND "${COMPILER}" ${FLAGS} -I "${INCLUDE}" -c "${SOURCE}" -o "${OBJECT}"
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "compiling failed: ${err}")
endif()
execute_process(COMMAND "${NM}" -u "${OBJECT}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "nm failed")
endif()
string(REGEX MATCHALL "[^ \t\n]+\n" lines "${symbols}")
foreach(line ${lines})
  string(STRIP "${line}" symbol)
  if(symbol STREQUAL "U" OR symbol STREQUAL "")
    continue()
  endif()
  if(DEFINED ALLOWED_PATTERN AND symbol MATCHES "${ALLOWED_PATTERN}")
    continue()
  endif()
  if(NOT symbol IN_LIST ALLOWED)
    message(FATAL_ERROR "the object needs an outside symbol: ${symbol}\nall: ${symbols}")
  endif()
endforeach()
message(STATUS "outside symbols needed: [${symbols}]")
