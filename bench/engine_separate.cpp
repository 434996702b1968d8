// SPDX-License-Identifier: MIT
// The same functions in a unit over the compiled engine
// (QUIB_STRING_LIB_SEPARATE, from the QuibStringLibCompiled target), out of
// line, for engine_bench.cpp.
#include <cstdint>

#include "QuibStringLib.h"

namespace separate {
std::uint32_t Index(const char* text, const char* pattern) {
  return IndexStringBInStringA(text, pattern);
}
std::uint32_t Count(const char* text, const char* pattern) {
  return CountStringBInStringA(text, pattern);
}
void RemoveAll(char* text, const char* pattern) { RemoveAllStringBFromStringA(text, pattern); }
}  // namespace separate
