# SPDX-License-Identifier: MIT
# 32-bit PowerPC without AltiVec (no vectors), big-endian.
set(QUIB_CROSS_TRIPLET powerpc-linux-gnu)
set(QUIB_CROSS_PROCESSOR powerpc)
set(QUIB_CROSS_EMULATOR qemu-ppc;-L;/usr/powerpc-linux-gnu)
set(QUIB_CROSS_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
