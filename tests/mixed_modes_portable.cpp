// SPDX-License-Identifier: MIT
// Built with QUIB_STRING_LIB_PORTABLE and linked into one program with
// mixed_modes.cpp, which is not: the two paths side by side.
#include "QuibStringLib.h"

using LengthFunction = std::uint32_t (*)(char*);

LengthFunction PortableStringLenght() { return &StringLenght; }

std::uint32_t PortableCount(char* textA, char* textB) {
  return CountStringBInStringA(textA, textB);
}

void PortableRemoveAll(char* textA, char* textB) { RemoveAllStringBFromStringA(textA, textB); }
