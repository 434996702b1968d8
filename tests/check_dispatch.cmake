# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Runs the suite (without the 4 GiB texts) and the path differential driver
# under EMULATOR -cpu CPU, so that the run-time choice of scan width meets a
# processor with fewer vector features than the host's.
# Usage: cmake -DEMULATOR=... -DCPU=... -DSUITE=... -DDRIVER=... -P check_dispatch.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)
quib_run(${EMULATOR} -cpu ${CPU} ${SUITE} --gtest_brief=1 "--gtest_filter=-HugeText.*:HugeOffsets.*")
message(STATUS "${out}")
quib_run(${EMULATOR} -cpu ${CPU} ${DRIVER} 100000)
message(STATUS "${out}")
