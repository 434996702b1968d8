// SPDX-License-Identifier: MIT
// Each CASE passes a read-only text where a function writes one: every one
// must be a compile error (a deleted overload). CASE 0 is the same calls
// with writable buffers, which must compile, so that the check can fail.
#include <string>

#include "QuibStringLib.h"

void Calls() {
  const std::string text = "abc";
  char buffer[8] = "abc";
  char other[8] = "b";
  (void)text;
  (void)buffer;
  (void)other;
#if CASE == 0
  ReverseString(buffer);
  CutString(buffer, 0, 1);
  CopyString(buffer, "x", 0);
  RemoveStringBFromStringA(buffer, "b");
  RemoveAllStringBFromStringA(buffer, other);
  LinkingString(buffer, "d");
#elif CASE == 1
  ReverseString("abc");
#elif CASE == 2
  CutString(text.c_str(), 0, 1);
#elif CASE == 3
  CopyString("abc", other, 0);
#elif CASE == 4
  RemoveStringBFromStringA(text.c_str(), "b");
#elif CASE == 5
  RemoveAllStringBFromStringA("abc", other);
#elif CASE == 6
  LinkingString(text.c_str(), other);
#endif
}
