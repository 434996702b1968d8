# SPDX-License-Identifier: MIT
# quib_run(<command> <args>...): runs the command and stops the script with
# its output when it fails; otherwise leaves what it printed in `out`.
function(quib_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status STREQUAL "0")
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${status}): ${command}\n${output}")
  endif()
  set(out "${output}" PARENT_SCOPE)
endfunction()
