// SPDX-License-Identifier: MIT
// Every function on a 64 MiB text, run on a thread whose stack is 64 KiB, or
// the smallest the target allows where that is more (128 KiB on some): the
// library's stack use is fixed, so none of these may overflow it.
#include <gtest/gtest.h>
#include <limits.h>
#include <pthread.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "QuibStringLib.h"

namespace {

constexpr std::uint32_t kTextSize = 64U << 20;
// 64 KiB, or the target's minimum thread stack where that is larger.
std::size_t SmallStack() {
  std::size_t stack = 64U << 10;
#if defined(_SC_THREAD_STACK_MIN)
  const long minimum = sysconf(_SC_THREAD_STACK_MIN);
  if (minimum > 0) stack = std::max(stack, static_cast<std::size_t>(minimum));
#endif
#if defined(PTHREAD_STACK_MIN)
  stack = std::max(stack, static_cast<std::size_t>(PTHREAD_STACK_MIN));
#endif
  return (stack + 4095) / 4096 * 4096;
}

struct Work {
  std::unique_ptr<char[]> text, other, room;
  std::uint32_t length = 0, equal = 0, occurs = 0, index = 0, count = 0, char_in = 0,
                char_index = 0, char_count = 0, after_remove = 0, after_remove_all = 0,
                after_spaces = 0, after_cut = 0, after_copy = 0, after_link = 0;
  bool reversed = false;
};

std::unique_ptr<char[]> Filled(std::uint32_t size, char fill) {
  std::unique_ptr<char[]> buffer(new char[size + 1]);
  std::memset(buffer.get(), fill, size);
  buffer[size] = '\0';
  return buffer;
}

void* RunAll(void* arg) {
  Work& w = *static_cast<Work*>(arg);
  char needle[] = "aaaaaaaaaaaaaaab";  // almost matches everywhere in a run of 'a'
  char space[] = " ";
  char tail[] = "xyz";
  w.length = StringLenght(w.text.get());
  w.equal = StringCompare(w.text.get(), w.other.get());
  w.occurs = StringBInStringA(w.text.get(), needle);
  w.index = IndexStringBInStringA(w.text.get(), needle);
  w.count = CountStringBInStringA(w.text.get(), needle);
  w.char_in = CharInString(w.text.get(), 'b');
  w.char_index = IndexCharInString(w.text.get(), 'b');
  w.char_count = CountCharInString(w.text.get(), 'b');

  CopyString(w.room.get(), w.text.get(), 0);
  w.after_copy = StringLenght(w.room.get());
  LinkingString(w.room.get(), tail);
  w.after_link = StringLenght(w.room.get());
  ReverseString(w.room.get());
  w.reversed = std::memcmp(w.room.get(), "zyxbaaa", 7) == 0;

  RemoveStringBFromStringA(w.text.get(), needle);
  w.after_remove = StringLenght(w.text.get());
  // Put the needle back at the end (over the old terminator) and once more
  // in the middle.
  std::memcpy(w.text.get() + kTextSize - 16, needle, 16);
  std::memcpy(w.text.get() + kTextSize / 2, needle, 16);
  RemoveAllStringBFromStringA(w.text.get(), needle);
  w.after_remove_all = StringLenght(w.text.get());
  for (std::uint32_t i = 0; i < kTextSize; i += 2) w.other[i] = ' ';
  RemoveAllStringBFromStringA(w.other.get(), space);
  w.after_spaces = StringLenght(w.other.get());
  CutString(w.other.get(), 1, kTextSize);
  w.after_cut = StringLenght(w.other.get());
  return nullptr;
}

TEST(SmallStack, EveryFunctionOn64MiBWithinASmallStack) {
  const std::size_t stack = SmallStack();
  ASSERT_LE(stack, 256U << 10) << "a small stack is no proof";
  Work w;
  w.text = Filled(kTextSize, 'a');
  w.other = Filled(kTextSize, 'a');
  w.room = Filled(kTextSize + 3, '\0');
  // The needle occurs once, at the very end.
  std::memcpy(w.text.get() + kTextSize - 16, "aaaaaaaaaaaaaaab", 16);

  pthread_attr_t attributes;
  ASSERT_EQ(pthread_attr_init(&attributes), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attributes, stack), 0);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, RunAll, &w), 0);
  ASSERT_EQ(pthread_join(thread, nullptr), 0);
  pthread_attr_destroy(&attributes);

  EXPECT_EQ(w.length, kTextSize);
  EXPECT_EQ(w.equal, 0U);  // the last 16 bytes differ
  EXPECT_EQ(w.occurs, 1U);
  EXPECT_EQ(w.index, kTextSize - 16);
  EXPECT_EQ(w.count, 1U);
  EXPECT_EQ(w.char_in, 1U);
  EXPECT_EQ(w.char_index, kTextSize - 1);
  EXPECT_EQ(w.char_count, 1U);
  EXPECT_EQ(w.after_copy, kTextSize);
  EXPECT_EQ(w.after_link, kTextSize + 3);
  EXPECT_TRUE(w.reversed);
  EXPECT_EQ(w.after_remove, kTextSize - 16);
  EXPECT_EQ(w.after_remove_all, kTextSize - 32);
  EXPECT_EQ(w.after_spaces, kTextSize / 2);
  EXPECT_EQ(w.after_cut, kTextSize / 2 - 1);
}

}  // namespace
