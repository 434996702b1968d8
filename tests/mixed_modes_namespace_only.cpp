// SPDX-License-Identifier: MIT
// Built with QUIB_STRING_LIB_NO_GLOBAL_NAMES and linked into one program with
// mixed_modes.cpp, which is not: the functions are then in namespace quib
// alone, and the global names are free for the program's own use.
#include "QuibStringLib.h"

// Each would clash with a global name of the library, were it declared.
const int StringLenght = 1, StringCompare = 1, CutString = 1, CopyString = 1, StringBInStringA = 1,
          IndexStringBInStringA = 1, CountStringBInStringA = 1, RemoveStringBFromStringA = 1,
          RemoveAllStringBFromStringA = 1, CharInString = 1, IndexCharInString = 1,
          CountCharInString = 1, LinkingString = 1, ReverseString = 1;
namespace detail {}
namespace quib_detail {}

int GlobalNamesTaken() {
  return StringLenght + StringCompare + CutString + CopyString + StringBInStringA +
         IndexStringBInStringA + CountStringBInStringA + RemoveStringBFromStringA +
         RemoveAllStringBFromStringA + CharInString + IndexCharInString + CountCharInString +
         LinkingString + ReverseString;
}

using LengthFunction = std::uint32_t (*)(char*);

LengthFunction NamespacedStringLenght() { return &quib::StringLenght; }

std::uint32_t NamespacedCount(char* textA, char* textB) {
  return quib::CountStringBInStringA(textA, textB);
}
