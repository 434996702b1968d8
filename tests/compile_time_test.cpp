// The functions evaluate in constant expressions: these results are checked
// by the compiler, so this file only has to build.
#include <cstdint>

#include "QuibStringLib.h"

namespace {

constexpr std::uint32_t LengthOf() {
  char text[] = "hello world";
  return StringLenght(text);
}

constexpr bool Compares() {
  char a[] = "abc";
  char b[] = "abc";
  char c[] = "ab";
  return StringCompare(a, b) == 1 && StringCompare(a, c) == 0;
}

constexpr bool CutsAndCopies() {
  char text[16] = "abcdef";
  CutString(text, 2, 3);
  char tail[] = "XY";
  CopyString(text, tail, 3);
  char expected[] = "cdeXY";
  return StringCompare(text, expected) == 1;
}

constexpr std::uint32_t Index(const char (&a)[12], const char (&b)[6]) {
  char textA[12] = {};
  char textB[6] = {};
  for (int i = 0; i < 12; ++i) textA[i] = a[i];
  for (int i = 0; i < 6; ++i) textB[i] = b[i];
  return IndexStringBInStringA(textA, textB);
}

constexpr std::uint32_t CountOverlapping() {
  char a[] = "aaaa";
  char b[] = "aa";
  return CountStringBInStringA(a, b);
}

constexpr bool RemovesAll() {
  char a[] = "abcbe";
  char b[] = "b";
  RemoveAllStringBFromStringA(a, b);
  char expected[] = "ace";
  return StringCompare(a, expected) == 1;
}

constexpr bool QueriesCharacters() {
  char text[] = "banana";
  return CharInString(text, 'n') == 1 && CharInString(text, 'z') == 0 &&
         IndexCharInString(text, 'n') == 2 && IndexCharInString(text, 'z') == 6 &&
         CountCharInString(text, 'a') == 3 && CountCharInString(text, '\0') == 0;
}

constexpr bool JoinsAndReverses() {
  char text[8] = "ab";
  char tail[] = "cde";
  LinkingString(text, tail);
  ReverseString(text);
  char expected[] = "edcba";
  return StringCompare(text, expected) == 1;
}

static_assert(LengthOf() == 11, "StringLenght");
static_assert(Compares(), "StringCompare");
static_assert(CutsAndCopies(), "CutString and CopyString");
static_assert(Index("hello world", "world") == 6, "IndexStringBInStringA");
static_assert(Index("hello world", "xyzzy") == 6, "absent: lenA - lenB");
static_assert(CountOverlapping() == 3, "CountStringBInStringA");
static_assert(RemovesAll(), "RemoveAllStringBFromStringA");
static_assert(QueriesCharacters(), "character queries");
static_assert(JoinsAndReverses(), "LinkingString and ReverseString");

}  // namespace
