// SPDX-License-Identifier: MIT
// The same jobs as tests/uses_every_function.cpp written with the C and C++ standard
// libraries, for the compile-cost benchmark (bench/compile_cost.sh).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

std::uint32_t UseEveryJob(char* a, char* b, char* room, char c, std::uint32_t n);

std::uint32_t UseEveryJob(char* a, char* b, char* room, char c, std::uint32_t n) {
  std::uint32_t sum =
      static_cast<std::uint32_t>(std::strlen(a)) + (std::strcmp(a, b) == 0 ? 1U : 0U);
  std::memmove(a, a + n, std::strlen(a + n) + 1);  // cut
  std::strcpy(room + n, a);                        // copy
  const std::string_view va(a);
  const std::string_view vb(b);
  sum += va.find(vb) != std::string_view::npos ? 1U : 0U;
  sum += static_cast<std::uint32_t>(va.find(vb));
  for (std::size_t at = va.find(vb); at != std::string_view::npos; at = va.find(vb, at + 1)) {
    ++sum;  // count
  }
  if (char* p = std::strstr(a, b)) {  // remove the first
    std::memmove(p, p + vb.size(), std::strlen(p + vb.size()) + 1);
  }
  for (char* p = std::strstr(a, b); p != nullptr; p = std::strstr(p, b)) {  // remove all
    std::memmove(p, p + vb.size(), std::strlen(p + vb.size()) + 1);
  }
  sum += std::strchr(a, c) != nullptr ? 1U : 0U;
  const char* at = std::strchr(a, c);
  sum += static_cast<std::uint32_t>(at != nullptr ? at - a : std::strlen(a));
  sum += static_cast<std::uint32_t>(std::count(a, a + std::strlen(a), c));
  std::strcat(room, b);
  std::reverse(room, room + std::strlen(room));
  return sum;
}
