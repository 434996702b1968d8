// SPDX-License-Identifier: MIT
// Heap buffers of exactly the bytes a test needs.
//
// Under AddressSanitizer, or when QUIB_EXACT_BUFFERS is set in the
// environment (as it is for the valgrind run), the allocation is exactly the
// buffer, so the tool reports any read or write past it. Otherwise 64 guard
// bytes come before the buffer and 64 after it, and the destructor aborts
// the process if a call wrote over them. The guards repeat a fill that a
// read past the text would notice: by default the text itself, or the bytes
// a test searches for. So in a plain build a function that reads past a
// terminator, or before a text's start, counts or finds more than there is.
#ifndef QUIB_TESTS_EXACT_BUFFER_H
#define QUIB_TESTS_EXACT_BUFFER_H

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define QUIB_TESTS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIB_TESTS_ASAN 1
#endif
#endif

class ExactBuffer {
 public:
  // A buffer holding exactly `bytes` (which should contain a terminator),
  // with guards that repeat `fill` (by default the bytes before the first
  // zero byte; 0xA5 when there are none).
  explicit ExactBuffer(const std::string& bytes, const std::string& fill = std::string())
      : size_(bytes.size()),
        guard_(GuardSize()),
        storage_(new char[guard_ + size_ + guard_]),
        data_(storage_.get() + guard_) {
    std::string pattern = fill.empty() ? std::string(bytes.c_str()) : fill;
    if (pattern.empty()) pattern = "\xA5";
    for (std::size_t i = 0; i < guard_; ++i) {
      guard_bytes_ += pattern[i % pattern.size()];
    }
    std::memcpy(storage_.get(), guard_bytes_.data(), guard_);
    std::memcpy(data_, bytes.data(), size_);
    std::memcpy(data_ + size_, guard_bytes_.data(), guard_);
  }

  ExactBuffer(ExactBuffer&&) = default;

  ~ExactBuffer() {
    if (storage_ && !GuardIntact()) {
      std::fprintf(stderr, "ExactBuffer: a call wrote outside a %zu-byte buffer\n", size_);
      std::abort();
    }
  }

  // A buffer of exactly text.size() + 1 bytes holding `text`, its guards
  // repeating `fill` (by default the text).
  static ExactBuffer Text(const std::string& text, const std::string& fill = std::string()) {
    return ExactBuffer(text + std::string(1, '\0'), fill);
  }

  char* data() { return data_; }
  std::size_t size() const { return size_; }

  // Every byte of the buffer, terminators included.
  std::string bytes() const { return std::string(data_, size_); }
  // The text: the bytes before the first zero byte.
  std::string text() const { return std::string(data_, std::strlen(data_)); }

  bool GuardIntact() const {
    return std::memcmp(storage_.get(), guard_bytes_.data(), guard_) == 0 &&
           std::memcmp(data_ + size_, guard_bytes_.data(), guard_) == 0;
  }

 private:
  static std::size_t GuardSize() {
#if defined(QUIB_TESTS_ASAN)
    return 0;
#else
    static const bool exact = std::getenv("QUIB_EXACT_BUFFERS") != nullptr;
    return exact ? 0 : 64;
#endif
  }

  std::size_t size_;
  std::size_t guard_;
  std::string guard_bytes_;
  std::unique_ptr<char[]> storage_;
  char* data_;
};

#endif  // QUIB_TESTS_EXACT_BUFFER_H
