# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Runs PROGRAM (through EMULATOR, if given) with ARGS and INPUT on standard input; fails unless it prints
# exactly EXPECTED and exits with status 0.
string(REPLACE "\\n" "\n" expected "${EXPECTED}")
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGS} INPUT_FILE ${INPUT}
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status STREQUAL "0" OR NOT out STREQUAL expected)
  message(FATAL_ERROR "printed [${out}] with status ${status}; expected [${expected}]")
endif()
