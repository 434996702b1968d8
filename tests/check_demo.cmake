# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Runs the demonstration with the given arguments and checks its standard
# output byte for byte, its empty standard error and its exit status.
# Usage: cmake -DDEMO=<path> [-DEMULATOR=<command;args>] [-DARGS=a;b] [-DNEWLINE=CRLF]
#        -P check_demo.cmake
# NEWLINE=CRLF: each line ends in a carriage return and a line feed, as a
# Windows program's standard output in text mode gives it.
# The output goes through a file: an output variable would have its carriage
# returns taken out.
string(MD5 run_id "${DEMO};${ARGS}")
set(output_file ${CMAKE_CURRENT_BINARY_DIR}/demo-output-${run_id}.txt)
execute_process(
  COMMAND ${EMULATOR} "${DEMO}" ${ARGS}
  INPUT_FILE /dev/null
  OUTPUT_FILE ${output_file}
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
file(READ ${output_file} out)
file(READ ${output_file} out_hex HEX)
file(REMOVE ${output_file})
set(expected "3\nace\n1\n")
if(NEWLINE STREQUAL "CRLF")
  string(REPLACE "\n" "\r\n" expected "${expected}")
endif()
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
string(HEX "${expected}" expected_hex)
if(NOT out_hex STREQUAL expected_hex)
  message(FATAL_ERROR "standard output was [${out}] (${out_hex}), expected [${expected}] (${expected_hex})")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "standard error was [${err}], expected nothing")
endif()
message(STATUS "demonstration output as expected")
