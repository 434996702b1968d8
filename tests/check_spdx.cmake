# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Fails unless every source file under SOURCE carries the SPDX line in its
# first three lines.
# Usage: cmake -DSOURCE=<project source> -P check_spdx.cmake
file(GLOB_RECURSE files RELATIVE ${SOURCE}
  ${SOURCE}/*.h ${SOURCE}/*.cpp ${SOURCE}/*.cmake ${SOURCE}/*.in ${SOURCE}/*.py
  ${SOURCE}/CMakeLists.txt ${SOURCE}/.ci/run)
set(missing)
foreach(file ${files})
  if(file MATCHES "^build")
    continue()
  endif()
  file(STRINGS ${SOURCE}/${file} head LIMIT_COUNT 3)
  if(NOT head MATCHES "SPDX-License-Identifier: MIT")
    list(APPEND missing ${file})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "no SPDX-License-Identifier line in:\n  ${missing}")
endif()
list(LENGTH files count)
message(STATUS "${count} source files carry the SPDX line")
