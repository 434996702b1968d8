// SPDX-License-Identifier: MIT
// Translation units built on the run-time path and on the portable path in
// one program: each path keeps definitions of its own (no one-definition
// clash lets the linker pick one for both), and both give the same results.
// A third one, without the global names, shares this one's definitions;
// two more, with the scans capped at 16 and at 32 bytes, have their own
// where that changes the scans; one more, over the compiled engine, has its
// own too.
#include <cstdio>
#include <cstring>

#include "QuibStringLib.h"

// Whether this unit's build and units capped at 16 and at 32 bytes share
// definitions: they do where the cap changes nothing (no wider scans on this
// target).
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
#define QUIB_STRING_LIB_TESTS_SAME_CAP 0
#else
#define QUIB_STRING_LIB_TESTS_SAME_CAP 1
#endif
#if defined(QUIB_STRING_LIB_DETAIL_WIDE64)
#define QUIB_STRING_LIB_TESTS_SAME_CAP32 0
#else
#define QUIB_STRING_LIB_TESTS_SAME_CAP32 1
#endif

using LengthFunction = std::uint32_t (*)(char*);
LengthFunction PortableStringLenght();
std::uint32_t PortableCount(char* textA, char* textB);
void PortableRemoveAll(char* textA, char* textB);
int GlobalNamesTaken();
LengthFunction CappedStringLenght();
std::uint32_t CappedCount(char* textA, char* textB);
LengthFunction Capped32StringLenght();
std::uint32_t Capped32Count(char* textA, char* textB);
LengthFunction SeparateStringLenght();
std::uint32_t SeparateCount(char* textA, char* textB);
void SeparateRemoveAll(char* textA, char* textB);
LengthFunction NamespacedStringLenght();
std::uint32_t NamespacedCount(char* textA, char* textB);

int main() {
  int failures = 0;
  const LengthFunction run_time = &StringLenght;
  if (PortableStringLenght() == run_time) {
    std::puts("both paths resolved to one definition of StringLenght");
    ++failures;
  }
  char text[] = "the cat and the hat and the bat, then the end";
  char pattern[] = "the ";
  if (PortableCount(text, pattern) != CountStringBInStringA(text, pattern)) {
    std::puts("the paths count differently");
    ++failures;
  }
  char first[sizeof text];
  char second[sizeof text];
  std::memcpy(first, text, sizeof text);
  std::memcpy(second, text, sizeof text);
  PortableRemoveAll(first, pattern);
  RemoveAllStringBFromStringA(second, pattern);
  if (std::strcmp(first, second) != 0 || std::strcmp(first, "cat and hat and bat, then end") != 0) {
    std::printf("the paths remove differently: [%s] [%s]\n", first, second);
    ++failures;
  }
  // The scans capped at 16 bytes differ from the wider ones only where the
  // processor has AVX2, and nowhere in their results.
  if (CappedCount(text, pattern) != CountStringBInStringA(text, pattern) ||
      (CappedStringLenght() == run_time) != (QUIB_STRING_LIB_TESTS_SAME_CAP != 0)) {
    std::puts("the translation unit with the scans capped at 16 bytes differs");
    ++failures;
  }
  if (Capped32Count(text, pattern) != CountStringBInStringA(text, pattern) ||
      (Capped32StringLenght() == run_time) != (QUIB_STRING_LIB_TESTS_SAME_CAP32 != 0)) {
    std::puts("the translation unit with the scans capped at 32 bytes differs");
    ++failures;
  }
  // Over the compiled engine: definitions of its own on the run-time path,
  // the same results.
  std::memcpy(first, text, sizeof text);
  SeparateRemoveAll(first, pattern);
  if (SeparateCount(text, pattern) != CountStringBInStringA(text, pattern) ||
      std::strcmp(first, second) != 0 || SeparateStringLenght() == run_time) {
    std::puts("the translation unit over the compiled engine differs");
    ++failures;
  }
  if (GlobalNamesTaken() != 14 || NamespacedStringLenght() != run_time ||
      NamespacedCount(text, pattern) != CountStringBInStringA(text, pattern)) {
    std::puts("the translation unit without global names differs");
    ++failures;
  }
  return failures == 0 ? 0 : 1;
}
