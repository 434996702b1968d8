# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Makes the Debian package from a fresh configuration of SOURCE, checks its
# metadata and contents with dpkg-deb, unpacks it into a folder (no root
# needed) and builds and runs the consumer program against the unpacked tree,
# through find_package and through pkg-config.
# Usage: cmake -DSOURCE=... -DWORK=... -DCOMPILER=... -DCPACK=... -DDPKG_DEB=...
#        -DPKG_CONFIG=... -DVERSION=... -P check_package.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)

function(expect_lines text what)
  foreach(line ${ARGN})
    string(FIND "${text}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${what} lacks [${line}]:\n${text}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE ${WORK})
quib_run(${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build -DCMAKE_CXX_COMPILER=${COMPILER}
    -DBUILD_TESTING=OFF -DQUIB_BUILD_BENCHMARKS=OFF -DQUIB_BUILD_EXAMPLES=OFF)
quib_run(${CPACK} -G DEB --config ${WORK}/build/CPackConfig.cmake -B ${WORK}/package)
set(deb ${WORK}/package/libquibstringlib-dev_${VERSION}_all.deb)
if(NOT EXISTS ${deb})
  message(FATAL_ERROR "no ${deb}")
endif()

quib_run(${DPKG_DEB} --info ${deb})
expect_lines("${out}" "the package's control data" "Package: libquibstringlib-dev"
             "Version: ${VERSION}" "Architecture: all" "Section: libdevel"
             "Description: header-only C++ string routines")
quib_run(${DPKG_DEB} --contents ${deb})
expect_lines("${out}" "the package's contents" "./usr/include/QuibStringLib.h"
             "./usr/share/QuibStringLib/QuibStringLib.cpp"
             "./usr/share/cmake/QuibStringLib/QuibStringLibConfig.cmake"
             "./usr/share/cmake/QuibStringLib/QuibStringLibConfigVersion.cmake"
             "./usr/share/cmake/QuibStringLib/QuibStringLibTargets.cmake"
             "./usr/share/pkgconfig/quibstringlib.pc"
             "./usr/share/doc/libquibstringlib-dev/LICENSE"
             "./usr/share/doc/libquibstringlib-dev/CHANGELOG.md"
             "./usr/share/doc/libquibstringlib-dev/copyright")

set(root ${WORK}/root)
quib_run(${DPKG_DEB} -x ${deb} ${root})
# Debian's machine-readable copyright format, naming the MIT license whose
# text LICENSE holds.
file(READ ${root}/usr/share/doc/libquibstringlib-dev/copyright copyright)
expect_lines("${copyright}" "the copyright file"
             "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
             "\nFiles: *\nCopyright: the QuibStringLib authors\nLicense: MIT\n"
             "\nLicense: MIT\n Permission is hereby granted" "\n .\n" "\n THE SOFTWARE IS PROVIDED")
set(consumer ${SOURCE}/tests/consumer)
quib_run(${CMAKE_COMMAND} -S ${consumer} -B ${WORK}/consumer -DCMAKE_CXX_COMPILER=${COMPILER}
    -DQUIB_CONSUME=find_package -DCMAKE_PREFIX_PATH=${root}/usr -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
quib_run(${CMAKE_COMMAND} --build ${WORK}/consumer)
foreach(program consumer consumer_compiled)
  quib_run(${WORK}/consumer/${program})
  if(NOT out STREQUAL "10 hell wrld!\n")
    message(FATAL_ERROR "the ${program} built with find_package printed [${out}]")
  endif()
endforeach()

set(ENV{PKG_CONFIG_PATH} ${root}/usr/share/pkgconfig)
quib_run(${PKG_CONFIG} --modversion quibstringlib)
string(STRIP "${out}" modversion)
if(NOT modversion STREQUAL VERSION)
  message(FATAL_ERROR "pkg-config gives version ${modversion}, not ${VERSION}")
endif()
quib_run(${PKG_CONFIG} --cflags quibstringlib)
string(STRIP "${out}" cflags)
separate_arguments(cflags UNIX_COMMAND "${cflags}")
quib_run(${COMPILER} -std=c++17 ${cflags} ${consumer}/main.cpp -o ${WORK}/consumer-pkg-config)
quib_run(${WORK}/consumer-pkg-config)
if(NOT out STREQUAL "10 hell wrld!\n")
  message(FATAL_ERROR "the consumer built with pkg-config printed [${out}]")
endif()
message(STATUS "${deb}: metadata, contents, find_package and pkg-config all check out")
