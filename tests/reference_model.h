// SPDX-License-Identifier: MIT
// A plainly written model of the library's results on std::string, used by
// the differential tests. Texts are std::string without zero bytes; a
// "buffer" is a std::string of every byte a caller owns, terminators
// included, for the functions whose writes past the new terminator matter.
#ifndef QUIB_TESTS_REFERENCE_MODEL_H
#define QUIB_TESTS_REFERENCE_MODEL_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace reference {

constexpr std::uint32_t kAllBits = 0xFFFFFFFFU;

inline std::string TextOf(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }

inline std::uint32_t Length(const std::string& text) {
  return static_cast<std::uint32_t>(text.size());
}

inline std::uint16_t Compare(const std::string& a, const std::string& b) { return a == b ? 1 : 0; }

// The buffer after CutString(buffer, start, size).
inline std::string Cut(std::string buffer, std::uint32_t start, std::uint32_t size) {
  const std::string text = TextOf(buffer);
  const std::string kept = start > text.size() ? std::string() : text.substr(start, size);
  buffer.replace(0, kept.size(), kept);
  buffer[kept.size()] = '\0';
  return buffer;
}

// The buffer after CopyString(buffer, copy, start).
inline std::string Copy(std::string buffer, const std::string& copy, std::uint32_t start) {
  buffer.replace(start, copy.size(), copy);
  buffer[start + copy.size()] = '\0';
  return buffer;
}

inline std::uint16_t Occurs(const std::string& a, const std::string& b) {
  return a.find(b) != std::string::npos ? 1 : 0;
}

inline std::uint32_t Index(const std::string& a, const std::string& b) {
  const std::size_t found = a.find(b);
  if (found != std::string::npos) return static_cast<std::uint32_t>(found);
  if (b.size() <= a.size()) return static_cast<std::uint32_t>(a.size() - b.size());
  return kAllBits;
}

inline std::uint32_t Count(const std::string& a, const std::string& b) {
  std::uint32_t count = 0;
  for (std::size_t start = 0; start + b.size() <= a.size(); ++start) {
    if (a.compare(start, b.size(), b) == 0) ++count;
  }
  return count;
}

// The buffer after RemoveStringBFromStringA(buffer, b).
inline std::string RemoveFirst(std::string buffer, const std::string& b) {
  const std::string text = TextOf(buffer);
  const std::size_t found = text.find(b);
  if (b.empty() || found == std::string::npos) return buffer;
  const std::string tail = text.substr(found + b.size());
  buffer.replace(found, tail.size(), tail);
  buffer[found + tail.size()] = '\0';
  return buffer;
}

// The text after RemoveAllStringBFromStringA(text, b): the first occurrence
// removed as many times as b occurred at the start.
inline std::string RemoveAll(std::string text, const std::string& b) {
  const std::uint32_t removals = Count(text, b);
  for (std::uint32_t i = 0; i < removals; ++i) text = TextOf(RemoveFirst(text + '\0', b));
  return text;
}

inline std::uint16_t CharIn(const std::string& text, char c) {
  return c == '\0' || text.find(c) != std::string::npos ? 1 : 0;
}

inline std::uint32_t IndexChar(const std::string& text, char c) {
  const std::size_t found = c == '\0' ? std::string::npos : text.find(c);
  return static_cast<std::uint32_t>(found == std::string::npos ? text.size() : found);
}

inline std::uint32_t CountChar(const std::string& text, char c) {
  std::uint32_t count = 0;
  for (char byte : text) count += byte == c ? 1 : 0;
  return count;
}

// The buffer after LinkingString(buffer, b).
inline std::string Link(const std::string& buffer, const std::string& b) {
  return Copy(buffer, b, Length(TextOf(buffer)));
}

// The buffer after ReverseString(buffer).
inline std::string Reverse(std::string buffer) {
  const std::string text = TextOf(buffer);
  buffer.replace(0, text.size(), std::string(text.rbegin(), text.rend()));
  return buffer;
}

}  // namespace reference

#endif  // QUIB_TESTS_REFERENCE_MODEL_H
