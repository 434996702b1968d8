// SPDX-License-Identifier: MIT
// Whole pages of memory whose access can be taken away: mmap and mprotect on
// POSIX systems, VirtualAlloc and VirtualProtect on Windows. Every call that
// fails aborts the test program.
#ifndef QUIB_TESTS_PAGES_H
#define QUIB_TESTS_PAGES_H

#include <cstddef>
#include <cstdlib>

#if defined(_WIN32)
#if !defined(WIN32_LEAN_AND_MEAN)
#define WIN32_LEAN_AND_MEAN
#endif
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#include <windows.h>
// Old 16-bit pointer qualifiers, which would turn the tests' own names into
// nothing.
#undef near
#undef far
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pages {

inline std::size_t Size() {
#if defined(_WIN32)
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// `size` bytes (a multiple of Size()), readable and writable.
inline char* Map(std::size_t size) {
#if defined(_WIN32)
  void* base = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (base == nullptr) std::abort();
#else
  void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) std::abort();
#endif
  return static_cast<char*>(base);
}

inline void Unmap(char* base, std::size_t size) {
#if defined(_WIN32)
  (void)size;
  VirtualFree(base, 0, MEM_RELEASE);
#else
  munmap(base, size);
#endif
}

// Makes the pages of [at, at + size) inaccessible, or read-only.
inline void Protect(char* at, std::size_t size, bool readable) {
#if defined(_WIN32)
  DWORD old = 0;
  if (VirtualProtect(at, size, readable ? PAGE_READONLY : PAGE_NOACCESS, &old) == 0) std::abort();
#else
  if (mprotect(at, size, readable ? PROT_READ : PROT_NONE) != 0) std::abort();
#endif
}

}  // namespace pages

#endif  // QUIB_TESTS_PAGES_H
