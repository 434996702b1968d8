// SPDX-License-Identifier: MIT
// The header-only build's search, count and removal of all, out of line,
// for engine_bench.cpp.
#include <cstdint>

#include "QuibStringLib.h"

namespace header_only {
std::uint32_t Index(const char* text, const char* pattern) {
  return IndexStringBInStringA(text, pattern);
}
std::uint32_t Count(const char* text, const char* pattern) {
  return CountStringBInStringA(text, pattern);
}
void RemoveAll(char* text, const char* pattern) { RemoveAllStringBFromStringA(text, pattern); }
}  // namespace header_only
