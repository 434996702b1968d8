# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Compiles SOURCE with COMPILER for CASE 0 (must compile) and for CASE 1 to
# LAST (each must fail, with an error that names a deleted function).
# Usage: cmake -DCOMPILER=... -DSOURCE=... -DINCLUDE=... -DLAST=... -P check_compile_fail.cmake
foreach(case RANGE 0 ${LAST})
  execute_process(
    COMMAND "${COMPILER}" -std=c++14 -fsyntax-only -DCASE=${case} -I "${INCLUDE}" "${SOURCE}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(case EQUAL 0)
    if(NOT status STREQUAL "0")
      message(FATAL_ERROR "the writable calls (CASE 0) do not compile:\n${out}")
    endif()
  elseif(status STREQUAL "0")
    message(FATAL_ERROR "CASE ${case} compiles, but passes a read-only text to be written")
  elseif(NOT out MATCHES "deleted" OR NOT out MATCHES "must_be_writable")
    message(FATAL_ERROR "CASE ${case} fails for another reason than the deleted overload:\n${out}")
  else()
    message(STATUS "CASE ${case} is rejected as it should be")
  endif()
endforeach()
