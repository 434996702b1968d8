# SPDX-License-Identifier: MIT
# 32-bit Arm (ARMv7, no NEON by default: no vectors), 32-bit size_t, unsigned char.
set(QUIB_CROSS_TRIPLET arm-linux-gnueabihf)
set(QUIB_CROSS_PROCESSOR arm)
set(QUIB_CROSS_EMULATOR qemu-arm;-L;/usr/arm-linux-gnueabihf)
set(QUIB_CROSS_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
