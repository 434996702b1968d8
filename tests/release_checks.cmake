# SPDX-License-Identifier: MIT
# The release checks (QUIB_FULL_CHECKS), included by tests/CMakeLists.txt
# after the builds of the table: the header under both compilers and every
# standard, the table of calls, diagnostics, the symbols an object needs,
# the ways a program consumes the library, the README's code, the version,
# the Debian package, licenses, formatting and clang-tidy, valgrind's
# memcheck, and the nested builds with the other compiler and for coverage.
# quib_nested, defined here, also serves cross_checks.cmake.
include(${PROJECT_SOURCE_DIR}/cmake/available_processors.cmake)
quib_available_processors(QUIB_JOBS)
find_program(QUIB_GXX g++)
find_program(QUIB_CLANGXX clang++)
find_program(QUIB_NM nm)
find_program(QUIB_GCOVR gcovr)
find_program(QUIB_QEMU_X86_64 qemu-x86_64)

# The header on its own, warning-free under both compilers and every standard
# from C++14 on ("2b" is C++23 for compilers that predate the name).
foreach(id GXX CLANGXX)
  set(path ${QUIB_${id}})
  set(compiler g++)
  set(package g++)
  if(id STREQUAL "CLANGXX")
    set(compiler clang++)
    set(package clang)
  endif()
  foreach(std 14 17 20 2b)
    set(test_name header.${compiler}.c++${std})
    if(path)
      add_test(NAME ${test_name}
        COMMAND ${path} -std=c++${std} ${QUIB_HEADER_WARNINGS} -fsyntax-only
                -x c++ ${PROJECT_SOURCE_DIR}/QuibStringLib.h)
    else()
      quib_missing(${test_name} ${compiler} ${package})
    endif()
  endforeach()

  # A strict caller's unit: the header included as a plain -I header by a
  # unit that calls every function, optimized (some warnings need the
  # optimizer's analysis), in each build the table marks strict (the
  # run-time and the portable path, the compiled engine).
  set(strict_warnings ${QUIB_HEADER_WARNINGS} -Wold-style-cast -Wcast-qual -Wundef
      -Wzero-as-null-pointer-constant -Wnull-dereference)
  if(id STREQUAL "CLANGXX")
    list(APPEND strict_warnings -Weverything -Wno-c++98-compat -Wno-c++98-compat-pedantic -Wno-padded)
  else()
    list(APPEND strict_warnings -Wuseless-cast -Wlogical-op -Wduplicated-branches -Wduplicated-cond)
  endif()
  foreach(std 14 17 20 2b)
    foreach(build ${QUIB_STRICT_BUILDS})
      # The vectors row is the run-time path as a program gets it.
      set(mode ${build})
      if(build STREQUAL "vectors")
        set(mode run_time)
      endif()
      set(mode_flags ${QUIB_FLAGS_${build}})
      set(test_name header.strict.${compiler}.c++${std}.${mode})
      if(path)
        add_test(NAME ${test_name}
          COMMAND ${path} -std=c++${std} -O2 ${strict_warnings} ${mode_flags} -I${PROJECT_SOURCE_DIR}
                  -c ${CMAKE_CURRENT_SOURCE_DIR}/uses_every_function.cpp
                  -o ${CMAKE_CURRENT_BINARY_DIR}/strict.${compiler}.c++${std}.${mode}.o)
      else()
        quib_missing(${test_name} ${compiler} ${package})
      endif()
    endforeach()
  endforeach()

  # The table of calls: every kind of text in every position of every
  # function compiles, except a read-only text where one is written, which
  # fails naming the deleted overload.
  foreach(std 14 17 20 2b)
    set(test_name calls.${compiler}.c++${std})
    if(path)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/check_calls.sh ${path} ${std} ${PROJECT_SOURCE_DIR}
                ${CMAKE_CURRENT_BINARY_DIR}/calls/${compiler}.c++${std} ${QUIB_JOBS})
      set_tests_properties(${test_name} PROPERTIES TIMEOUT 3600)
    else()
      quib_missing(${test_name} ${compiler} ${package})
    endif()
  endforeach()

  # The caller's own warnings survive the include, and a null text warns.
  set(test_name diagnostics.${compiler})
  set(cases 0 2 3 4)
  if(id STREQUAL "GXX")
    set(cases 0 1 2 3 4)
  endif()
  if(path)
    add_test(NAME ${test_name}
      COMMAND ${CMAKE_COMMAND} -DCOMPILER=${path} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/diagnostics.cpp
              -DINCLUDE=${PROJECT_SOURCE_DIR} "-DCASES=${cases}"
              -P ${CMAKE_CURRENT_SOURCE_DIR}/check_diagnostics.cmake)
  else()
    quib_missing(${test_name} ${compiler} ${package})
  endif()

  # An object file that uses every function needs no outside symbol but
  # these: on the run-time path exactly the C library functions the header
  # calls, with the memset a compiler may emit to zero a local (and bcmp,
  # which clang++ makes of memcmp(...) == 0); on the portable
  # path only the memory routines a compiler may emit for loops. On x86-64
  # the run-time path also reads the processor's features as the compiler's
  # runtime keeps them (__cpu_model, through the global offset table).
  set(run_time_allowed strlen strcmp strchr strchrnul strstr strcpy strcat memchr memcmp memcpy memmove memset
      __cpu_model _GLOBAL_OFFSET_TABLE_)
  if(id STREQUAL "CLANGXX")
    list(APPEND run_time_allowed bcmp)
  endif()
  set(portable_allowed memcpy memmove memset memcmp)
  foreach(flags "-O0" "-O2" "-O2;-DQUIB_STRING_LIB_NO_VECTORS" "-O2;-ffreestanding"
                "-O2;-DQUIB_STRING_LIB_PORTABLE")
    string(REGEX REPLACE "[;=]" "" flags_id "${flags}")
    set(allowed ${portable_allowed})
    if(flags STREQUAL "-O0" OR flags STREQUAL "-O2" OR flags MATCHES "NO_VECTORS")
      set(allowed ${run_time_allowed})
    endif()
    set(test_name symbols.${compiler}${flags_id})
    if(path AND QUIB_NM)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DCOMPILER=${path} "-DFLAGS=-std=c++14;${flags}"
                -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/uses_every_function.cpp
                -DINCLUDE=${PROJECT_SOURCE_DIR}
                -DOBJECT=${CMAKE_CURRENT_BINARY_DIR}/uses_every_function${flags_id}.${id}.o
                -DNM=${QUIB_NM} "-DALLOWED=${allowed}" -P ${CMAKE_CURRENT_SOURCE_DIR}/check_symbols.cmake)
    else()
      quib_missing(${test_name} "${compiler} and nm" "${package} binutils")
    endif()
  endforeach()

  # A unit over the compiled engine compiles none of it: besides the
  # engine's six functions it needs only the C library calls of the other
  # functions (no strstr, no reading of the processor's features).
  set(separate_allowed strlen strcmp strchr strchrnul strcpy strcat memchr memcmp memcpy memmove
      memset bcmp)
  foreach(level "-O0" "-O2")
    set(test_name symbols.${compiler}${level}.separate)
    if(path AND QUIB_NM)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_COMMAND} -DCOMPILER=${path}
                "-DFLAGS=-std=c++14;${level};-DQUIB_STRING_LIB_SEPARATE"
                -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/uses_every_function.cpp
                -DINCLUDE=${PROJECT_SOURCE_DIR}
                -DOBJECT=${CMAKE_CURRENT_BINARY_DIR}/uses_every_function${level}.separate.${id}.o
                -DNM=${QUIB_NM} "-DALLOWED=${separate_allowed}"
                "-DALLOWED_PATTERN=^_ZN4quib[0-9]+quib_string_lib_v1_[a-z0-9_]+_engine[0-9]+(StringBInStringA|IndexStringBInStringA|CountStringBInStringA|RemoveStringBFromStringA|RemoveAllStringBFromStringA|CountCharInString)E"
                -P ${CMAKE_CURRENT_SOURCE_DIR}/check_symbols.cmake)
    else()
      quib_missing(${test_name} "${compiler} and nm" "${package} binutils")
    endif()
  endforeach()
endforeach()

# A program outside the tree, built against the library each way a user may
# consume it.
find_program(QUIB_PKG_CONFIG pkg-config)
foreach(mode find_package add_subdirectory FetchContent pkg-config)
  set(test_name consumer.${mode})
  if(mode STREQUAL "pkg-config" AND NOT QUIB_PKG_CONFIG)
    quib_missing(${test_name} pkg-config pkg-config)
    continue()
  endif()
  add_test(NAME ${test_name}
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
            -DWORK=${CMAKE_BINARY_DIR}/consumer/${mode} -DCOMPILER=${CMAKE_CXX_COMPILER}
            -DPKG_CONFIG=${QUIB_PKG_CONFIG} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_consumer.cmake)
endforeach()

# The README's code, compiled and run as it stands there.
add_test(NAME readme.code
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/readme
          -DCOMPILER=${CMAKE_CXX_COMPILER} -P ${CMAKE_CURRENT_SOURCE_DIR}/check_readme_code.cmake)

# One version everywhere.
add_test(NAME version.agrees
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR}
          -DWORK=${CMAKE_BINARY_DIR}/version-check -DPROJECT_VERSION=${PROJECT_VERSION}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/check_version.cmake)

# The Debian package: made, inspected, unpacked and used.
find_program(QUIB_DPKG_DEB dpkg-deb)
if(QUIB_DPKG_DEB AND QUIB_PKG_CONFIG)
  add_test(NAME package.deb
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_BINARY_DIR}/package-check
            -DCOMPILER=${CMAKE_CXX_COMPILER} -DCPACK=${CMAKE_CPACK_COMMAND} -DDPKG_DEB=${QUIB_DPKG_DEB}
            -DPKG_CONFIG=${QUIB_PKG_CONFIG} -DVERSION=${PROJECT_VERSION}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_package.cmake)
else()
  quib_missing(package.deb "dpkg-deb and pkg-config" "dpkg pkg-config")
endif()

# Every source file names its license.
add_test(NAME license.spdx COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
         -P ${CMAKE_CURRENT_SOURCE_DIR}/check_spdx.cmake)

# Formatting of every source, and clang-tidy on the header.
find_program(QUIB_CLANG_FORMAT clang-format)
find_program(QUIB_CLANG_TIDY clang-tidy)
file(GLOB QUIB_SOURCES_TO_FORMAT
  ${PROJECT_SOURCE_DIR}/*.h ${PROJECT_SOURCE_DIR}/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
  ${PROJECT_SOURCE_DIR}/tests/consumer/*.cpp ${PROJECT_SOURCE_DIR}/fuzz/*.cpp
  ${PROJECT_SOURCE_DIR}/bench/*.cpp ${PROJECT_SOURCE_DIR}/bench/compile/*.cpp)
if(QUIB_CLANG_FORMAT)
  add_test(NAME format.check
    COMMAND ${QUIB_CLANG_FORMAT} --dry-run --Werror ${QUIB_SOURCES_TO_FORMAT})
else()
  quib_missing(format.check clang-format clang-format)
endif()
if(QUIB_CLANG_TIDY)
  add_test(NAME tidy.header
    COMMAND ${QUIB_CLANG_TIDY} --quiet ${PROJECT_SOURCE_DIR}/QuibStringLib.h -- -x c++ -std=c++14)
else()
  quib_missing(tidy.header clang-tidy clang-tidy)
endif()

# The plain suite under valgrind memcheck, with exact buffers so that any
# access past one is an error. The tests on 32 MiB to 4 GiB are left to the
# other builds: under valgrind they take minutes and add no coverage.
if(NOT QUIB_VALGRIND AND NOT CMAKE_CROSSCOMPILING)
  quib_missing(linear.checks valgrind valgrind)
endif()
if(QUIB_VALGRIND)
  add_test(NAME valgrind.memcheck
    COMMAND ${QUIB_VALGRIND} --tool=memcheck --error-exitcode=1 --leak-check=full
            --errors-for-leak-kinds=definite $<TARGET_FILE:quib_tests>
            --gtest_filter=-LargeText.*:SmallStack.*:HugeText.*:HugeOffsets.* --gtest_brief=1)
  set_tests_properties(valgrind.memcheck PROPERTIES ENVIRONMENT QUIB_EXACT_BUFFERS=1 TIMEOUT 3600)
else()
  quib_missing(valgrind.memcheck valgrind valgrind)
endif()

# The suite and fuzz target built again by the other compiler, and the
# coverage build, each in a folder of its own below this build.
function(quib_nested test_name compiler)
  add_test(NAME ${test_name}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}
            -DBINARY=${CMAKE_BINARY_DIR}/nested/${test_name} "-DCOMPILER=${compiler}"
            "-DOPTIONS=${ARGN}" -P ${CMAKE_CURRENT_SOURCE_DIR}/nested_build.cmake)
  # Generous: on a 2-core machine the nested builds share the processors.
  set_tests_properties(${test_name} PROPERTIES TIMEOUT 3600)
endfunction()
if(QUIB_COMPILER STREQUAL "gnu")
  set(QUIB_OTHER_COMPILER ${QUIB_CLANGXX})
  set(QUIB_OTHER_NAME clang++)
  set(QUIB_OTHER_PACKAGE "clang libclang-rt-dev")
else()
  set(QUIB_OTHER_COMPILER ${QUIB_GXX})
  set(QUIB_OTHER_NAME g++)
  set(QUIB_OTHER_PACKAGE g++)
endif()
# The nested builds are optimized as the default preset's build is, with
# line tables only (-g1: enough for a backtrace): nobody steps through them,
# and full debug information would cost minutes on two cores.
set(QUIB_NESTED_BUILD_TYPE -DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
if(QUIB_OTHER_COMPILER)
  # Every plain build of the suite but the C++14 and C++20 ones, which this
  # build's compiler runs (clang++ 14's default is C++14 already), and the
  # sanitized suite of the run-time path with vectors; this build's
  # compiler runs the sanitized suites of every path.
  quib_nested(matrix.${QUIB_OTHER_NAME} ${QUIB_OTHER_COMPILER} ${QUIB_NESTED_BUILD_TYPE} -DQUIB_FULL_CHECKS=OFF
              -DQUIB_STANDARD_SUITES=OFF -DQUIB_SANITIZED_SUITES=RUN_TIME -DQUIB_SPEED_CHECKS=OFF
              -DQUIB_FUZZ_RUNS=${QUIB_FUZZ_RUNS})
else()
  quib_missing(matrix.${QUIB_OTHER_NAME} ${QUIB_OTHER_NAME} "${QUIB_OTHER_PACKAGE}")
endif()
if(QUIB_GXX AND QUIB_GCOVR AND QUIB_QEMU_X86_64)
  quib_nested(coverage ${QUIB_GXX} -DQUIB_COVERAGE=ON -DCMAKE_BUILD_TYPE=Debug --target;coverage)
else()
  quib_missing(coverage "g++, gcovr and qemu-x86_64" "g++ gcovr qemu-user")
endif()
