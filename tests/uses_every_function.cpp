// SPDX-License-Identifier: MIT
// Calls all fourteen functions, for the check that an object file using the
// library needs no outside symbol beyond the memory routines a compiler may
// emit for loops: no allocation, no I/O, no library call.
#include "QuibStringLib.h"

std::uint32_t UseEveryFunction(char* a, char* b, char* room, char c, std::uint32_t n);

std::uint32_t UseEveryFunction(char* a, char* b, char* room, char c, std::uint32_t n) {
  std::uint32_t sum = StringLenght(a) + StringCompare(a, b);
  CutString(a, n, n);
  CopyString(room, a, n);
  sum += StringBInStringA(a, b) + IndexStringBInStringA(a, b) + CountStringBInStringA(a, b);
  RemoveStringBFromStringA(a, b);
  RemoveAllStringBFromStringA(a, b);
  sum += CharInString(a, c) + IndexCharInString(a, c) + CountCharInString(a, c);
  LinkingString(room, b);
  ReverseString(room);
  return sum;
}
