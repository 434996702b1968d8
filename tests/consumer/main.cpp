// SPDX-License-Identifier: MIT
// A program outside the library's tree, built against it in each of the ways
// a user may consume it.
#include <QuibStringLib.h>

#include <cstdio>

int main() {
  char text[32] = "hello world";
  char o[] = "o";
  char tail[] = "!";
  RemoveAllStringBFromStringA(text, o);
  LinkingString(text, tail);
  std::printf("%u %s\n", static_cast<unsigned>(StringLenght(text)), text);
  return 0;
}
