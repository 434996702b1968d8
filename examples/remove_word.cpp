// SPDX-License-Identifier: MIT
// Copies standard input to standard output with every occurrence of a word
// (the first argument, "very" by default) taken out of each line.
//
//   $ printf 'a very very good day\n' | remove_word very
//   a   good day
#include <iostream>
#include <string>

#include "QuibStringLib.h"

int main(int argc, char** argv) {
  const char* word = argc > 1 ? argv[1] : "very";
  std::string line;
  while (std::getline(std::cin, line)) {
    // The change is made in place; the string learns its new length after.
    RemoveAllStringBFromStringA(line.data(), word);
    line.resize(StringLenght(line.c_str()));
    std::cout << line << '\n';
  }
  return 0;
}
