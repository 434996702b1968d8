# SPDX-License-Identifier: MIT
cmake_minimum_required(VERSION 3.20)
# Compiles and runs the README's code as it stands there: the Usage program
# (after <!-- usage -->) at C++14, and the std::string idiom (after
# <!-- std-string -->) inside a main at C++17, each warning-free, and checks
# what they print against the results their comments give.
# Usage: cmake -DSOURCE=... -DWORK=... -DCOMPILER=... -P check_readme_code.cmake
include(${CMAKE_CURRENT_LIST_DIR}/run_command.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(READ ${SOURCE}/README.md readme)

function(readme_block marker var)
  string(REGEX MATCH "<!-- ${marker} -->[^`]*```cpp\n([^`]*)```" found "${readme}")
  if(NOT found)
    message(FATAL_ERROR "README.md has no cpp block after <!-- ${marker} -->")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

function(build_and_run name standard code expected)
  file(WRITE ${WORK}/${name}.cpp "${code}")
  quib_run(${COMPILER} -std=c++${standard} -Wall -Wextra -Wpedantic -Werror -I ${SOURCE}
           ${WORK}/${name}.cpp -o ${WORK}/${name})
  quib_run(${WORK}/${name})
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "the README's ${name} code printed [${out}], not [${expected}]:\n${code}")
  endif()
  message(STATUS "the README's ${name} code builds at C++${standard} and prints what it says")
endfunction()

readme_block(usage usage)
build_and_run(usage 14 "${usage}" "2 hell wrld!\n")

readme_block(std-string idiom)
build_and_run(std_string 17 "#include <cstdio>
#include <string>
#include \"QuibStringLib.h\"
int main() {
${idiom}  std::printf(\"%s|%zu|%s|%zu\\n\", s.c_str(), s.size(), t.c_str(), t.size());
}
" "a good day|10|abcdef|6\n")
