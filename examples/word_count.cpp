// SPDX-License-Identifier: MIT
// Counts the lines, words and characters (bytes, newlines left out) of
// standard input; words are runs of bytes other than spaces.
//
//   $ printf 'hello  world\nbye\n' | word_count
//   lines 2, words 3, characters 15
#include <cstdint>
#include <iostream>
#include <string>

#include "QuibStringLib.h"

int main() {
  std::uint64_t lines = 0, words = 0, characters = 0;
  std::string line;
  while (std::getline(std::cin, line)) {
    ++lines;
    characters += StringLenght(line.c_str());
    // Step from space to space; IndexCharInString gives the length when
    // there is no space left.
    for (const char* rest = line.c_str(); *rest != '\0';) {
      const std::uint32_t word = IndexCharInString(rest, ' ');
      words += word != 0 ? 1 : 0;
      rest += word;
      if (*rest == ' ') ++rest;
    }
  }
  std::cout << "lines " << lines << ", words " << words << ", characters " << characters << '\n';
  return 0;
}
