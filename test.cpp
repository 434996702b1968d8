// SPDX-License-Identifier: MIT
// Demonstration: removes every "b" from "abcbe" and prints the remaining
// length, the remaining text and the number 1, one per line.
#include <cstdio>
#include <cstring>

#include "QuibStringLib.h"

int main() {
  char str1[100];
  char str2[100];
  std::memset(str1, 0, sizeof str1);
  std::memset(str2, 0, sizeof str2);
  std::memcpy(str1, "abcbe", 5);
  str2[0] = 'b';

  RemoveAllStringBFromStringA(str1, str2);

  std::printf("%u\n", static_cast<unsigned>(StringLenght(str1)));
  std::puts(str1);
  std::printf("%d\n", 1);
  return 0;
}
