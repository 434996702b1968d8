# SPDX-License-Identifier: MIT
# 32-bit x86 with SSE2 (the 16-byte scans with a 32-bit size_t), run on the x86-64 host through the i686 loader:
# qemu-i386 7.2 does not return from pthread_create.
set(QUIB_CROSS_TRIPLET i686-linux-gnu)
set(QUIB_CROSS_PROCESSOR i686)
set(QUIB_CROSS_EMULATOR /usr/i686-linux-gnu/lib/ld-linux.so.2;--library-path;/usr/i686-linux-gnu/lib)
set(QUIB_CROSS_FLAGS "-march=i686 -msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
