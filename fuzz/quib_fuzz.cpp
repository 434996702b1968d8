// libFuzzer target: runs all fourteen functions on texts taken from the input,
// in heap buffers of exactly the bytes each call may touch, and compares
// every result and every resulting text with the tests' reference model.
//
// Input layout: byte 0 is the character `c`; bytes 1-4 and 5-8 are `start`
// and `size` (little-endian); the rest is textA, a zero byte, then textB
// (ending at the next zero byte or the end of the input).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QuibStringLib.h"
#include "exact_buffer.h"
#include "reference_model.h"

namespace {

std::string Hex(const std::string& bytes) {
  std::string out;
  char cell[4] = {};
  for (unsigned char byte : bytes) {
    std::snprintf(cell, sizeof cell, "%02X ", byte);
    out += cell;
  }
  return out;
}

struct Inputs {
  std::string a, b;
  char c;
  std::uint32_t start, size;
};

[[noreturn]] void Fail(const Inputs& in, const char* what, const std::string& got,
                       const std::string& expected) {
  std::fprintf(stderr,
               "MISMATCH in %s\n  textA: %s\n  textB: %s\n  c: %02X start: %u size: %u\n"
               "  got:      %s\n  expected: %s\n",
               what, Hex(in.a).c_str(), Hex(in.b).c_str(), static_cast<unsigned char>(in.c),
               in.start, in.size, Hex(got).c_str(), Hex(expected).c_str());
  std::abort();
}

template <typename T>
void Check(const Inputs& in, const char* what, T got, T expected) {
  if (got != expected) Fail(in, what, std::to_string(got), std::to_string(expected));
}

void CheckBytes(const Inputs& in, const char* what, const std::string& got,
                const std::string& expected) {
  if (got != expected) Fail(in, what, got, expected);
}

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  Inputs in;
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
  const std::string& a = in.a;
  const std::string& b = in.b;
  const std::uint32_t lenA = reference::Length(a);

  auto bufA = ExactBuffer::Text(a);
  auto bufB = ExactBuffer::Text(b);

  // Primitives.
  Check(in, "StringLenght", StringLenght(bufA.data()), lenA);
  Check(in, "StringCompare", StringCompare(bufA.data(), bufB.data()), reference::Compare(a, b));
  {
    auto cut = ExactBuffer::Text(a);
    CutString(cut.data(), in.start, in.size);
    CheckBytes(in, "CutString", cut.bytes(), reference::Cut(a + '\0', in.start, in.size));
  }
  {
    // A start up to a few bytes past the terminator, in a buffer of exactly
    // the bytes the call writes.
    const std::uint32_t at = in.start % (lenA + 4U);
    std::string bytes = a + '\0';
    if (bytes.size() < at + b.size() + 1) bytes.resize(at + b.size() + 1, '#');
    ExactBuffer copy(bytes);
    CopyString(copy.data(), bufB.data(), at);
    CheckBytes(in, "CopyString", copy.bytes(), reference::Copy(bytes, b, at));
  }

  // Search and removal.
  Check(in, "StringBInStringA", StringBInStringA(bufA.data(), bufB.data()),
        reference::Occurs(a, b));
  Check(in, "IndexStringBInStringA", IndexStringBInStringA(bufA.data(), bufB.data()),
        reference::Index(a, b));
  Check(in, "CountStringBInStringA", CountStringBInStringA(bufA.data(), bufB.data()),
        reference::Count(a, b));
  {
    auto removed = ExactBuffer::Text(a);
    RemoveStringBFromStringA(removed.data(), bufB.data());
    CheckBytes(in, "RemoveStringBFromStringA", removed.bytes(),
               reference::RemoveFirst(a + '\0', b));
  }
  {
    auto removed = ExactBuffer::Text(a);
    RemoveAllStringBFromStringA(removed.data(), bufB.data());
    CheckBytes(in, "RemoveAllStringBFromStringA", removed.text(), reference::RemoveAll(a, b));
    CheckBytes(in, "RemoveAllStringBFromStringA old terminator", removed.bytes().substr(lenA),
               std::string(1, '\0'));
  }

  // Character queries.
  Check(in, "CharInString", CharInString(bufA.data(), in.c), reference::CharIn(a, in.c));
  Check(in, "IndexCharInString", IndexCharInString(bufA.data(), in.c),
        reference::IndexChar(a, in.c));
  Check(in, "CountCharInString", CountCharInString(bufA.data(), in.c),
        reference::CountChar(a, in.c));

  // Joining and reversing.
  {
    std::string bytes = a + '\0';
    bytes.resize(a.size() + b.size() + 1, '#');
    ExactBuffer linked(bytes);
    LinkingString(linked.data(), bufB.data());
    CheckBytes(in, "LinkingString", linked.bytes(), reference::Link(bytes, b));
  }
  {
    auto reversed = ExactBuffer::Text(a);
    ReverseString(reversed.data());
    CheckBytes(in, "ReverseString", reversed.bytes(), reference::Reverse(a + '\0'));
  }

  // Nothing above may have written through textA's or textB's buffer.
  CheckBytes(in, "read-only textA", bufA.bytes(), a + '\0');
  CheckBytes(in, "read-only textB", bufB.bytes(), b + '\0');
  return 0;
}
