// SPDX-License-Identifier: MIT
// A unit that calls all fourteen functions and nothing else, for the
// compile-cost benchmark (bench/compile_cost.sh).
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
