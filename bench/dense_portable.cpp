// SPDX-License-Identifier: MIT
// The portable path of the counting and removing functions, built in a
// translation unit of its own (QUIB_STRING_LIB_PORTABLE) for
// dense_bench.cpp to measure beside the run-time path of the same build.
#include <cstdint>

#include "QuibStringLib.h"

std::uint32_t PortableCount(char* text, char* pattern) {
  return CountStringBInStringA(text, pattern);
}

void PortableRemoveAll(char* text, char* pattern) { RemoveAllStringBFromStringA(text, pattern); }
