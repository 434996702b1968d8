# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Builds the consumer program in tests/consumer against the library one way
# and checks what it prints. The FetchContent way uses the snippet of the
# README exactly as it stands there, but for the repository's URL, which
# becomes the local repository at SOURCE (the pinned commit must be in it).
# Usage: cmake -DMODE=find_package|add_subdirectory|FetchContent|pkg-config
#        -DSOURCE=<library source> -DBUILD=<library build> -DWORK=<folder>
#        -DCOMPILER=<c++ compiler> [-DPKG_CONFIG=<pkg-config>] -P check_consumer.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
set(consumer ${SOURCE}/tests/consumer)
if(MODE STREQUAL "find_package" OR MODE STREQUAL "pkg-config")
  quib_run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
endif()

if(MODE STREQUAL "pkg-config")
  file(GLOB_RECURSE pc_files ${prefix}/quibstringlib.pc)
  list(GET pc_files 0 pc_file)
  get_filename_component(pc_dir ${pc_file} DIRECTORY)
  set(ENV{PKG_CONFIG_PATH} ${pc_dir})
  execute_process(COMMAND ${PKG_CONFIG} --cflags quibstringlib
                  OUTPUT_VARIABLE cflags RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "pkg-config does not know quibstringlib")
  endif()
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  set(program ${WORK}/consumer)
  quib_run(${COMPILER} -std=c++17 ${cflags} ${consumer}/main.cpp -o ${program})
else()
  set(snippet ${WORK}/fetch_content.cmake)
  if(MODE STREQUAL "FetchContent")
    file(READ ${SOURCE}/README.md readme)
    string(REGEX MATCH "<!-- fetch-content -->[^`]*```cmake\n([^`]*)```" found "${readme}")
    if(NOT found)
      message(FATAL_ERROR "README.md has no FetchContent snippet after <!-- fetch-content -->")
    endif()
    string(REGEX REPLACE "GIT_REPOSITORY [^ \n]+" "GIT_REPOSITORY \"${SOURCE}\"" code "${CMAKE_MATCH_1}")
    file(WRITE ${snippet} "${code}")
    message(STATUS "the README's snippet, as built:\n${code}")
  endif()
  quib_run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK}/build -DCMAKE_CXX_COMPILER=${COMPILER}
      -DQUIB_CONSUME=${MODE} -DQUIB_SOURCE_DIR=${SOURCE} -DQUIB_SNIPPET=${snippet}
      -DCMAKE_PREFIX_PATH=${prefix})
  quib_run(${CMAKE_COMMAND} --build ${WORK}/build)
  set(program ${WORK}/build/consumer)
  if(NOT MODE STREQUAL "FetchContent")
    list(APPEND program ${WORK}/build/consumer_compiled)
  endif()
endif()

foreach(run ${program})
  execute_process(COMMAND ${run} OUTPUT_VARIABLE out RESULT_VARIABLE status)
  if(NOT status STREQUAL "0" OR NOT out STREQUAL "10 hell wrld!\n")
    message(FATAL_ERROR "${run} printed [${out}] with status ${status}")
  endif()
endforeach()
message(STATUS "${MODE}: consumer built and printed the expected line")
