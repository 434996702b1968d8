// SPDX-License-Identifier: MIT
// Heap buffers of exactly the bytes a test needs.
//
// Under AddressSanitizer, or when QUIB_EXACT_BUFFERS is set in the
// environment (as it is for the valgrind run), the allocation is exactly the
// buffer, so the tool reports any read or write past it. Otherwise sixteen
// guard bytes follow the buffer, and the destructor aborts the process if a
// call wrote over them.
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
  // A buffer holding exactly `bytes` (which should contain a terminator).
  explicit ExactBuffer(const std::string& bytes)
      : size_(bytes.size()), guard_(GuardSize()), data_(new char[size_ + guard_]) {
    std::memcpy(data_.get(), bytes.data(), size_);
    std::memset(data_.get() + size_, kGuardByte, guard_);
  }

  ExactBuffer(ExactBuffer&&) = default;

  ~ExactBuffer() {
    if (data_ && !GuardIntact()) {
      std::fprintf(stderr, "ExactBuffer: a call wrote past the end of a %zu-byte buffer\n", size_);
      std::abort();
    }
  }

  // A buffer of exactly text.size() + 1 bytes holding `text`.
  static ExactBuffer Text(const std::string& text) {
    return ExactBuffer(text + std::string(1, '\0'));
  }

  char* data() { return data_.get(); }
  std::size_t size() const { return size_; }

  // Every byte of the buffer, terminators included.
  std::string bytes() const { return std::string(data_.get(), size_); }
  // The text: the bytes before the first zero byte.
  std::string text() const { return std::string(data_.get(), std::strlen(data_.get())); }

  bool GuardIntact() const {
    for (std::size_t i = 0; i < guard_; ++i) {
      if (data_[size_ + i] != kGuardByte) return false;
    }
    return true;
  }

 private:
  static constexpr char kGuardByte = '\xA5';

  static std::size_t GuardSize() {
#if defined(QUIB_TESTS_ASAN)
    return 0;
#else
    static const bool exact = std::getenv("QUIB_EXACT_BUFFERS") != nullptr;
    return exact ? 0 : 16;
#endif
  }

  std::size_t size_;
  std::size_t guard_;
  std::unique_ptr<char[]> data_;
};

#endif  // QUIB_TESTS_EXACT_BUFFER_H
