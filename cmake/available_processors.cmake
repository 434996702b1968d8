# SPDX-License-Identifier: MIT
# quib_available_processors(<var>): the number of processors this process may
# run on: its CPU affinity (as nproc reports it), lowered to a cgroup CPU
# quota if one is set. At least 1.

# Lowers `count` (in the caller) to ceil(quota / period) when both are numbers.
macro(quib_lower_to_quota quota period)
  if("${quota}" MATCHES "^[0-9]+$" AND "${period}" MATCHES "^[1-9][0-9]*$")
    math(EXPR limit "(${quota} + ${period} - 1) / ${period}")
    if(limit LESS count)
      set(count ${limit})
    endif()
  endif()
endmacro()

function(quib_available_processors var)
  cmake_host_system_information(RESULT count QUERY NUMBER_OF_LOGICAL_CORES)
  execute_process(COMMAND nproc OUTPUT_VARIABLE affinity OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status ERROR_QUIET)
  if(status STREQUAL "0" AND affinity MATCHES "^[0-9]+$")
    set(count ${affinity})
  endif()
  # cgroup v2: cpu.max of this process's own cgroup holds "<quota> <period>"
  # or "max <period>"; cgroup v1: cpu.cfs_quota_us and cpu.cfs_period_us.
  set(quota_files)
  if(EXISTS /proc/self/cgroup)
    file(STRINGS /proc/self/cgroup groups REGEX "^0::")
    if(groups MATCHES "^0::(.*)$")
      list(APPEND quota_files /sys/fs/cgroup${CMAKE_MATCH_1}/cpu.max)
    endif()
  endif()
  list(APPEND quota_files /sys/fs/cgroup/cpu.max)
  foreach(file ${quota_files})
    if(EXISTS ${file})
      file(READ ${file} quota)
      if(quota MATCHES "^([0-9]+) ([0-9]+)")
        quib_lower_to_quota(${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      endif()
      break()
    endif()
  endforeach()
  if(EXISTS /sys/fs/cgroup/cpu/cpu.cfs_quota_us AND EXISTS /sys/fs/cgroup/cpu/cpu.cfs_period_us)
    file(READ /sys/fs/cgroup/cpu/cpu.cfs_quota_us quota)
    file(READ /sys/fs/cgroup/cpu/cpu.cfs_period_us period)
    string(STRIP "${quota}" quota)
    string(STRIP "${period}" period)
    quib_lower_to_quota("${quota}" "${period}")
  endif()
  if(count LESS 1)
    set(count 1)
  endif()
  set(${var} ${count} PARENT_SCOPE)
endfunction()
