# SPDX-License-Identifier: MIT
# IBM Z at Debian's baseline (no vector facility: no vectors), big-endian.
set(QUIB_CROSS_TRIPLET s390x-linux-gnu)
set(QUIB_CROSS_PROCESSOR s390x)
set(QUIB_CROSS_EMULATOR qemu-s390x;-L;/usr/s390x-linux-gnu)
set(QUIB_CROSS_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
