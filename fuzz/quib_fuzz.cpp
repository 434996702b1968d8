// SPDX-License-Identifier: MIT
// libFuzzer target: runs all fourteen functions on texts taken from the input,
// in heap buffers of exactly the bytes each call may touch, and compares
// every result and every resulting buffer with the tests' reference model.
// Built on each path: the run-time path, QUIB_STRING_LIB_NO_VECTORS and
// QUIB_STRING_LIB_PORTABLE.
//
// Input layout: byte 0 is the character `c`; bytes 1-4 and 5-8 are `start`
// and `size` (little-endian); the rest is textA, a zero byte, then textB
// (ending at the next zero byte or the end of the input).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "all_functions.h"
#include "exact_buffer.h"

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  all_functions::Inputs in;
  in.c = static_cast<char>(data[0]);
  in.start = Le32(data + 1);
  in.size = Le32(data + 5);
  const std::string rest(reinterpret_cast<const char*>(data + 9), size - 9);
  const std::size_t split = rest.find('\0');
  in.a = rest.substr(0, split);
  if (split != std::string::npos) {
    const std::string tail = rest.substr(split + 1);
    in.b = tail.substr(0, tail.find('\0'));
  }
  const std::string failure =
      all_functions::Check(in, [](const std::string& bytes) { return ExactBuffer(bytes); });
  if (!failure.empty()) {
    std::fputs(failure.c_str(), stderr);
    std::abort();
  }
  return 0;
}
