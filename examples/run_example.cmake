# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Runs PROGRAM (through EMULATOR, if given) with ARGS and INPUT on standard input; fails unless it prints
# exactly EXPECTED and exits with status 0. With NEWLINE=CRLF each line is
# expected to end in a carriage return and a line feed (a Windows program).
string(REPLACE "\\n" "\n" expected "${EXPECTED}")
if(NEWLINE STREQUAL "CRLF")
  string(REPLACE "\n" "\r\n" expected "${expected}")
endif()
# The output goes through a file: an output variable would have its carriage
# returns taken out.
string(MD5 run_id "${PROGRAM};${ARGS}")
set(output_file ${CMAKE_CURRENT_BINARY_DIR}/example-output-${run_id}.txt)
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} INPUT_FILE ${INPUT}
                OUTPUT_FILE ${output_file} RESULT_VARIABLE status)
file(READ ${output_file} out)
file(READ ${output_file} out_hex HEX)
file(REMOVE ${output_file})
string(HEX "${expected}" expected_hex)
if(NOT status STREQUAL "0" OR NOT out_hex STREQUAL expected_hex)
  message(FATAL_ERROR "printed [${out}] (${out_hex}) with status ${status}; expected [${expected}] (${expected_hex})")
endif()
