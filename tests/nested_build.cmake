# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Configures, builds and tests the project in a folder of its own with
# another compiler or options.
# Usage: cmake -DSOURCE=... -DBINARY=... [-DCOMPILER=...] -DOPTIONS=<configure
#        options>[;--target;<target>] -P nested_build.cmake
# With --target the build of that target is the check; otherwise every target
# is built and the nested CTest run is the check.
set(configure_options)
set(target)
set(expect_target FALSE)
foreach(option ${OPTIONS})
  if(expect_target)
    set(target ${option})
    set(expect_target FALSE)
  elseif(option STREQUAL "--target")
    set(expect_target TRUE)
  else()
    list(APPEND configure_options ${option})
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/available_processors.cmake)
quib_available_processors(cores)
message(STATUS "building and testing with ${cores} jobs")
set(compiler_option)
if(COMPILER)
  set(compiler_option -DCMAKE_CXX_COMPILER=${COMPILER})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} ${compiler_option}
    -DQUIB_BUILD_BENCHMARKS=OFF ${configure_options})
if(target)
  run(${CMAKE_COMMAND} --build ${BINARY} --parallel ${cores} --target ${target})
else()
  run(${CMAKE_COMMAND} --build ${BINARY} --parallel ${cores})
  run(${CMAKE_CTEST_COMMAND} --test-dir ${BINARY} --output-on-failure --parallel ${cores})
endif()
