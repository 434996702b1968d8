# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Runs the demonstration with the given arguments and checks its standard
# output byte for byte, its empty standard error and its exit status.
# Usage: cmake -DDEMO=<path> [-DEMULATOR=<command;args>] [-DARGS=a;b] -P check_demo.cmake
execute_process(
  COMMAND ${EMULATOR} "${DEMO}" ${ARGS}
  INPUT_FILE /dev/null
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
set(expected "3\nace\n1\n")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "standard output was [${out}], expected [${expected}]")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "standard error was [${err}], expected nothing")
endif()
message(STATUS "demonstration output as expected")
