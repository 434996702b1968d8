# SPDX-License-Identifier: MIT
# 64-bit RISC-V (no vectors).
set(QUIB_CROSS_TRIPLET riscv64-linux-gnu)
set(QUIB_CROSS_PROCESSOR riscv64)
set(QUIB_CROSS_EMULATOR qemu-riscv64;-L;/usr/riscv64-linux-gnu)
set(QUIB_CROSS_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
