// SPDX-License-Identifier: MIT
// Texts and positions past 32 bits: outside the contract, but every function
// still ends, the terminator of a copy lands right after the bytes copied,
// and lengths, positions and counts come back modulo 2^32. Built on 64-bit
// Linux without sanitizers only, where 4 GiB of address space is cheap.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "QuibStringLib.h"
#include "exact_buffer.h"

#if UINTPTR_MAX > 0xFFFFFFFFU && !defined(QUIB_TESTS_ASAN)
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t k4GiB = std::size_t{1} << 32;

// 2^32 bytes of 'a', then `tail` and a terminator, then spare room. The
// 4 GiB are one 2 MiB block of memory mapped 2048 times over, read-only;
// only the part after them is writable.
class HugeText {
 public:
  explicit HugeText(const std::string& tail) {
    base_ = static_cast<char*>(mmap(nullptr, k4GiB + kRoom, PROT_NONE,
                                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    if (base_ == MAP_FAILED) std::abort();
    const int block = memfd_create("quib-huge-text", 0);
    if (block < 0 || ftruncate(block, kBlock) != 0) std::abort();
    void* fill = mmap(nullptr, kBlock, PROT_READ | PROT_WRITE, MAP_SHARED, block, 0);
    if (fill == MAP_FAILED) std::abort();
    std::memset(fill, 'a', kBlock);
    munmap(fill, kBlock);
    for (std::size_t at = 0; at < k4GiB; at += kBlock) {
      if (mmap(base_ + at, kBlock, PROT_READ, MAP_SHARED | MAP_FIXED, block, 0) == MAP_FAILED) {
        std::abort();
      }
    }
    close(block);
    if (mmap(base_ + k4GiB, kRoom, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED,
             -1, 0) == MAP_FAILED) {
      std::abort();
    }
    std::memcpy(base_ + k4GiB, tail.c_str(), tail.size() + 1);
  }
  ~HugeText() { munmap(base_, k4GiB + kRoom); }
  HugeText(const HugeText&) = delete;
  HugeText& operator=(const HugeText&) = delete;

  char* data() { return base_; }
  char* end() { return base_ + k4GiB; }  // where the part after the 4 GiB starts

 private:
  static constexpr std::size_t kBlock = std::size_t{2} << 20;
  static constexpr std::size_t kRoom = 1 << 16;
  char* base_;
};

TEST(HugeText, QueriesEndAndAnswerModulo2To32) {
  HugeText text("aaab");  // 2^32 + 4 bytes; the only 'b' is the last one
  char* a = text.data();
  char bb[] = "bb";
  // Each of these reads all 4 GiB.
  EXPECT_EQ(StringLenght(a), 4U);
  EXPECT_EQ(CharInString(a, 'z'), 0U);
  EXPECT_EQ(IndexCharInString(a, 'z'), 4U);
  EXPECT_EQ(CountCharInString(a, 'a'), 3U);
  EXPECT_EQ(IndexStringBInStringA(a, bb), 2U);  // a miss: (length - 2) modulo 2^32
}

TEST(HugeText, LinkingStringTerminatesRightAfterTheCopy) {
  HugeText text("aa");
  char xyz[] = "xyz";
  LinkingString(text.data(), xyz);
  EXPECT_EQ(std::string(text.end(), 6), std::string("aaxyz\0", 6));
}

// A start position near 2^32: the copy's last bytes and its terminator lie
// past 2^32, and the head of the text is left as it was.
TEST(HugeOffsets, CopyStringTerminatesRightAfterTheCopy) {
  const std::size_t size = k4GiB + 4096;
  auto* base = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  ASSERT_NE(base, MAP_FAILED);
  std::memcpy(base, "hello", 6);
  char copy[] = "XYZ";
  CopyString(base, copy, 0xFFFFFFFEU);
  EXPECT_EQ(std::string(base), "hello");
  EXPECT_EQ(std::string(base + 0xFFFFFFFEU, 4), std::string("XYZ\0", 4));
  munmap(base, size);
}

}  // namespace
#endif
