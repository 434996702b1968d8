# SPDX-License-Identifier: MIT
# The coverage report (QUIB_COVERAGE): the suites the build table marks for
# coverage (QUIB_COVERAGE_SUITES), built with gcov instrumentation at -O0,
# run one after another, and their line and branch counts of the header
# merged; the target coverage fails below 100%.
find_program(QUIB_GCOVR gcovr REQUIRED)
# Each run-time dispatch line has a branch that only constant evaluation
# takes, which no run can show: those are left out.
set(QUIB_GCOVR_ARGS --root ${PROJECT_SOURCE_DIR} --filter ".*QuibStringLib\\.h"
    --exclude-unreachable-branches --exclude-throw-branches
    --exclude-branches-by-pattern ".*QUIB_STRING_LIB_DETAIL_RUN_TIME\\(\\).*")
set(QUIB_COVERAGE_COMMANDS)
foreach(suite ${QUIB_COVERAGE_SUITES})
  # The 4 GiB texts take minutes unoptimized and reach no other line.
  list(APPEND QUIB_COVERAGE_COMMANDS
    COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${suite}.dir/*.gcda
    COMMAND ${suite} --gtest_brief=1 --gtest_filter=-HugeText.*)
endforeach()
# On x86-64 the run-time suite runs again on a processor without AVX2
# (qemu-x86_64 -cpu Nehalem) and on one with AVX2 and without AVX-512
# (-cpu max), so that every scan width and every side of the choice
# between them are counted, whichever processor runs the check.
if(QUIB_X86_64)
  find_program(QUIB_QEMU_X86_64 qemu-x86_64 REQUIRED)
  foreach(cpu Nehalem max)
    list(APPEND QUIB_COVERAGE_COMMANDS
      COMMAND ${QUIB_QEMU_X86_64} -cpu ${cpu} $<TARGET_FILE:quib_tests> --gtest_brief=1
              --gtest_filter=-HugeText.*:HugeOffsets.*:LargeText.*:SmallStack.*)
  endforeach()
endif()
add_custom_target(coverage
  ${QUIB_COVERAGE_COMMANDS}
  COMMAND ${QUIB_GCOVR} ${QUIB_GCOVR_ARGS} --print-summary
          --fail-under-line 100 --fail-under-branch 100 ${CMAKE_CURRENT_BINARY_DIR}
  COMMAND ${QUIB_GCOVR} ${QUIB_GCOVR_ARGS} --branches ${CMAKE_CURRENT_BINARY_DIR}
  DEPENDS ${QUIB_COVERAGE_SUITES}
  USES_TERMINAL)
