// SPDX-License-Identifier: MIT
// The inputs and results of the path differential driver: one call of every
// function (path_apply.inc) on one set of inputs, every result and buffer
// recorded. C headers only: the driver also builds where no C++ library
// runtime exists (over musl).
#ifndef QUIB_TESTS_PATH_INPUTS_H
#define QUIB_TESTS_PATH_INPUTS_H
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr std::size_t kMaxText = 2400;
constexpr std::size_t kRoom = 2 * kMaxText + 72;

struct PathInputs {
  char a[kMaxText + 1];  // zero-terminated texts
  char b[kMaxText + 1];
  char c;
  std::uint32_t start, size;
};

struct PathResults {
  std::uint32_t numbers[12];
  char buffers[7][kRoom];
};

// The leading bytes of each buffer that a case fills and compares: room for
// both texts (LinkingString) and 72 bytes of filler past them, where a
// write past the text shows.
inline std::size_t UsedRoom(const PathInputs& in) {
  return std::strlen(in.a) + std::strlen(in.b) + 72;
}
#endif
