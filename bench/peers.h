// SPDX-License-Identifier: MIT
// The C library's way of doing the whole job of the counting and removing
// functions, for the benchmarks to measure beside them.
#ifndef QUIB_BENCH_PEERS_H
#define QUIB_BENCH_PEERS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

inline std::uint32_t StrstrCount(const char* text, const char* pattern) {
  std::uint32_t count = 0;
  for (const char* at = std::strstr(text, pattern); at != nullptr;
       at = std::strstr(at + 1, pattern)) {
    ++count;
  }
  return count;
}

// Every occurrence removed with strstr, compacting as it goes. (No count is
// taken first and none of the occurrences that form across a removal is
// looked for, so it is only the same job where none form, as in English.)
inline void StrstrRemoveAll(char* text, const char* pattern) {
  const std::size_t length = std::strlen(pattern);
  char* found = std::strstr(text, pattern);
  if (found == nullptr) return;
  char* kept = found;
  const char* read = found + length;
  while ((found = std::strstr(const_cast<char*>(read), pattern)) != nullptr) {
    std::memmove(kept, read, static_cast<std::size_t>(found - read));
    kept += found - read;
    read = found + length;
  }
  std::memmove(kept, read, std::strlen(read) + 1);
}

#endif  // QUIB_BENCH_PEERS_H
