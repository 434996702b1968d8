// SPDX-License-Identifier: MIT
// The functions evaluate in constant expressions, where they run their
// portable loops: these results are checked by the compiler, so this file
// only has to build. The inputs reach every loop of that path: long
// periodic and non-periodic patterns for the matcher, occurrences that form
// across a removal, a reversal longer than any block.
#include <cstddef>
#include <cstdint>

#include "QuibStringLib.h"

namespace {

// A text of N - 1 bytes from a literal, in a buffer of N + extra bytes.
template <std::size_t N, std::size_t Extra = 0>
struct Text {
  char bytes[N + Extra] = {};
  constexpr explicit Text(const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = literal[i];
  }
  constexpr char* data() { return bytes; }
};

template <std::size_t N>
constexpr Text<N> Of(const char (&literal)[N]) {
  return Text<N>(literal);
}

template <std::size_t N>
constexpr bool Same(char* text, const char (&expected)[N]) {
  Text<N> e(expected);
  return StringCompare(text, e.data()) == 1;
}

// n copies of `unit` followed by `tail`, as a text.
struct Repeated {
  char bytes[600] = {};
  constexpr Repeated(const char* unit, int n, const char* tail) {
    int at = 0;
    for (int i = 0; i < n; ++i) {
      for (const char* p = unit; *p != '\0'; ++p) bytes[at++] = *p;
    }
    for (const char* p = tail; *p != '\0'; ++p) bytes[at++] = *p;
  }
  constexpr char* data() { return bytes; }
};

constexpr bool Primitives() {
  auto hello = Of("hello world");
  auto same = Of("hello world");
  auto shorter = Of("hello worl");
  Text<7, 10> text(Of("abcdef").bytes);
  auto tail = Of("XY");
  bool ok = StringLenght(hello.data()) == 11 && StringCompare(hello.data(), same.data()) == 1 &&
            StringCompare(hello.data(), shorter.data()) == 0 &&
            StringCompare(shorter.data(), hello.data()) == 0;
  CutString(text.data(), 2, 3);
  ok = ok && Same(text.data(), "cde");
  CutString(text.data(), 9, 1);  // start past the terminator
  ok = ok && Same(text.data(), "");
  CopyString(text.data(), tail.data(), 0);
  CopyString(text.data(), tail.data(), 2);
  return ok && Same(text.data(), "XYXY");
}

constexpr bool Searches() {
  auto a = Of("hello world");
  auto world = Of("world");
  auto absent = Of("xyzzy");
  auto longer = Of("hello world!");
  auto o = Of("o");
  auto empty = Of("");
  // A periodic pattern of 48 bytes and a non-periodic one of 200, in texts
  // made of near misses.
  Repeated periodic_text("abc", 150, "");
  Repeated periodic("abc", 16, "");
  Repeated near("ab", 101, "");
  Repeated non_periodic("ab", 99, "ba");
  return StringBInStringA(a.data(), world.data()) == 1 &&
         StringBInStringA(a.data(), absent.data()) == 0 &&
         IndexStringBInStringA(a.data(), world.data()) == 6 &&
         IndexStringBInStringA(a.data(), absent.data()) == 6 &&
         IndexStringBInStringA(a.data(), longer.data()) == 0xFFFFFFFFU &&
         IndexStringBInStringA(a.data(), o.data()) == 4 &&
         CountStringBInStringA(a.data(), o.data()) == 2 &&
         CountStringBInStringA(a.data(), empty.data()) == 12 &&
         CountStringBInStringA(periodic_text.data(), periodic.data()) == 135 &&
         IndexStringBInStringA(near.data(), non_periodic.data()) == 2 &&
         CountStringBInStringA(near.data(), non_periodic.data()) == 0;
}

constexpr bool Removals() {
  auto abcbe = Of("abcbe");
  auto b = Of("b");
  auto first = Of("abcbe");
  auto aabbab = Of("aabbab");  // the second removal is an occurrence that forms
  auto aabb = Of("aabb");      // it forms, but only one was counted
  auto aaa = Of("aaa");        // overlapping: the second counted removal finds none
  auto ab = Of("ab");
  auto aa = Of("aa");
  Repeated nested("a", 40, "");  // a^40 b^40: the one removal forms another
  for (int i = 40; i < 80; ++i) nested.bytes[i] = 'b';
  RemoveStringBFromStringA(first.data(), b.data());
  RemoveAllStringBFromStringA(abcbe.data(), b.data());
  RemoveAllStringBFromStringA(aabbab.data(), ab.data());
  RemoveAllStringBFromStringA(aabb.data(), ab.data());
  RemoveAllStringBFromStringA(aaa.data(), aa.data());
  RemoveAllStringBFromStringA(nested.data(), ab.data());
  return Same(first.data(), "acbe") && Same(abcbe.data(), "ace") && Same(aabbab.data(), "ab") &&
         Same(aabb.data(), "ab") && Same(aaa.data(), "a") && StringLenght(nested.data()) == 78;
}

constexpr bool Characters() {
  auto text = Of("banana");
  return CharInString(text.data(), 'n') == 1 && CharInString(text.data(), 'z') == 0 &&
         CharInString(text.data(), '\0') == 1 && IndexCharInString(text.data(), 'n') == 2 &&
         IndexCharInString(text.data(), 'z') == 6 && CountCharInString(text.data(), 'a') == 3 &&
         CountCharInString(text.data(), '\0') == 0;
}

constexpr bool JoiningAndReversing() {
  Text<3, 40> text(Of("ab").bytes);
  auto tail = Of("cdefghijklmnopqrstuvwxyz0123456789");
  LinkingString(text.data(), tail.data());
  ReverseString(text.data());
  return Same(text.data(), "9876543210zyxwvutsrqponmlkjihgfedcba");
}

static_assert(Primitives(), "StringLenght, StringCompare, CutString, CopyString");
static_assert(Searches(), "StringBInStringA, IndexStringBInStringA, CountStringBInStringA");
static_assert(Removals(), "RemoveStringBFromStringA, RemoveAllStringBFromStringA");
static_assert(Characters(), "CharInString, IndexCharInString, CountCharInString");
static_assert(JoiningAndReversing(), "LinkingString, ReverseString");

}  // namespace
