# SPDX-License-Identifier: MIT
# 64-bit Arm (NEON vectors), little-endian, unsigned char.
set(QUIB_CROSS_TRIPLET aarch64-linux-gnu)
set(QUIB_CROSS_PROCESSOR aarch64)
set(QUIB_CROSS_EMULATOR qemu-aarch64;-L;/usr/aarch64-linux-gnu)
set(QUIB_CROSS_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
