// SPDX-License-Identifier: MIT
// Built with the compiled engine (QUIB_STRING_LIB_SEPARATE; QuibStringLib.cpp
// is linked into the same program) and linked with mixed_modes.cpp, which is
// header-only: this unit's definitions are its own, and call the engine.
#include "QuibStringLib.h"

using LengthFunction = std::uint32_t (*)(char*);

LengthFunction SeparateStringLenght() { return &StringLenght; }

std::uint32_t SeparateCount(char* textA, char* textB) {
  return CountStringBInStringA(textA, textB);
}

void SeparateRemoveAll(char* textA, char* textB) { RemoveAllStringBFromStringA(textA, textB); }
