// SPDX-License-Identifier: MIT
// The search, count and removal of all, out of line, for engine_bench.cpp:
// compiled twice, once header-only (QUIB_ENGINE_UNIT header_only) and once
// over the compiled engine (QUIB_ENGINE_UNIT separate, with
// QUIB_STRING_LIB_SEPARATE from the QuibStringLibCompiled target).
#include <cstdint>

#include "QuibStringLib.h"

namespace QUIB_ENGINE_UNIT {
std::uint32_t Index(const char* text, const char* pattern) {
  return IndexStringBInStringA(text, pattern);
}
std::uint32_t Count(const char* text, const char* pattern) {
  return CountStringBInStringA(text, pattern);
}
void RemoveAll(char* text, const char* pattern) { RemoveAllStringBFromStringA(text, pattern); }
}  // namespace QUIB_ENGINE_UNIT
