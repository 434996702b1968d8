# SPDX-License-Identifier: MIT
# Other processors, C libraries and C++ libraries (QUIB_FULL_CHECKS and
# QUIB_CROSS_CHECKS), included by tests/CMakeLists.txt after
# release_checks.cmake, whose quib_nested builds each one in a folder of its
# own; and the run-time choice of scan width on processors that lack this
# one's vector levels.
# Other processors, built with Debian's cross compilers and GoogleTest from
# Debian's sources, run under qemu-user (cmake/toolchains/): the plain suite
# on every path, the path differential driver, the examples and the
# demonstration. The sanitized suite only on aarch64, and there only on the
# run-time path with vectors, whose NEON code the sanitized x86-64 suites do
# not run (the other paths' code is the same there). The sanitized suites
# do not link on
# s390x (g++ 12), need 64-bit atomics on 32-bit PowerPC, have no UBSan
# runtime on riscv64 and cannot run under qemu on ppc64el or the 32-bit
# targets. LeakSanitizer is off under qemu. The 4 GiB texts are left out:
# under emulation they take many minutes and test no other code.
set(QUIB_GTEST_SOURCES_DIR /usr/src/googletest)
set(QUIB_CROSS_OPTIONS ${QUIB_NESTED_BUILD_TYPE} -DQUIB_FULL_CHECKS=OFF -DQUIB_STANDARD_SUITES=OFF
    -DQUIB_EXTRA_SUITES=OFF -DQUIB_DISCOVER_TESTS=OFF -DQUIB_SPEED_CHECKS=OFF
    -DQUIB_BUILD_FUZZ=OFF -DQUIB_GTEST_SOURCE=${QUIB_GTEST_SOURCES_DIR})
# target  compiler triplet  emulator  sanitized suites
set(QUIB_CROSS_TARGETS
  "aarch64 aarch64-linux-gnu qemu-aarch64 RUN_TIME"
  "armhf arm-linux-gnueabihf qemu-arm OFF"
  "s390x s390x-linux-gnu qemu-s390x OFF"
  "s390x-z13 s390x-linux-gnu qemu-s390x OFF"
  "powerpc powerpc-linux-gnu qemu-ppc OFF"
  "ppc64el powerpc64le-linux-gnu qemu-ppc64le OFF"
  "riscv64 riscv64-linux-gnu qemu-riscv64 OFF"
  "i686 i686-linux-gnu /usr/i686-linux-gnu/lib/ld-linux.so.2 OFF"
  "i686-sse2 i686-linux-gnu /usr/i686-linux-gnu/lib/ld-linux.so.2 OFF"
  "windows x86_64-w64-mingw32 wine OFF")
foreach(row ${QUIB_CROSS_TARGETS})
  separate_arguments(row)
  list(GET row 0 target)
  list(GET row 1 triplet)
  list(GET row 2 emulator)
  list(GET row 3 sanitized)
  string(MAKE_C_IDENTIFIER "${triplet}" triplet_id)
  string(MAKE_C_IDENTIFIER "${emulator}" emulator_id)
  find_program(QUIB_CROSS_${triplet_id} ${triplet}-g++)
  find_program(QUIB_EMULATOR_${emulator_id} ${emulator})
  set(test_name cross.${target})
  # The three builds alone, but on Windows, where the 32- and 64-byte scans
  # run under another calling convention: there every width too.
  set(extra)
  if(target STREQUAL "windows")
    set(extra -DQUIB_EXTRA_SUITES=ON)
  endif()
  if(QUIB_CROSS_${triplet_id} AND QUIB_EMULATOR_${emulator_id} AND EXISTS ${QUIB_GTEST_SOURCES_DIR})
    quib_nested(${test_name} ""
      -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/${target}.cmake ${QUIB_CROSS_OPTIONS} ${extra}
      -DQUIB_SANITIZED_SUITES=${sanitized} "-DQUIB_GTEST_FILTER=-HugeText.*:HugeOffsets.*")
  else()
    quib_missing(${test_name} "${triplet}-g++, ${emulator} and ${QUIB_GTEST_SOURCES_DIR}"
                 "g++-${triplet} qemu-user googletest")
  endif()
endforeach()

# clang++ with LLVM's C++ library (libc++): the plain suite on every path,
# GoogleTest built against libc++.
find_file(QUIB_LIBCXX_HEADER __config PATHS /usr/include/c++/v1 /usr/lib/llvm-14/include/c++/v1
          NO_DEFAULT_PATH)
set(test_name stdlib.libc++)
if(QUIB_CLANGXX AND QUIB_LIBCXX_HEADER AND EXISTS ${QUIB_GTEST_SOURCES_DIR})
  quib_nested(${test_name} ${QUIB_CLANGXX} ${QUIB_CROSS_OPTIONS} -DQUIB_SANITIZED_SUITES=OFF
              -DCMAKE_CXX_FLAGS=-stdlib=libc++)
else()
  quib_missing(${test_name} "clang++, libc++ and ${QUIB_GTEST_SOURCES_DIR}"
               "clang libc++-dev libc++abi-dev googletest")
endif()

# musl, the other C library of Linux: Debian has no C++ library for it, so
# the programs that need none (the demonstration and the path
# differential driver) are built statically with g++ over musl's headers.
find_program(QUIB_MUSL_GCC musl-gcc)
set(test_name libc.musl)
if(QUIB_MUSL_GCC AND QUIB_GXX)
  add_test(NAME ${test_name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/musl
            -DMUSL_GCC=${QUIB_MUSL_GCC} -DGXX=${QUIB_GXX}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_musl.cmake)
else()
  quib_missing(${test_name} "musl-gcc and g++" "musl-tools g++")
endif()

# The run-time choice of scan width, on processors that lack the wider
# levels: the plain suite and the path differential driver of this build,
# run under qemu-x86_64 as a processor without AVX2 (Nehalem: SSE4.2) and as
# one with AVX2 but no AVX-512 (qemu's "max").
if(QUIB_X86_64)
  foreach(cpu Nehalem max)
    set(test_name dispatch.${cpu})
    if(QUIB_QEMU_X86_64)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DEMULATOR=${QUIB_QEMU_X86_64} -DCPU=${cpu}
                -DSUITE=$<TARGET_FILE:quib_tests> -DDRIVER=$<TARGET_FILE:quib_path_differential_vectors>
                -P ${CMAKE_CURRENT_SOURCE_DIR}/check_dispatch.cmake)
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 1800)
    else()
      quib_missing(${test_name} qemu-x86_64 qemu-user)
    endif()
  endforeach()
endif()

# The 64-byte scans compiled for AVX-512BW run only on a processor that has
# it (qemu does not emulate AVX-512; the wide64 suites run the same scans
# compiled for AVX2): there every run-time suite takes them, and this check
# runs the path differential driver on them; elsewhere it is the one check
# that may be left out, named as NOT CHECKED after the test run.
if(QUIB_X86_64 AND NOT CMAKE_CROSSCOMPILING)
  set(flags)
  if(EXISTS /proc/cpuinfo)
    file(STRINGS /proc/cpuinfo flags REGEX "^flags.* avx512bw( |$)" LIMIT_COUNT 1)
  endif()
  if(flags)
    add_test(NAME dispatch.avx512 COMMAND quib_path_differential_vectors 100000)
  else()
    add_test(NAME dispatch.avx512 COMMAND ${CMAKE_COMMAND} -E echo "NOT CHECKED: no AVX-512BW here")
    set_tests_properties(dispatch.avx512 PROPERTIES SKIP_REGULAR_EXPRESSION "NOT CHECKED")
    string(APPEND QUIB_SKIPPED_CHECKS
      "  dispatch.avx512: needs a processor with AVX-512BW, which this one lacks (no package supplies it)\n")
  endif()
endif()
