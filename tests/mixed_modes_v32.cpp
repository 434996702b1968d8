// SPDX-License-Identifier: MIT
// Built with the scans capped at 32 bytes and linked into one program with
// mixed_modes.cpp, which is not: each cap keeps definitions of its own.
#include "QuibStringLib.h"

using LengthFunction = std::uint32_t (*)(char*);

LengthFunction Capped32StringLenght() { return &StringLenght; }

std::uint32_t Capped32Count(char* textA, char* textB) {
  return CountStringBInStringA(textA, textB);
}
