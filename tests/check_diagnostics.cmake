# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Compiles SOURCE once per CASE in CASES with -O2 -Wall -Werror: CASE 0 must
# compile; every other must fail with a message naming the warning that the
# source's comment beside that CASE gives.
# Usage: cmake -DCOMPILER=... -DSOURCE=... -DINCLUDE=... "-DCASES=0;1;2" -P check_diagnostics.cmake
file(STRINGS ${SOURCE} case_lines REGEX "^#(el)?if CASE == [0-9]+")
foreach(case ${CASES})
  set(expected "")
  foreach(line ${case_lines})
    if(line MATCHES "CASE == ${case}  // ([a-z-]+)")
      set(expected ${CMAKE_MATCH_1})
    endif()
  endforeach()
  execute_process(
    COMMAND "${COMPILER}" -std=c++17 -O2 -Wall -Werror -c -DCASE=${case} -I "${INCLUDE}" "${SOURCE}"
            -o /dev/null
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(case EQUAL 0)
    if(NOT status STREQUAL "0")
      message(FATAL_ERROR "CASE 0 does not compile:\n${out}")
    endif()
  elseif(status STREQUAL "0")
    message(FATAL_ERROR "CASE ${case} compiles without the ${expected} warning")
  elseif(NOT out MATCHES "-W(error=)?${expected}")
    message(FATAL_ERROR "CASE ${case} fails, but not with -W${expected}:\n${out}")
  else()
    message(STATUS "CASE ${case} warns with -W${expected}")
  endif()
endforeach()
