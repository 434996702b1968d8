# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Joins the rows each path of the speed check wrote (DIR/<path>.rows) into
# the committed baseline BASELINE. Run by the target speed-baseline.
# Usage: cmake -DBASELINE=... -DDIR=... -DPATHS=<path;...> -P speed_baseline.cmake
set(header "")
set(rows "")
foreach(path ${PATHS})
  file(STRINGS ${DIR}/${path}.rows lines)
  foreach(line ${lines})
    if(line MATCHES "^(build|text): ")
      if(NOT header MATCHES "${CMAKE_MATCH_1}: ")
        string(APPEND header "${line}\n")
      endif()
    else()
      string(APPEND rows "${line}\n")
    endif()
  endforeach()
endforeach()
file(WRITE ${BASELINE}
  "# Instructions of the library's own code (own) and calls into the C library\n"
  "# (calls), in total over each row's calls, counted by tests/speed_check.cpp\n"
  "# under callgrind. Written by the target speed-baseline; the build and text\n"
  "# below are those it holds for.\n"
  "# row path own calls\n"
  "${header}${rows}")
message(STATUS "wrote ${BASELINE}")
