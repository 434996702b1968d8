// SPDX-License-Identifier: MIT
// A buffer whose last byte lies right before an inaccessible page, so that
// any read or write past the buffer faults at once, and which can be made
// read-only, so that any write to it faults.
#ifndef QUIB_TESTS_GUARDED_BUFFER_H
#define QUIB_TESTS_GUARDED_BUFFER_H

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "pages.h"

class GuardedBuffer {
 public:
  explicit GuardedBuffer(const std::string& bytes, bool read_only = false) : size_(bytes.size()) {
    const std::size_t page = pages::Size();
    const std::size_t room = (size_ + page - 1) / page * page;
    mapped_ = room + page;
    base_ = pages::Map(mapped_);
    data_ = base_ + room - size_;
    std::memcpy(data_, bytes.data(), size_);
    pages::Protect(base_ + room, page, false);
    if (read_only && room != 0) pages::Protect(base_, room, true);
  }

  GuardedBuffer(GuardedBuffer&& other) noexcept
      : size_(other.size_),
        mapped_(std::exchange(other.mapped_, 0)),
        base_(std::exchange(other.base_, nullptr)),
        data_(other.data_) {}
  GuardedBuffer& operator=(GuardedBuffer&&) = delete;

  ~GuardedBuffer() {
    if (base_ != nullptr) pages::Unmap(base_, mapped_);
  }

  char* data() { return data_; }
  std::string bytes() const { return std::string(data_, size_); }
  std::string text() const { return std::string(data_, std::strlen(data_)); }

 private:
  std::size_t size_;
  std::size_t mapped_;
  char* base_;
  char* data_;
};

#endif  // QUIB_TESTS_GUARDED_BUFFER_H
