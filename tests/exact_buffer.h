// Heap buffers of exactly the bytes a test needs, so that AddressSanitizer
// reports any read or write past them.
#ifndef QUIB_TESTS_EXACT_BUFFER_H
#define QUIB_TESTS_EXACT_BUFFER_H

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

class ExactBuffer {
 public:
  // A buffer holding exactly `bytes` (which should contain a terminator).
  explicit ExactBuffer(const std::string& bytes)
      : size_(bytes.size()), data_(new char[bytes.size()]) {
    std::memcpy(data_.get(), bytes.data(), size_);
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

 private:
  std::size_t size_;
  std::unique_ptr<char[]> data_;
};

#endif  // QUIB_TESTS_EXACT_BUFFER_H
