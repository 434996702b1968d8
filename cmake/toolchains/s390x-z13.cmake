# SPDX-License-Identifier: MIT
# IBM Z with the vector facility (z13): the vector scans on a big-endian processor.
set(QUIB_CROSS_TRIPLET s390x-linux-gnu)
set(QUIB_CROSS_PROCESSOR s390x)
set(QUIB_CROSS_EMULATOR qemu-s390x;-L;/usr/s390x-linux-gnu;-cpu;max)
set(QUIB_CROSS_FLAGS "-march=z13")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
