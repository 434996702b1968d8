// SPDX-License-Identifier: MIT
// The functions work in constant expressions: here they check a table of
// commands while the program compiles, and build a text the program only
// prints.
#include <cstdint>
#include <cstdio>

#include "QuibStringLib.h"

struct Command {
  const char* name;
  const char* help;
};

constexpr Command kCommands[] = {
    {"add", "add a file"},
    {"remove", "remove a file"},
    {"status", "show what changed"},
};

// No two command names are the same, and no help text is empty.
constexpr bool TableIsSound() {
  for (const Command& a : kCommands) {
    if (StringLenght(a.help) == 0) return false;
    for (const Command& b : kCommands) {
      if (&a != &b && StringCompare(a.name, b.name) == 1) return false;
    }
  }
  return true;
}
static_assert(TableIsSound(), "the command table has a duplicate or an empty help text");
static_assert(CountStringBInStringA("remove a file", "file") == 1, "searching a literal");

// "status" reversed and with its 't's taken out, made by the compiler.
struct Banner {
  char text[16] = "status";
};
constexpr Banner MakeBanner() {
  Banner banner;
  ReverseString(banner.text);
  RemoveAllStringBFromStringA(banner.text, "t");
  return banner;
}
constexpr Banner kBanner = MakeBanner();

int main() {
  std::printf("%u commands, banner \"%s\"\n",
              static_cast<unsigned>(sizeof kCommands / sizeof kCommands[0]), kBanner.text);
  return 0;
}
