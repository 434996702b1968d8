# SPDX-License-Identifier: MIT
# 64-bit PowerPC (POWER8, VSX vectors), little-endian.
set(QUIB_CROSS_TRIPLET powerpc64le-linux-gnu)
set(QUIB_CROSS_PROCESSOR ppc64le)
set(QUIB_CROSS_EMULATOR qemu-ppc64le;-L;/usr/powerpc64le-linux-gnu)
set(QUIB_CROSS_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
