// SPDX-License-Identifier: MIT
// Warnings a caller must still get after including the header. Each CASE
// is compiled on its own with -O2 -Wall -Werror (see check_diagnostics.cmake):
// CASE 0 must compile, every other CASE must fail with the warning named
// beside it.
#include <cstdint>
#include <cstring>

#include "QuibStringLib.h"

#if CASE == 0
std::uint32_t Fine(char* text) { return CountStringBInStringA(text, "o") + StringLenght("abc"); }
#elif CASE == 1  // stringop-overread (g++): the header leaves the caller's warnings on
bool Overread() {
  char small[4] = "abc";
  return std::memchr(small, 'z', 100) != nullptr;
}
#elif CASE == 2  // nonnull: a null text to read
std::uint32_t NullPattern(char* text) { return CountStringBInStringA(text, nullptr); }
#elif CASE == 3  // nonnull: a null text alone
std::uint32_t NullText() { return StringLenght(nullptr); }
#elif CASE == 4  // nonnull: a null text among writable ones
void NullCopy(char* text) { CopyString(text, nullptr, 0); }
#endif
