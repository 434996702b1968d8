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

constexpr std::size_t kMaxText = 700;
constexpr std::size_t kRoom = 2 * kMaxText + 8;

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
#endif
