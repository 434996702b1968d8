# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Builds the demonstration and the path differential driver statically over
# musl (g++ through musl-gcc, the C++ headers of the host's g++, no C++
# library runtime) and runs both.
# Usage: cmake -DSOURCE=... -DWORK=... -DMUSL_GCC=... -DGXX=... -P check_musl.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GXX} -dumpversion OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${GXX} -dumpmachine OUTPUT_VARIABLE machine OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^[0-9]+" major "${version}")
# The host's C++ headers ask glibc's version through __GLIBC_PREREQ, which
# musl lacks: no glibc, so every answer is no.
set(flags -x c++ -std=c++17 -O2 -static -fno-exceptions -fno-rtti -Wall -Wextra -Werror
    "-D__GLIBC_PREREQ(major,minor)=0" -isystem /usr/include/c++/${major}
    -isystem /usr/include/${machine}/c++/${major} -I ${SOURCE} -I ${SOURCE}/tests)
set(ENV{REALGCC} ${GXX})
quib_run(${MUSL_GCC} ${flags} ${SOURCE}/test.cpp -o ${WORK}/demo)
quib_run(${MUSL_GCC} ${flags} ${SOURCE}/tests/path_differential.cpp
         ${SOURCE}/tests/path_differential_portable.cpp -o ${WORK}/path_differential)
# Linked against musl alone: no glibc symbol version in the programs.
file(STRINGS ${WORK}/demo glibc_versions REGEX "GLIBC_2")
if(glibc_versions)
  message(FATAL_ERROR "the musl demonstration refers to glibc")
endif()
quib_run(${WORK}/demo)
if(NOT out STREQUAL "3\nace\n1\n")
  message(FATAL_ERROR "the demonstration over musl printed [${out}]")
endif()
quib_run(${WORK}/path_differential 100000)
message(STATUS "over musl: the demonstration prints 3, ace, 1; ${out}")
