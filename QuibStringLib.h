// SPDX-License-Identifier: MIT
// QuibStringLib 1.1.0: in-place routines over caller-owned, zero-terminated
// char buffers. Copyright (c) the QuibStringLib authors; see LICENSE.
//
// The fourteen functions, in the order this header declares them:
//   Primitives             StringLenght, StringCompare, CutString, CopyString
//   Search and removal     StringBInStringA, IndexStringBInStringA,
//                          CountStringBInStringA, RemoveStringBFromStringA,
//                          RemoveAllStringBFromStringA
//   Character queries      CharInString, IndexCharInString, CountCharInString
//   Joining and reversing  LinkingString, ReverseString
//
// Every function works only on the buffers it is handed and on its own
// locals: the library keeps no state, does no I/O, allocates nothing and
// reports no errors. Stack use is fixed; it does not grow with the input.
//
// Conventions that hold for every function below:
//   * A text is every byte of a buffer before its first zero byte (the
//     terminator). Every pointer must designate such a text. Nothing is ever
//     read past a text's terminator.
//   * Lengths, positions and counts are std::uint32_t; yes/no answers are
//     std::uint16_t holding 1 or 0. Texts are meant to be shorter than
//     2^32 - 1 bytes. A longer text is outside the contract, but every
//     function still ends and returns its length, position or count modulo
//     2^32, the same way on both paths below.
//   * Bytes are compared by exact equality: no case folding, no locale, no
//     multi-byte decoding. Bytes 0x80 to 0xFF are ordinary bytes.
//   * Only the first parameter is ever written, and only by the functions
//     that exist to change a text. A text a function only reads may be
//     char* or const char* (a buffer, a literal, std::string::c_str()), in
//     any mix; passing a const text where one is written is a compile error
//     (a deleted overload) rather than a crash. The exact char* signatures
//     are there too, for function pointers such as
//     std::uint16_t (*)(char*, char*) = StringCompare.
//   * A null pointer is outside every function's contract. Where the
//     compiler supports it, the text parameters are marked non-null, so a
//     null argument it can see warns at compile time; nothing is checked at
//     run time.
//   * The functions live in namespace quib. They are also declared in the
//     global namespace, unless QUIB_STRING_LIB_NO_GLOBAL_NAMES is defined
//     before this header is included; translation units built either way
//     may be linked into one program.
//   * Every function is constexpr (usable in constant expressions from C++14
//     on) and noexcept. Every function takes time linear in the lengths of
//     its texts, whatever their contents.
//
// Several builds, one result. At run time in a hosted build the functions
// call the C library (strlen, strcmp, strchr, strchrnul where it has it,
// strstr, strcpy, strcat, memchr, memcmp, memcpy, memmove) and, with g++ or
// clang++ on a target with native vectors, scan with GNU vector extensions:
// on x86-64 16 or 32 bytes at a time, and 64 to count a byte, as the
// processor supports (AVX2, AVX-512BW, read from the compiler runtime's
// record of the processor's features); QUIB_STRING_LIB_MAX_VECTOR_BYTES
// defined as 16 or 32 caps them there, and QUIB_STRING_LIB_NO_VECTORS
// leaves the vectors out. Under constant evaluation, in a freestanding
// build (__STDC_HOSTED__ == 0), with compilers that cannot tell constant
// evaluation apart, or when QUIB_STRING_LIB_PORTABLE is defined before this
// header is included, they run portable C++ loops instead and need nothing
// outside this header (see the choice below). Every build returns the same
// results and writes the same bytes. Translation units built any of these
// ways may be linked into one program: each build's definitions live in an
// inline namespace of their own.
//
// Header-only or compiled. By default everything is defined here, and every
// unit that calls the search and removal functions or CountCharInString
// compiles their run-time engine (the vector scans at each width and the
// matcher's run-time search). With QUIB_STRING_LIB_SEPARATE defined before
// this header is included, that engine is only declared, and the one unit
// that also defines QUIB_STRING_LIB_IMPLEMENTATION (QuibStringLib.cpp, or
// the CMake target QuibStringLib::QuibStringLibCompiled) defines it; the
// other functions, constant evaluation and the portable path stay here.
// Units built either way may be linked into one program.
//
// Contents, in the order the header presents them:
//   1. Configuration      the three builds, header-only or compiled, and the
//                         macros that choose among them
//   2. Interface          the fourteen functions declared with their contracts
//   3. Scans              lane masks, the vector kernels at each width, their
//                         plain-loop stand-ins, the choice of width
//   4. Byte primitives    length, byte search, compare, move, copy, count,
//                         reverse: each run-time call beside its portable loop
//   5. Two-way matcher    the linear-time matcher every search falls back on
//   6. Short-text search  texts under kShortText bytes: find and count
//   7. The finder         the filtered vector scan of a long text, handing
//                         over to the two-way matcher
//   8. Search front door  the first occurrence: short text, early test, finder
//   9. Removal engine     RemoveAllStringBFromStringA in one pass
//  10. Definitions        the fourteen functions
//  11. Compiled engine    the definitions behind QUIB_STRING_LIB_SEPARATE
//
// Macros a program may define, each before this header is included:
//   QUIB_STRING_LIB_PORTABLE          the portable loops alone
//   QUIB_STRING_LIB_NO_VECTORS        the C library without vector scans
//   QUIB_STRING_LIB_MAX_VECTOR_BYTES  16 or 32: caps the x86-64 scans
//   QUIB_STRING_LIB_NO_GLOBAL_NAMES   the functions in namespace quib only
//   QUIB_STRING_LIB_SEPARATE          in every unit: the engine only declared
//   QUIB_STRING_LIB_IMPLEMENTATION    with SEPARATE, in one unit: defines it
// and two for this library's own tests only:
//   QUIB_STRING_LIB_TEST_64_ON_AVX2   the 64-byte scans compiled for AVX2
//   QUIB_STRING_LIB_TEST_NO_BUILTINS  the plain loops instead of the builtins
// Every other QUIB_STRING_LIB_DETAIL_* macro is the header's own.
#ifndef QUIB_STRING_LIB_H
#define QUIB_STRING_LIB_H

// ===========================================================================
// 1. Configuration
// The builds, the names of their namespaces, and the attributes the
// definitions use. Uses: the C++ and C library headers alone.
// ===========================================================================

#include <cstdint>

// The library's version; QUIB_STRING_LIB_VERSION is one number for #if:
// major * 10000 + minor * 100 + patch.
#define QUIB_STRING_LIB_VERSION_MAJOR 1
#define QUIB_STRING_LIB_VERSION_MINOR 1
#define QUIB_STRING_LIB_VERSION_PATCH 0
#define QUIB_STRING_LIB_VERSION 10100

// Three builds of the same functions, chosen here:
//   * the C library and 16-byte GNU vectors (g++ or clang++, hosted, on a
//     target with native 16-byte vector registers: SSE2 on x86, NEON on Arm,
//     AltiVec/VSX on PowerPC, the vector facility on s390x);
//   * the C library with plain loops where the vectors would be (any other
//     hosted build whose compiler can tell constant evaluation apart: g++
//     and clang++ elsewhere, MSVC 19.25 and later, any C++20 library with
//     std::is_constant_evaluated; or QUIB_STRING_LIB_NO_VECTORS defined);
//   * the portable loops alone (everything else, a freestanding build, or
//     QUIB_STRING_LIB_PORTABLE defined).
#if !defined(QUIB_STRING_LIB_PORTABLE)
#if defined(__GNUC__) && defined(__has_builtin) && defined(__STDC_HOSTED__)
#if __STDC_HOSTED__ && __has_builtin(__builtin_is_constant_evaluated)
#define QUIB_STRING_LIB_DETAIL_IS_CONSTANT_EVALUATED() __builtin_is_constant_evaluated()
#endif
#elif defined(_MSC_VER) && !defined(__clang__)
#if _MSC_VER >= 1925
#define QUIB_STRING_LIB_DETAIL_IS_CONSTANT_EVALUATED() __builtin_is_constant_evaluated()
#endif
#elif defined(__has_include) && defined(__STDC_HOSTED__)
#if __STDC_HOSTED__ && __cplusplus >= 202002L && __has_include(<version>)
#include <version>
#if defined(__cpp_lib_is_constant_evaluated)
#include <type_traits>
#define QUIB_STRING_LIB_DETAIL_IS_CONSTANT_EVALUATED() std::is_constant_evaluated()
#endif
#endif
#endif
#endif

#if defined(QUIB_STRING_LIB_DETAIL_IS_CONSTANT_EVALUATED)
#define QUIB_STRING_LIB_DETAIL_C_LIBRARY 1
#include <cstring>
// strchrnul, where the C library declares it (glibc with _GNU_SOURCE, which
// g++ and clang++ define for C++ there).
#if defined(__GLIBC__) && defined(_GNU_SOURCE)
#define QUIB_STRING_LIB_DETAIL_STRCHRNUL 1
#endif
// True outside constant evaluation. Used only as the whole condition of an
// if: in the initializer of a constant it would itself be constant-evaluated.
#define QUIB_STRING_LIB_DETAIL_RUN_TIME() (!QUIB_STRING_LIB_DETAIL_IS_CONSTANT_EVALUATED())
#if !defined(QUIB_STRING_LIB_NO_VECTORS) && defined(__GNUC__) &&                             \
    (defined(__SSE2__) || defined(__ARM_NEON) || defined(__ALTIVEC__) || defined(__VSX__) || \
     (defined(__s390x__) && defined(__VX__)))
#define QUIB_STRING_LIB_DETAIL_VECTORS 1
// On x86-64 the scans also come 32 bytes wide, compiled for AVX2, and the
// count of a byte 64 bytes wide, compiled for AVX-512BW, each chosen at run
// time when the processor has it, unless QUIB_STRING_LIB_MAX_VECTOR_BYTES
// caps them at 16 or 32. QUIB_STRING_LIB_TEST_64_ON_AVX2 is for this
// library's own tests: the 64-byte scans are then compiled for AVX2 and
// chosen when the processor has AVX2, so that a processor without AVX-512
// runs them too.
#if defined(__x86_64__) && defined(__has_builtin) && \
    (!defined(QUIB_STRING_LIB_MAX_VECTOR_BYTES) || QUIB_STRING_LIB_MAX_VECTOR_BYTES >= 32)
#if __has_builtin(__builtin_cpu_supports)
#define QUIB_STRING_LIB_DETAIL_WIDE32 1
#if !defined(QUIB_STRING_LIB_MAX_VECTOR_BYTES) || QUIB_STRING_LIB_MAX_VECTOR_BYTES >= 64
#define QUIB_STRING_LIB_DETAIL_WIDE64 1
#endif
#endif
#endif
#if defined(QUIB_STRING_LIB_DETAIL_WIDE64) && defined(QUIB_STRING_LIB_TEST_64_ON_AVX2)
#define QUIB_STRING_LIB_DETAIL_BASE_ABI quib_string_lib_v1_c_library_vectors64_on_avx2
#define QUIB_STRING_LIB_DETAIL_TARGET64 "avx2"
#elif defined(QUIB_STRING_LIB_DETAIL_WIDE64)
#define QUIB_STRING_LIB_DETAIL_BASE_ABI quib_string_lib_v1_c_library_vectors64
#define QUIB_STRING_LIB_DETAIL_TARGET64 "avx512bw"
#elif defined(QUIB_STRING_LIB_DETAIL_WIDE32)
#define QUIB_STRING_LIB_DETAIL_BASE_ABI quib_string_lib_v1_c_library_vectors32
#else
#define QUIB_STRING_LIB_DETAIL_BASE_ABI quib_string_lib_v1_c_library_vectors16
#endif
#else
#define QUIB_STRING_LIB_DETAIL_BASE_ABI quib_string_lib_v1_c_library
#endif
#else
#define QUIB_STRING_LIB_DETAIL_BASE_ABI quib_string_lib_v1_portable
#endif

// The names of this unit's build and of the compiled engine. A unit with
// QUIB_STRING_LIB_SEPARATE alone has definitions of its own (they call the
// engine), so they live in a namespace of their own; the unit with
// QUIB_STRING_LIB_IMPLEMENTATION has the header-only definitions, and the
// engine's beside them. QUIB_STRING_LIB_DETAIL_ENGINE_HERE: the engine is
// defined in this unit.
#define QUIB_STRING_LIB_DETAIL_CAT2(a, b) a##b
#define QUIB_STRING_LIB_DETAIL_CAT(a, b) QUIB_STRING_LIB_DETAIL_CAT2(a, b)
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY) && \
    (defined(QUIB_STRING_LIB_SEPARATE) || defined(QUIB_STRING_LIB_IMPLEMENTATION))
#define QUIB_STRING_LIB_DETAIL_ENGINE_ABI \
  QUIB_STRING_LIB_DETAIL_CAT(QUIB_STRING_LIB_DETAIL_BASE_ABI, _engine)
#endif
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_ABI) && !defined(QUIB_STRING_LIB_IMPLEMENTATION)
#define QUIB_STRING_LIB_DETAIL_SEPARATE 1
#define QUIB_STRING_LIB_DETAIL_ABI \
  QUIB_STRING_LIB_DETAIL_CAT(QUIB_STRING_LIB_DETAIL_BASE_ABI, _separate)
// The scans are the engine's alone.
#undef QUIB_STRING_LIB_DETAIL_VECTORS
#undef QUIB_STRING_LIB_DETAIL_WIDE32
#undef QUIB_STRING_LIB_DETAIL_WIDE64
#else
#define QUIB_STRING_LIB_DETAIL_ABI QUIB_STRING_LIB_DETAIL_BASE_ABI
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
#define QUIB_STRING_LIB_DETAIL_ENGINE_HERE 1
#endif
#endif

// memchr stops at the first match, so ISO C lets its bound reach past the
// end of the buffer when a match is sure to come first (a text's
// terminator). g++ warns where it sees a smaller buffer than the bound; the
// warning is wrong here, and is kept out of the callers' builds.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 11
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#define QUIB_STRING_LIB_DETAIL_POP_DIAGNOSTIC
#endif

// Every text parameter is marked non-null where the compiler can check it, so
// that a visible null argument warns at compile time. Nothing is checked at
// run time: a null pointer is outside every function's contract.
#if defined(__has_attribute)
#if __has_attribute(nonnull)
#define QUIB_STRING_LIB_DETAIL_NONNULL __attribute__((nonnull))
#endif
#endif
#if !defined(QUIB_STRING_LIB_DETAIL_NONNULL)
#define QUIB_STRING_LIB_DETAIL_NONNULL
#endif

// Inlining, where the compiler lets it be chosen:
//   QUIB_STRING_LIB_DETAIL_INLINE, always inlined: the scans, so that each
//     is compiled for its caller's width (see ScanAt), and the steps every
//     search takes before its set-up, whose call would be a fixed cost.
//   QUIB_STRING_LIB_DETAIL_COLD, never inlined: what a search does once or
//     once per chunk (the short-text search, routing by the pattern's
//     length, choosing the filter, measuring, the last step), compiled once
//     per unit for every width and caller; beside its work, a call there
//     costs next to nothing.
//   QUIB_STRING_LIB_DETAIL_HOT, always inlined when optimizing: the two-way
//     matcher's loop and its accessor, so that a caller that looks at many
//     short stretches (the removals' junctions, dense occurrences) pays no
//     call for each, and the checks of the first steps' candidates one byte
//     at a time (MatchesFrom, MatchesRest); unoptimized they stay one
//     function each, which a debugger and a coverage count see once.
#if defined(__GNUC__)
#define QUIB_STRING_LIB_DETAIL_INLINE inline __attribute__((always_inline))
#define QUIB_STRING_LIB_DETAIL_COLD __attribute__((noinline))
#else
#define QUIB_STRING_LIB_DETAIL_INLINE inline
#define QUIB_STRING_LIB_DETAIL_COLD
#endif
#if defined(__OPTIMIZE__)
#define QUIB_STRING_LIB_DETAIL_HOT QUIB_STRING_LIB_DETAIL_INLINE
#else
#define QUIB_STRING_LIB_DETAIL_HOT inline
#endif

namespace quib {

inline namespace QUIB_STRING_LIB_DETAIL_ABI {

// ===========================================================================
// 2. Interface
// The fourteen functions, declared with their contracts in the order of
// the index above. The char* forms of the functions that only read a text,
// the deleted overloads and the global names are here too, and the
// compiled engine's declarations; the definitions follow the internals.
// ===========================================================================

namespace detail {

// OnlyChar<T> names a type only for T = char: it keeps the char* forms of the
// functions below to exactly char*, so that a call mixing a writable text
// with a const one (a literal) finds the const char* form alone.
template <class T>
struct OnlyCharTrait {};
template <>
struct OnlyCharTrait<char> {
  using type = int;
};
template <class T>
using OnlyChar = typename OnlyCharTrait<T>::type;

}  // namespace detail

// ===========================================================================
// Primitives
// ===========================================================================

// Number of bytes of `text` before its terminator. An empty text gives 0.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t StringLenght(const char* text) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t StringLenght(Char* text) noexcept {
  return StringLenght(static_cast<const char*>(text));
}

// 1 when `text1` and `text2` have the same length and the same bytes, else 0
// (not strcmp's 0 for equal). Neither text is read past its own terminator.
// No ordering is reported.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t StringCompare(const char* text1,
                                                                     const char* text2) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t StringCompare(Char* text1,
                                                                     Char* text2) noexcept {
  return StringCompare(static_cast<const char*>(text1), static_cast<const char*>(text2));
}

// Keeps, in place, at most `size` bytes of `text` starting at position
// `start`, moved to the front of the buffer and terminated there. The new
// length is min(size, length - start). When `start` is past the terminator
// the result is an empty text; nothing past the terminator is ever read.
// Bytes after the new terminator keep their old values.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void CutString(char* text, std::uint32_t start,
                                                        std::uint32_t size) noexcept;
void CutString(const char* text_must_be_writable, std::uint32_t start, std::uint32_t size) = delete;

// Writes the text of `copy` into `text` from position `start` and a
// terminator right after it. The bytes of `text` before `start` are neither
// read nor changed, and its current length plays no part: `start` 0
// replaces the text, `start` equal to its length appends, and a `start` past
// its terminator leaves the bytes in between as they were.
// Requires: the buffer of `text` holds start + StringLenght(copy) + 1 bytes,
// and `copy` does not overlap the bytes being written. (Where start +
// StringLenght(copy) does not fit 32 bits, which the contract excludes, the
// bytes and the terminator still go to the positions start, start + 1, ...
// counted without wrapping.)
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void CopyString(char* text, const char* copy,
                                                         std::uint32_t start) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void CopyString(char* text, Char* copy,
                                                         std::uint32_t start) noexcept {
  CopyString(text, static_cast<const char*>(copy), start);
}
void CopyString(const char* text_must_be_writable, const char* copy, std::uint32_t start) = delete;

// ===========================================================================
// Substring search and removal
//
// A start position is a position of textA at which a window of lenB bytes
// fits: 0 .. lenA - lenB when lenB <= lenA, none when textB is longer. An
// empty textB matches at every one of the lenA + 1 start positions. Windows
// are tested in place; no scratch copy is made. The searches accept any two
// texts, overlapping or not; the removals require that textB does not
// overlap textA.
// ===========================================================================

// 1 when `textB` occurs in `textA`, else 0. An empty `textB` occurs in every
// text; a `textB` longer than `textA` never does.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t StringBInStringA(const char* textA,
                                                                        const char* textB) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t StringBInStringA(Char* textA,
                                                                        Char* textB) noexcept {
  return StringBInStringA(static_cast<const char*>(textA), static_cast<const char*>(textB));
}

// Position of the first occurrence of `textB` in `textA` (0 for an empty
// `textB`). When there is none the result is NOT distinguishable on its own:
//   * lenB <= lenA: lenA - lenB, the last start position examined, which is
//     also what a match there gives (ask StringBInStringA to tell them apart);
//   * lenB >  lenA: 0xFFFFFFFF (all 32 bits set).
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t IndexStringBInStringA(
    const char* textA, const char* textB) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t IndexStringBInStringA(Char* textA,
                                                                             Char* textB) noexcept {
  return IndexStringBInStringA(static_cast<const char*>(textA), static_cast<const char*>(textB));
}

// Number of start positions at which `textB` occurs in `textA`. Overlapping
// occurrences each count ('aa' occurs twice in 'aaa'); an empty `textB` is
// counted lenA + 1 times; a `textB` longer than `textA` gives 0.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t CountStringBInStringA(
    const char* textA, const char* textB) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t CountStringBInStringA(Char* textA,
                                                                             Char* textB) noexcept {
  return CountStringBInStringA(static_cast<const char*>(textA), static_cast<const char*>(textB));
}

// Removes the first occurrence of `textB` from `textA`, in place: the bytes
// before it are untouched, the tail after it moves down and the length drops
// by lenB. When `textB` does not occur, or is empty, nothing is written.
// Bytes after the new terminator keep their old values.
// Requires: `textB` does not overlap `textA`. (If it does, the result is
// unspecified, but it is still a zero-terminated text within textA's old
// bytes, and nothing outside them is read or written.)
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void RemoveStringBFromStringA(char* textA,
                                                                       const char* textB) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void RemoveStringBFromStringA(char* textA,
                                                                       Char* textB) noexcept {
  RemoveStringBFromStringA(textA, static_cast<const char*>(textB));
}
void RemoveStringBFromStringA(const char* textA_must_be_writable, const char* textB) = delete;

// Counts the occurrences of `textB` in `textA` once (as CountStringBInStringA
// does) and then removes, that many times, the occurrence that is first at
// that moment. There is no recount: an occurrence that forms only when the
// bytes around a removal close up is removed only while counted removals
// remain ('ab' from 'aabb' leaves 'ab'), and a counted removal that finds no
// occurrence ('aa' from 'aaa' leaves 'a') changes nothing. An empty `textB`,
// or one that does not occur, leaves `textA` unwritten; otherwise no byte
// before the earliest byte of any occurrence removed is written (an
// occurrence that forms across a removal may start before the first
// original one: 'ab' from 'caabbyab' leaves 'cyab'). The bytes between the new terminator and the
// old one are left over from the text; those after the old one are kept.
// Requires: `textB` does not overlap `textA`. (If it does, the result is
// unspecified, but it is still a zero-terminated text within textA's old
// bytes, and nothing outside them is read or written.)
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void RemoveAllStringBFromStringA(
    char* textA, const char* textB) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void RemoveAllStringBFromStringA(char* textA,
                                                                          Char* textB) noexcept {
  RemoveAllStringBFromStringA(textA, static_cast<const char*>(textB));
}
void RemoveAllStringBFromStringA(const char* textA_must_be_writable, const char* textB) = delete;

// ===========================================================================
// Character queries
//
// None reads past the terminator of `text`. The zero byte is a legal `c`: it
// matches the terminator in CharInString and IndexCharInString, and
// CountCharInString never counts the terminator.
// ===========================================================================

// 1 when `c` occurs in `text`, else 0. A zero `c` gives 1.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t CharInString(const char* text,
                                                                    char c) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t CharInString(Char* text, char c) noexcept {
  return CharInString(static_cast<const char*>(text), c);
}

// Position of the first `c` in `text`. A zero `c`, or a `c` that does not
// occur, gives the text's length: the position of its terminator. So
// text[IndexCharInString(text, c)] is always a valid read, and a miss shows
// as text[result] != c.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t IndexCharInString(const char* text,
                                                                         char c) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t IndexCharInString(Char* text,
                                                                         char c) noexcept {
  return IndexCharInString(static_cast<const char*>(text), c);
}

// Number of bytes of `text` equal to `c`. A zero `c` gives 0.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t CountCharInString(const char* text,
                                                                         char c) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t CountCharInString(Char* text,
                                                                         char c) noexcept {
  return CountCharInString(static_cast<const char*>(text), c);
}

// ===========================================================================
// Joining and reversing
// ===========================================================================

// Appends `textB` to `textA` in place; the new length is the sum of both.
// An empty `textB` only rewrites the terminator.
// Requires: the buffer of `textA` holds lenA + lenB + 1 bytes, and `textB`
// does not overlap the bytes being written. (Where lenA + lenB does not fit
// 32 bits, which the contract excludes, the terminator still goes right
// after the bytes copied.)
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void LinkingString(char* textA,
                                                            const char* textB) noexcept;
template <class Char, detail::OnlyChar<Char> = 0>
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void LinkingString(char* textA, Char* textB) noexcept {
  LinkingString(textA, static_cast<const char*>(textB));
}
void LinkingString(const char* textA_must_be_writable, const char* textB) = delete;

// Reverses the bytes of `textA` in place. The terminator is not touched, nor
// is the middle byte of a text of odd length; an empty text stays empty.
QUIB_STRING_LIB_DETAIL_NONNULL constexpr void ReverseString(char* textA) noexcept;
void ReverseString(const char* textA_must_be_writable) = delete;

}  // namespace QUIB_STRING_LIB_DETAIL_ABI
}  // namespace quib

// The fourteen names in the global namespace too, unless the program asks
// for the namespace alone.
#if !defined(QUIB_STRING_LIB_NO_GLOBAL_NAMES)
using quib::CharInString;
using quib::CopyString;
using quib::CountCharInString;
using quib::CountStringBInStringA;
using quib::CutString;
using quib::IndexCharInString;
using quib::IndexStringBInStringA;
using quib::LinkingString;
using quib::RemoveAllStringBFromStringA;
using quib::RemoveStringBFromStringA;
using quib::ReverseString;
using quib::StringBInStringA;
using quib::StringCompare;
using quib::StringLenght;
#endif

// The compiled engine: the run-time forms of the search and removal
// functions and of CountCharInString, defined in the unit with
// QUIB_STRING_LIB_IMPLEMENTATION (see the top of this header). A unit over
// the engine calls them whole, whatever the text's length, so that it runs
// the same code as a header-only unit at the cost of one call.
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_ABI)
namespace quib {
namespace QUIB_STRING_LIB_DETAIL_ENGINE_ABI {
std::uint16_t StringBInStringA(const char* textA, const char* textB) noexcept;
std::uint32_t IndexStringBInStringA(const char* textA, const char* textB) noexcept;
std::uint32_t CountStringBInStringA(const char* textA, const char* textB) noexcept;
void RemoveStringBFromStringA(char* textA, const char* textB) noexcept;
void RemoveAllStringBFromStringA(char* textA, const char* textB) noexcept;
std::uint32_t CountCharInString(const char* text, char c) noexcept;
}  // namespace QUIB_STRING_LIB_DETAIL_ENGINE_ABI
}  // namespace quib
#endif

// In a unit over the compiled engine, the statement that hands a run-time
// call to the engine's function of the same name (`call` is that name and
// its arguments); elsewhere nothing.
#if defined(QUIB_STRING_LIB_DETAIL_SEPARATE)
#define QUIB_STRING_LIB_DETAIL_IN_ENGINE(call)              \
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {                  \
    return ::quib::QUIB_STRING_LIB_DETAIL_ENGINE_ABI::call; \
  }
#else
#define QUIB_STRING_LIB_DETAIL_IN_ENGINE(call)
#endif

namespace quib {

inline namespace QUIB_STRING_LIB_DETAIL_ABI {

namespace detail {

using Size = decltype(sizeof 0);

constexpr Size kNone = ~Size{0};

// ===========================================================================
// 3. Scans
// The run-time kernels over a stretch of bytes, in namespace scan: lane
// masks, the vector kernels (CountByte, Candidates, KeepWhere, KeepMatches,
// AnyCandidate) at a width W of 16 or 32 bytes (CountByte 64 too), and the
// lane masks of their comparisons (MaskOf), their plain-loop
// stand-ins for targets without vectors, and the processor checks that
// choose a width. A new kernel is written once over W, beside the others,
// with a plain-loop stand-in, unless only vector builds call it (as
// KeepMatches: see Finder::VisitStep). Uses: 1.
// ===========================================================================

#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
namespace scan {

// The helpers below use a compiler builtin where there is one and a plain
// loop elsewhere (MSVC, for one). QUIB_STRING_LIB_TEST_NO_BUILTINS is for
// this library's own tests: it hides the builtins, so that the loops are
// compiled and run too.

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// A lane mask: bit k is set when position k of a step of W <= 64 positions
// is a candidate.

// The lowest lane set in a lane mask that has one set.
inline Size LowestLane(std::uint64_t bits) noexcept {
#if defined(__has_builtin) && !defined(QUIB_STRING_LIB_TEST_NO_BUILTINS)
#if __has_builtin(__builtin_ctzll)
#define QUIB_STRING_LIB_DETAIL_HAS_CTZ 1
  return static_cast<Size>(__builtin_ctzll(bits));
#endif
#endif
#if !defined(QUIB_STRING_LIB_DETAIL_HAS_CTZ)
  Size lane = 0;
  for (; (bits & 0xFF) == 0; bits >>= 8) {
    lane += 8;
  }
  for (; (bits & 1) == 0; bits >>= 1) {
    ++lane;
  }
  return lane;
#endif
#undef QUIB_STRING_LIB_DETAIL_HAS_CTZ
}

// Calls visit(i + k), in order, for each lane k set in `bits`, until it
// returns true; whether it did. The one loop over a scan's candidates.
template <class Visit>
QUIB_STRING_LIB_DETAIL_INLINE bool ForEachLane(Size i, std::uint64_t bits,
                                               const Visit& visit) noexcept {
  for (; bits != 0; bits &= bits - 1) {
    if (visit(i + LowestLane(bits))) {
      return true;
    }
  }
  return false;
}

// `bits` without the lanes of the first `passed` positions (fewer than 64):
// those a last, overlapping step has already passed.
inline std::uint64_t ClearLowLanes(std::uint64_t bits, Size passed) noexcept {
  return bits & (~std::uint64_t{0} << passed);
}

// i + k for the lowest lane k set in a lane mask that has one set.
inline Size FirstLane(Size i, std::uint64_t bits) noexcept { return i + LowestLane(bits); }

// The number of set bits of a word: the bits summed in pairs, fours and
// bytes, and the bytes by a multiplication; with the builtin where the
// specialization below is chosen.
template <bool kBuiltin>
struct PopCount {
  QUIB_STRING_LIB_DETAIL_INLINE static Size Of(std::uint64_t bits) noexcept {
    bits -= (bits >> 1) & 0x5555555555555555ULL;
    bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<Size>((bits * 0x0101010101010101ULL) >> 56);
  }
};

// The number of lanes set in a lane mask of a step of W positions: the
// builtin where it is one instruction. On x86 it is a call into the
// compiler's runtime unless POPCNT is on: for the build, or for the 32-byte
// scans, which are compiled for it (see Finder::Scan32).
#if defined(__has_builtin) && !defined(QUIB_STRING_LIB_TEST_NO_BUILTINS)
#if __has_builtin(__builtin_popcountll)
template <>
struct PopCount<true> {
  QUIB_STRING_LIB_DETAIL_INLINE static Size Of(std::uint64_t bits) noexcept {
    return static_cast<Size>(__builtin_popcountll(bits));
  }
};
#if !(defined(__x86_64__) || defined(__i386__)) || defined(__POPCNT__)
#define QUIB_STRING_LIB_DETAIL_POPCOUNT(W) true
#elif defined(QUIB_STRING_LIB_DETAIL_WIDE32)
#define QUIB_STRING_LIB_DETAIL_POPCOUNT(W) ((W) >= 32)
#endif
#endif
#endif
#if !defined(QUIB_STRING_LIB_DETAIL_POPCOUNT)
#define QUIB_STRING_LIB_DETAIL_POPCOUNT(W) false
#endif
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE Size CountLanes(std::uint64_t bits) noexcept {
  return PopCount<QUIB_STRING_LIB_DETAIL_POPCOUNT(W)>::Of(bits);
}
#undef QUIB_STRING_LIB_DETAIL_POPCOUNT
#endif

inline std::uint64_t ByteSwap(std::uint64_t word) noexcept {
#if defined(__has_builtin) && !defined(QUIB_STRING_LIB_TEST_NO_BUILTINS)
#if __has_builtin(__builtin_bswap64)
#define QUIB_STRING_LIB_DETAIL_HAS_BSWAP 1
  return __builtin_bswap64(word);
#endif
#endif
#if !defined(QUIB_STRING_LIB_DETAIL_HAS_BSWAP)
  std::uint64_t swapped = 0;
  for (int k = 0; k < 8; ++k, word >>= 8) {
    swapped = (swapped << 8) | (word & 0xFF);
  }
  return swapped;
#endif
#undef QUIB_STRING_LIB_DETAIL_HAS_BSWAP
}

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
// W bytes as one GNU vector (W of 16, 32 or 64). The helpers below take
// vectors only by reference and return none, only bytes and lane masks, so
// that no call passes a vector wider than the target's default registers;
// each is inlined into the scan of its width, which is compiled for that
// width. Every comparison is converted to a byte vector before it is
// combined with another: g++ types a comparison by the default target where
// the helper is parsed, and on AVX-512 it would compile the combination of
// two such results one byte at a time.
// One specialization per width: g++ 12 ignores a vector_size that depends on
// a template parameter in an alias, and would make the vector one byte.
template <Size W>
struct Vector;
template <>
struct Vector<16> {
  using type = unsigned char __attribute__((vector_size(16)));
  // A typedef: clang keeps the lowered alignment only there.
  typedef unsigned char unaligned  // NOLINT(modernize-use-using)
      __attribute__((vector_size(16), aligned(1), may_alias));
  static_assert(alignof(unaligned) == 1, "unaligned loads");
};
template <>
struct Vector<32> {
  using type = unsigned char __attribute__((vector_size(32)));
  // A typedef: clang keeps the lowered alignment only there.
  typedef unsigned char unaligned  // NOLINT(modernize-use-using)
      __attribute__((vector_size(32), aligned(1), may_alias));
  static_assert(alignof(unaligned) == 1, "unaligned loads");
};
template <>
struct Vector<64> {
  using type = unsigned char __attribute__((vector_size(64)));
  // A typedef: clang keeps the lowered alignment only there.
  typedef unsigned char unaligned  // NOLINT(modernize-use-using)
      __attribute__((vector_size(64), aligned(1), may_alias));
  static_assert(alignof(unaligned) == 1, "unaligned loads");
};

// The W bytes at p, as one unaligned vector load. A macro: a function
// would pass the vector by value, which the default target cannot do for 32
// bytes (a memcpy, for its part, is split into 16-byte moves before the scan
// is compiled for its width).
#define QUIB_STRING_LIB_DETAIL_LOAD(W, p) \
  (*reinterpret_cast<const typename Vector<W>::unaligned*>(p))

// The W byte lanes of v as W / 8 words, lane k in byte k % 8 (from the
// least significant end) of word k / 8, whatever the byte order.
template <Size W, class V>
QUIB_STRING_LIB_DETAIL_INLINE void ToWords(const V& v, std::uint64_t (&words)[W / 8]) noexcept {
  std::memcpy(words, &v, W);
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__)
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  for (std::uint64_t& word : words) {
    word = ByteSwap(word);
  }
#endif
#endif
}

// The sum of the W byte lanes of v, each at most 252.
template <Size W, class V>
QUIB_STRING_LIB_DETAIL_INLINE Size SumLanes(const V& v) noexcept {
  std::uint64_t words[W / 8] = {};
  ToWords<W>(v, words);
  Size sum = 0;
  for (std::uint64_t word : words) {
    word = (word & 0x00FF00FF00FF00FFULL) + ((word >> 8) & 0x00FF00FF00FF00FFULL);
    sum += static_cast<Size>((word * 0x0001000100010001ULL) >> 48);
  }
  return sum;
}

// Lanes 16K to 16K + 15 of v, a comparison's result (each byte 0 or 0xFF),
// as a lane mask: SSE2's byte mask where the compiler has it, which stays
// in registers at every width; elsewhere the top bits of each 8 bytes
// gathered by a multiplication.
#if defined(__has_builtin) && defined(__SSE2__) && !defined(QUIB_STRING_LIB_TEST_NO_BUILTINS)
#if __has_builtin(__builtin_ia32_pmovmskb128)
#define QUIB_STRING_LIB_DETAIL_MOVEMASK 1
#endif
#endif
#if defined(QUIB_STRING_LIB_DETAIL_MOVEMASK)
using MaskBytes = char __attribute__((vector_size(16)));  // the builtin's own type

// The builtin, which both compilers take for a call that may throw: called
// in a noexcept function it would need the C++ runtime's personality
// routine. Marked nothrow, and not noexcept, it needs none.
__attribute__((always_inline, nothrow)) inline int MoveMask(MaskBytes part) {
  return __builtin_ia32_pmovmskb128(part);
}
#endif

template <Size K, class V>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t MaskPart(const V& v) noexcept {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&v) + 16 * K;
#if defined(QUIB_STRING_LIB_DETAIL_MOVEMASK)
  MaskBytes part;
  std::memcpy(&part, bytes, 16);
  return std::uint64_t{static_cast<unsigned>(MoveMask(part))} << (16 * K);
#else
  Vector<16>::type part;
  std::memcpy(&part, bytes, 16);
  std::uint64_t words[2] = {};
  ToWords<16>(part, words);
  std::uint64_t bits = 0;
  for (Size word = 0; word < 2; ++word) {
    // Byte k's top bit, moved to bit 8k, lands at bit 56 + k.
    bits |= ((((words[word] >> 7) & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56)
            << (8 * word);
  }
  return bits << (16 * K);
#endif
}
#undef QUIB_STRING_LIB_DETAIL_MOVEMASK

// The lane mask of a comparison's result, at each width the finder scans.
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t MaskOf(const Vector<16>::type& v) noexcept {
  return MaskPart<0>(v);
}
// At 32 bytes, AVX2's byte mask where the compiler has it: one instruction
// where the two halves take five (an extract, two masks, a shift and an
// or). g++ declares that builtin only inside code compiled for AVX2, so
// __has_builtin does not see it there; the compiler's version tells.
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32) && !defined(QUIB_STRING_LIB_TEST_NO_BUILTINS)
#if defined(__clang__)
#if __has_builtin(__builtin_ia32_pmovmskb256)
#define QUIB_STRING_LIB_DETAIL_MOVEMASK32 1
#endif
#elif __GNUC__ >= 5
#define QUIB_STRING_LIB_DETAIL_MOVEMASK32 1
#endif
#endif
#if defined(QUIB_STRING_LIB_DETAIL_MOVEMASK32)
using MaskBytes32 = char __attribute__((vector_size(32)));  // the builtin's own type

// The builtin, marked nothrow as MoveMask is.
__attribute__((always_inline, nothrow, target("avx2"))) inline int MoveMask32(MaskBytes32 bytes) {
  return __builtin_ia32_pmovmskb256(bytes);
}

// Compiled for AVX2, and so not always inlined: neither compiler may
// inline it into the width-generic helpers that call it, which are compiled
// for the default target, and both inline it into the 32-byte scans,
// compiled for AVX2, once those helpers are inlined there.
__attribute__((target("avx2"))) inline std::uint64_t MaskOf(const Vector<32>::type& v) noexcept {
  MaskBytes32 bytes;
  std::memcpy(&bytes, &v, 32);
  return std::uint64_t{static_cast<unsigned>(MoveMask32(bytes))};
}
#undef QUIB_STRING_LIB_DETAIL_MOVEMASK32
#else
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t MaskOf(const Vector<32>::type& v) noexcept {
  return MaskPart<0>(v) | MaskPart<1>(v);
}
#endif

// The number of zero bytes in a word (of a word of text xor-ed with a byte
// repeated: the bytes equal to it), exactly: a byte's high bit is left
// clear only where the byte is zero, and the addition carries nothing from
// one byte into the next.
inline Size EqualBytes(std::uint64_t word) noexcept {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t zero = ~(((word & kLow7) + kLow7) | word | kLow7);
  return static_cast<Size>(((zero >> 7) * 0x0101010101010101ULL) >> 56);
}

// Bytes of p[0..n) equal to c, W lanes at a time, then 16 for what is left
// of a wider step, so that a short text is counted with vectors too. Each
// lane counts at most 252 matches before it is added up, so no 8-bit lane
// overflows.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE Size CountByte(const char* p, Size n, char c) noexcept {
  using V = typename Vector<W>::type;
  const auto b = static_cast<unsigned char>(c);
  Size count = 0;
  Size i = 0;
  while (n - i >= 4 * W) {
    Size rounds = (n - i) / (4 * W);
    rounds = rounds < 63 ? rounds : 63;
    V lanes = {};
    for (; rounds != 0; --rounds, i += 4 * W) {
      lanes -= static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + i) == b);
      lanes -= static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + i + W) == b);
      lanes -= static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + i + 2 * W) == b);
      lanes -= static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + i + 3 * W) == b);
    }
    count += SumLanes<W>(lanes);
  }
  if (n - i >= W) {
    V lanes = {};
    for (; n - i >= W; i += W) {  // at most three times
      lanes -= static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + i) == b);
    }
    count += SumLanes<W>(lanes);
  }
  if (W > 16 && n - i >= 16) {
    using V16 = typename Vector<16>::type;
    V16 lanes = {};
    for (; n - i >= 16; i += 16) {  // at most three times
      lanes -= static_cast<V16>(QUIB_STRING_LIB_DETAIL_LOAD(16, p + i) == b);
    }
    count += SumLanes<16>(lanes);
  }
  // Fewer than 16 bytes left: eight in a word, then the rest one by one.
  if (n - i >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p + i, 8);
    count += EqualBytes(word ^ (0x0101010101010101ULL * b));
    i += 8;
  }
  for (; i < n; ++i) {
    count += p[i] == c ? 1U : 0U;
  }
  return count;
}

// The lane mask of the positions k in [0, W) with p[k] == a and
// p[k + gap] == b.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t Candidates(const char* p, Size gap, char a,
                                                       char b) noexcept {
  using V = typename Vector<W>::type;
  return MaskOf(
      static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p) == static_cast<unsigned char>(a)) &
      static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + gap) == static_cast<unsigned char>(b)));
}

// `bits` without the lanes of positions k in [0, W) with p[k] != c.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t KeepWhere(const char* p, char c,
                                                      std::uint64_t bits) noexcept {
  using V = typename Vector<W>::type;
  return bits &
         MaskOf(static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p) == static_cast<unsigned char>(c)));
}

// `bits` without the lanes of positions k in [0, W) where x[0..m) does not
// occur at p + k, m >= 1. The differences of the m shifted loads from the
// pattern's bytes are or-ed together, so that a lane left zero is a match:
// m loads for W positions, however often the pattern's bytes occur.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t KeepMatches(const char* p, const char* x, Size m,
                                                        std::uint64_t bits) noexcept {
  using V = typename Vector<W>::type;
  V diff = QUIB_STRING_LIB_DETAIL_LOAD(W, p) ^ static_cast<unsigned char>(x[0]);
  for (Size k = 1; k < m; ++k) {
    diff |= QUIB_STRING_LIB_DETAIL_LOAD(W, p + k) ^ static_cast<unsigned char>(x[k]);
  }
  return bits & MaskOf(static_cast<V>(diff == 0));
}

// Whether any position k in [0, 4W) has p[k] == a and p[k + gap] == b: the
// common case of a scan is a block with none.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE bool AnyCandidate(const char* p, Size gap, char a, char b) noexcept {
  using V = typename Vector<W>::type;
  const auto ua = static_cast<unsigned char>(a);
  const auto ub = static_cast<unsigned char>(b);
#define QUIB_STRING_LIB_DETAIL_BOTH(k)                               \
  (static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + (k)*W) == ua) & \
   static_cast<V>(QUIB_STRING_LIB_DETAIL_LOAD(W, p + (k)*W + gap) == ub))
  const V any = (QUIB_STRING_LIB_DETAIL_BOTH(0) | QUIB_STRING_LIB_DETAIL_BOTH(1)) |
                (QUIB_STRING_LIB_DETAIL_BOTH(2) | QUIB_STRING_LIB_DETAIL_BOTH(3));
#undef QUIB_STRING_LIB_DETAIL_BOTH
  return MaskOf(any) != 0;
}
#else
// The same steps with plain loops, for targets without native vectors.

template <Size W>
inline Size CountByte(const char* p, Size n, char c) noexcept {
  Size count = 0;
  for (Size i = 0; i < n; ++i) {
    count += p[i] == c ? 1U : 0U;
  }
  return count;
}

template <Size W>
inline std::uint64_t Candidates(const char* p, Size gap, char a, char b) noexcept {
  std::uint64_t bits = 0;
  for (Size k = 0; k < W; ++k) {
    if (p[k] == a && p[k + gap] == b) {
      bits |= std::uint64_t{1} << k;
    }
  }
  return bits;
}

template <Size W>
inline std::uint64_t KeepWhere(const char* p, char c, std::uint64_t bits) noexcept {
  for (Size k = 0; k < W; ++k) {
    if (p[k] != c) {
      bits &= ~(std::uint64_t{1} << k);
    }
  }
  return bits;
}

template <Size W>
inline bool AnyCandidate(const char* p, Size gap, char a, char b) noexcept {
  for (Size k = 0; k < 4 * W; ++k) {
    if (p[k] == a && p[k + gap] == b) {
      return true;
    }
  }
  return false;
}
#endif

#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
// Whether the processor (and the operating system) supports AVX2, as the
// compiler's runtime has already found out.
// The 32-byte scans are compiled for POPCNT too, which every processor with
// AVX2 has; both are asked for all the same.
// Both are asked for without a branch on the first, whose one outcome no
// processor shows (AVX2 without POPCNT).
inline bool HasAvx2() noexcept {
  // NOLINTNEXTLINE(readability-implicit-bool-conversion)
  const bool avx2 = __builtin_cpu_supports("avx2") != 0;
  // NOLINTNEXTLINE(readability-implicit-bool-conversion)
  const bool popcnt = __builtin_cpu_supports("popcnt") != 0;
  return static_cast<bool>(static_cast<unsigned>(avx2) & static_cast<unsigned>(popcnt));
}

__attribute__((target("avx2"))) inline Size CountByteAvx2(const char* p, Size n, char c) noexcept {
  return CountByte<32>(p, n, c);
}
#endif

#if defined(QUIB_STRING_LIB_DETAIL_WIDE64)
// Whether the 64-byte scans may run: the processor (and the operating
// system) supports AVX-512BW, or, for the tests, AVX2.
inline bool Has64() noexcept {
#if defined(QUIB_STRING_LIB_TEST_64_ON_AVX2)
  return HasAvx2();
#else
  return __builtin_cpu_supports("avx512bw") != 0;  // NOLINT(readability-implicit-bool-conversion)
#endif
}

__attribute__((target(QUIB_STRING_LIB_DETAIL_TARGET64))) inline Size CountByte64(const char* p,
                                                                                 Size n,
                                                                                 char c) noexcept {
  return CountByte<64>(p, n, c);
}
#endif

// The widest scan the processor supports, in bytes: 64, 32 or 16. The one
// place that asks the processor; every kernel with several widths chooses
// by it (CountBytes, Finder::ScanFrom).
inline Size Widest() noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_WIDE64)
  if (Has64()) {
    return 64;
  }
#endif
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
  if (HasAvx2()) {
    return 32;
  }
#endif
  return 16;
}

// CountByte at the widest width.
inline Size CountBytes(const char* p, Size n, char c) noexcept {
  switch (Widest()) {
#if defined(QUIB_STRING_LIB_DETAIL_WIDE64)
    case 64:
      return CountByte64(p, n, c);
#endif
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
    case 32:
      return CountByteAvx2(p, n, c);
#endif
    default:
      return CountByte<16>(p, n, c);
  }
}
#endif

// Reverses p[0..n): eight bytes from each end at a time, through a byte swap.
inline void Reverse(char* p, Size n) noexcept {
  char* front = p;
  char* back = p + n;
  while (back - front >= 16) {
    back -= 8;
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    std::memcpy(&head, front, 8);
    std::memcpy(&tail, back, 8);
    head = ByteSwap(head);
    tail = ByteSwap(tail);
    std::memcpy(front, &tail, 8);
    std::memcpy(back, &head, 8);
    front += 8;
  }
  while (back - front >= 2) {
    --back;
    const char temp_char = *front;
    *front = *back;
    *back = temp_char;
    ++front;
  }
}

}  // namespace scan
#endif

// ===========================================================================
// 4. Byte primitives
// Each byte-level step the functions share: its C library call at run
// time beside the portable loop that constant evaluation and the portable
// build run. Uses: 3.
// ===========================================================================

// Position of the first byte of `text` that equals `c` or is the terminator.
// Unrolled by four: a scan that may stop at any byte cannot be vectorized
// portably, so its speed is bound by the loop's branches.
constexpr Size ScanToByteOrEnd(const char* text, char c) noexcept {
  Size counter = 0;
  for (;;) {
    if (text[counter] == c || text[counter] == '\0') {
      return counter;
    }
    if (text[counter + 1] == c || text[counter + 1] == '\0') {
      return counter + 1;
    }
    if (text[counter + 2] == c || text[counter + 2] == '\0') {
      return counter + 2;
    }
    if (text[counter + 3] == c || text[counter + 3] == '\0') {
      return counter + 3;
    }
    counter += 4;
  }
}

// Number of bytes before the terminator.
constexpr Size Length(const char* text) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    return std::strlen(text);
  }
#endif
  return ScanToByteOrEnd(text, '\0');
}

// Position of the first `c` in `text` (of the terminator for a zero `c`), or
// kNone when `c` does not occur.
constexpr Size FindChar(const char* text, char c) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    const char* found = std::strchr(text, c);
    return found != nullptr ? static_cast<Size>(found - text) : kNone;
  }
#endif
  const Size at = ScanToByteOrEnd(text, c);
  return text[at] == c ? at : kNone;
}

// Position of the first `c` in `text`, or of its terminator where there is
// none: at run time one pass with strchrnul where the C library has it,
// otherwise strchr and, on a miss, strlen.
constexpr Size FindCharOrEnd(const char* text, char c) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_STRCHRNUL)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    return static_cast<Size>(::strchrnul(text, c) - text);
  }
#endif
  const Size at = FindChar(text, c);
  return at != kNone ? at : Length(text);
}

// The first `c` (not zero) in `text`, or kNone with `length` set to the
// text's length: FindCharOrEnd, one pass where the C library has strchrnul.
constexpr Size FindCharOrMeasure(const char* text, char c, Size& length) noexcept {
  const Size at = FindCharOrEnd(text, c);
  if (text[at] != '\0') {
    return at;
  }
  length = at;
  return kNone;
}

// A text of fewer than kShortText bytes is short: searched at run time
// without the finder's set-up (sections 6 and 8).
constexpr Size kShortText = 128;

// A text of fewer than kMaskText bytes has its removals found with one bit
// a position, where the build has vectors (section 9): 256 bytes of mask on
// the stack, written in order and never cleared whole. Up to about this
// length that costs less than the finder's set-up and steps; past it the
// finder's skips and steps of 32 win where candidates are rare.
constexpr Size kMaskText = 2048;

#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
// The first `c` in p[0..n), or nullptr: memchr, whose reads stop at that
// byte, so that n may reach past the end of the buffer if a `c` is sure to
// come first (ISO C gives memchr that guarantee).
inline const char* FindInBytes(const char* p, char c, Size n) noexcept {
  return static_cast<const char*>(std::memchr(p, c, n));
}

// Offset of the first `c` in p[0..n), or `none` where there is none.
inline Size MemchrOffset(const char* p, char c, Size n, Size none) noexcept {
  const char* found = FindInBytes(p, c, n);
  return found != nullptr ? static_cast<Size>(found - p) : none;
}

// The terminator of a short text, or nullptr for a longer one (whose first
// kShortText bytes then hold none). Reads stop at the terminator. A pointer,
// not a length: its test against null costs nothing more.
inline const char* ShortEnd(const char* text) noexcept {
  return FindInBytes(text, '\0', kShortText);
}
#endif

// Offset of the first `c` in p[0..n), or n. Reads stop at that byte, so n
// may reach past the end of the buffer if a `c` is sure to come first (ISO C
// gives memchr the same guarantee).
constexpr Size FindByte(const char* p, char c, Size n) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  // Up to 8 bytes the loop below is cheaper than a call.
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    if (n > 8) {
      return MemchrOffset(p, c, n, n);
    }
  }
#endif
  Size i = 0;
  while (i < n && p[i] != c) {
    ++i;
  }
  return i;
}

// Whether x[0..m) occurs at p. The comparison stops at the first
// difference, so it never reads past a terminator of p's text.
constexpr bool OccursAt(const char* p, const char* x, Size m) noexcept {
  Size k = 0;
  while (k < m && p[k] == x[k]) {
    ++k;
  }
  return k == m;
}

// true when p[0..n) and q[0..n) hold the same bytes.
constexpr bool Equal(const char* p, const char* q, Size n) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    return std::memcmp(p, q, n) == 0;
  }
#endif
  for (Size i = 0; i < n; ++i) {
    if (p[i] != q[i]) {
      return false;
    }
  }
  return true;
}

// true when two texts have the same length and bytes. Neither is read past
// its own terminator: the scan stops at the first difference or terminator.
constexpr bool EqualTexts(const char* text1, const char* text2) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    return std::strcmp(text1, text2) == 0;
  }
#endif
  Size counter = 0;
  while (text1[counter] == text2[counter] && text1[counter] != '\0') {
    ++counter;
  }
  return text1[counter] == text2[counter];
}

#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
// MoveDown of n bytes, sizeof(Word) <= n <= 2 * sizeof(Word): the first and
// the last word, both read before either is written.
template <class Word>
QUIB_STRING_LIB_DETAIL_INLINE void MoveTwoWords(char* destination, const char* source,
                                                Size n) noexcept {
  Word head = 0;
  Word tail = 0;
  std::memcpy(&head, source, sizeof head);
  std::memcpy(&tail, source + n - sizeof tail, sizeof tail);
  std::memcpy(destination, &head, sizeof head);
  std::memcpy(destination + n - sizeof tail, &tail, sizeof tail);
}
#endif

// Copies n bytes to a destination that does not lie after the source; the
// ranges may overlap.
constexpr void MoveDown(char* destination, const char* source, Size n) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  // Up to 16 bytes (the moves between dense occurrences, short cuts) two
  // overlapping words, both read before either is written, are cheaper than
  // a call.
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    if (n > 16) {
      std::memmove(destination, source, n);
      return;
    }
    if (n >= 8) {
      MoveTwoWords<std::uint64_t>(destination, source, n);
      return;
    }
    if (n >= 4) {
      MoveTwoWords<std::uint32_t>(destination, source, n);
      return;
    }
  }
#endif
  for (Size i = 0; i < n; ++i) {
    destination[i] = source[i];
  }
}

// Copies the text `source` and its terminator to `destination`; the two do
// not overlap.
constexpr void CopyText(char* destination, const char* source) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    std::strcpy(destination, source);
    return;
  }
#endif
  Size i = 0;
  while (source[i] != '\0') {
    destination[i] = source[i];
    ++i;
  }
  destination[i] = '\0';
}

// Appends the text `source` and its terminator to the text `destination`;
// the two do not overlap.
constexpr void AppendText(char* destination, const char* source) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    std::strcat(destination, source);
    return;
  }
#endif
  CopyText(destination + ScanToByteOrEnd(destination, '\0'), source);
}

// Bytes of `text` equal to c (a non-zero byte). At run time the text is
// measured and counted in chunks small enough to stay in the cache between
// the two.
constexpr Size CountInText(const char* text, char c) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    constexpr Size kChunk = 16384;
    Size count = 0;
    for (;;) {
      const char* end = FindInBytes(text, '\0', kChunk);
      const Size n = end != nullptr ? static_cast<Size>(end - text) : kChunk;
      count += scan::CountBytes(text, n, c);
      if (end != nullptr) {
        return count;
      }
      text += n;
    }
  }
#endif
  Size count = 0;
  for (; *text != '\0'; ++text) {
    count += *text == c ? 1U : 0U;
  }
  return count;
}

// Reverses p[0..n) in place.
constexpr void Reverse(char* p, Size n) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_C_LIBRARY)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    scan::Reverse(p, n);
    return;
  }
#endif
  for (Size front = 0, back = n; back - front >= 2; ++front) {
    --back;
    const char temp_char = p[front];
    p[front] = p[back];
    p[back] = temp_char;
  }
}

constexpr std::uint32_t Narrow(Size value) noexcept { return static_cast<std::uint32_t>(value); }

// ===========================================================================
// 5. Two-way matcher
// The matcher behind every search where the scans give up, and the whole
// search under constant evaluation and in the portable build. Uses: 4.
// ===========================================================================

// Start of the maximal suffix of x[0..m) (m >= 1) under the byte order, or
// under its reverse when `reversed`; `period` receives that suffix's period.
constexpr Size MaximalSuffix(const char* x, Size m, bool reversed, Size& period) noexcept {
  Size suffix = 0;     // start of the best suffix so far
  Size candidate = 1;  // start of the suffix compared with it
  Size offset = 1;     // bytes of the candidate compared so far, plus one
  period = 1;
  while (candidate + offset <= m) {
    const auto a = static_cast<unsigned char>(x[candidate + offset - 1]);
    const auto b = static_cast<unsigned char>(x[suffix + offset - 1]);
    if (a == b) {
      if (offset == period) {
        candidate += period;
        offset = 1;
      } else {
        ++offset;
      }
    } else if ((a < b) != reversed) {
      // The candidate is smaller: everything up to it lies in the period.
      candidate += offset;
      offset = 1;
      period = candidate - suffix;
    } else {
      // The candidate is larger: it becomes the best suffix.
      suffix = candidate;
      candidate = suffix + 1;
      offset = 1;
      period = 1;
    }
  }
  return suffix;
}

// Two-way string matching (Crochemore and Perrin): the occurrences of
// x[0..m) (m >= 1) in y[0..n), in time linear in n - from + m and constant
// space.
//
// x is split at a critical factorization x = x[0..ell) x[ell..m), taken from
// the later of the two maximal suffixes (one per byte order); the
// factorization theorem makes `period`, the period of that suffix, the local
// period there. Each window is checked right part first, left to right; a
// mismatch at x[i] shifts by i - ell + 1, because no occurrence can start
// earlier without contradicting the local period. After the right part
// matches, the left part is checked right to left, and the window moves on
// by the period of x: when x[0..ell) recurs at `period`, x is periodic with
// that period and the `memory` of the m - period bytes that the next window
// shares with this one saves checking them again; otherwise x's period
// exceeds max(ell, m - ell), so that plus one is a safe shift. Overlapping
// occurrences are all found, since two occurrences can never be closer than
// x's period.
//
// Where no memory is carried, windows whose last byte differs from x's are
// skipped by a scan for that byte. It passes over windows that cannot match
// only, so the results and the linear bound stand.
struct TwoWay {
  const char* x = nullptr;
  Size m = 0;
  Size ell = 0;
  Size period = 0;
  bool periodic = false;

  constexpr TwoWay() noexcept = default;

  constexpr TwoWay(const char* pattern, Size length) noexcept : x(pattern), m(length) {
    Size period_less = 1;
    Size period_greater = 1;
    const Size suffix_less = MaximalSuffix(x, m, false, period_less);
    const Size suffix_greater = MaximalSuffix(x, m, true, period_greater);
    ell = suffix_less >= suffix_greater ? suffix_less : suffix_greater;
    period = suffix_less >= suffix_greater ? period_less : period_greater;
    periodic = Equal(x, x + period, ell);
    if (!periodic) {
      period = (ell > m - ell ? ell : m - ell) + 1;
    }
  }

  // Finding (count null): the first occurrence at or after `j`, or kNone.
  // Counting: adds the number of occurrences from `j` on to *count, and
  // returns kNone.
  QUIB_STRING_LIB_DETAIL_HOT constexpr Size Scan(const char* y, Size n, Size j,
                                                 Size* count) const noexcept {
    if (n < m || j > n - m) {
      return kNone;
    }
    const Size last_start = n - m;
    const char last = x[m - 1];
    Size memory = 0;
    while (j <= last_start) {
      if (memory == 0 && y[j + m - 1] != last) {
        const Size from = j + m;
        const Size at = from + FindByte(y + from, last, n - from);
        if (at == n) {
          break;
        }
        j = at - (m - 1);
      }
      Size i = ell > memory ? ell : memory;
      while (i < m && x[i] == y[j + i]) {
        ++i;
      }
      if (i < m) {
        j += i - ell + 1;
        memory = 0;
        continue;
      }
      const Size floor = periodic ? memory : 0;
      i = ell;
      while (i > floor && x[i - 1] == y[j + i - 1]) {
        --i;
      }
      if (i <= floor) {
        if (count == nullptr) {
          return j;
        }
        ++*count;
      }
      j += period;
      memory = periodic ? m - period : 0;
    }
    return kNone;
  }

  constexpr Size Find(const char* y, Size n, Size from) const noexcept {
    return Scan(y, n, from, nullptr);
  }

  constexpr Size Count(const char* y, Size n, Size from) const noexcept {
    Size count = 0;
    Scan(y, n, from, &count);
    return count;
  }
};

// ===========================================================================
// 6. Short-text search
// The first occurrence and the count of a pattern in a text of fewer than
// kShortText bytes, measured at run time, and the steps it shares with the
// first bytes of a longer text's search. Uses: 3, 4.
// ===========================================================================

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// Candidates the first steps of a search check before they hand over to
// what follows (see FindByPairs and EarlyTestPast).
constexpr Size kEarlyChecks = 8;

// The candidates of one step of the first steps of a search, positions i
// + k for the lanes k set in `lanes` (a step of 16), checked in
// order by `matches` while fewer than kEarlyChecks candidates have been.
// Returns kNone to go on; otherwise the position it stopped at: a match,
// or, with `checks` at kEarlyChecks, the first candidate left unchecked.
// A template over the check, so that each caller's compares are inlined;
// the caller tests the step's bytes itself, so that a step without a
// candidate costs no more than that test.
template <class Matches>
QUIB_STRING_LIB_DETAIL_INLINE Size CheckEarly(Size i, std::uint64_t lanes, const Matches& matches,
                                              Size& checks) noexcept {
  Size stopped = kNone;
  scan::ForEachLane(i, lanes, [&matches, &checks, &stopped](Size at) noexcept {
    if (checks == kEarlyChecks || matches(at)) {
      stopped = at;
      return true;
    }
    ++checks;
    return false;
  });
  return stopped;
}
#endif

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// The bytes of a candidate MatchesPast compares one at a time: a short
// pattern ends within them, and most candidates of a longer one fail there.
// A candidate that matches them all and goes on is left to MatchesRest,
// out of the steps' loop, so that its calls cost the loop nothing.
constexpr Size kBytewise = 8;

// The value of a search's count of checked candidates where it has stopped
// at one whose first kBytewise bytes match and whose pattern goes on.
constexpr Size kUndecided = kEarlyChecks + 1;

// What the bytes of a candidate compared so far tell: x does not occur
// there, occurs, or goes on past them.
enum class Verdict { kMiss, kMatch, kGoesOn };

// Whether x occurs at p, whose first k bytes match x's, as far as its bytes
// up to `end` tell: they are compared up to x's terminator, so that a short
// x's length is not needed, and no byte past p's terminator is read (it
// differs from x's bytes). One byte a template level, so that each costs
// its two compares and no count.
template <Size k, Size end>
struct MatchesFrom {
  QUIB_STRING_LIB_DETAIL_HOT static Verdict Test(const char* p, const char* x) noexcept {
    if (x[k] == '\0') {
      return Verdict::kMatch;
    }
    if (p[k] != x[k]) {
      return Verdict::kMiss;
    }
    return MatchesFrom<k + 1, end>::Test(p, x);
  }
};

template <Size end>
struct MatchesFrom<end, end> {
  QUIB_STRING_LIB_DETAIL_HOT static Verdict Test(const char* /*p*/, const char* x) noexcept {
    return x[end] == '\0' ? Verdict::kMatch : Verdict::kGoesOn;
  }
};

// MatchesFrom for a candidate whose first two bytes match x's, up to
// kBytewise bytes; `checks` set to kUndecided where x goes on past them.
QUIB_STRING_LIB_DETAIL_INLINE bool MatchesPast(const char* p, const char* x,
                                               Size& checks) noexcept {
  const Verdict verdict = MatchesFrom<2, kBytewise>::Test(p, x);
  if (verdict == Verdict::kGoesOn) {
    checks = kUndecided;
  }
  return verdict != Verdict::kMiss;
}

// Whether x occurs at p, whose first kBytewise bytes match x's (which goes
// on) and whose first `room` bytes hold no terminator: as many bytes again
// compared one at a time (MatchesFrom); past them, where the room leaves
// more than kBytewise bytes to compare, x measured within the room and the
// rest compared whole (two calls of the C library, which cost about what
// that many bytes one at a time do), otherwise byte by byte, up to x's
// terminator or p's first differing byte.
QUIB_STRING_LIB_DETAIL_HOT bool MatchesRest(const char* p, const char* x, Size room) noexcept {
  const Verdict verdict = MatchesFrom<kBytewise, 2 * kBytewise>::Test(p, x);
  if (verdict != Verdict::kGoesOn) {
    return verdict == Verdict::kMatch;
  }
  Size k = 2 * kBytewise;
  if (room > 3 * kBytewise) {
    // x[k..room] read up to x's terminator: that lies at room or before it
    // where x fits.
    if (const char* end = FindInBytes(x + k, '\0', room - k + 1)) {
      return Equal(p + k, x + k, static_cast<Size>(end - x) - k);
    }
  }
  while (x[k] != '\0' && p[k] == x[k]) {
    ++k;
  }
  return x[k] == '\0';
}

// The first steps of a search at run time, which need neither the
// pattern's length nor any byte past either terminator: the pattern's first
// two bytes (of a pattern of two bytes or more) tested 16 positions a step,
// from i = 0 while a step's reads, text[i .. i + 16], lie in text[0..n]
// (n >= 16; text[0..n) hold no terminator, text[n] may be one), and the
// candidates checked in order by MatchesPast, at most kEarlyChecks of them
// (CheckEarly). Returns kNone with i past the last step where no position
// of those steps holds the pattern; otherwise the position CheckEarly
// stopped at: a match, or, with `checks` at kEarlyChecks, the first
// candidate left unchecked, or, with `checks` at kUndecided, one that
// MatchesRest decides.
QUIB_STRING_LIB_DETAIL_INLINE Size FindByPairs(const char* text, const char* pattern, Size n,
                                               Size& i, Size& checks) noexcept {
  const auto matches = [text, pattern, &checks](Size at) noexcept {
    return MatchesPast(text + at, pattern, checks);
  };
  for (; i + 16 <= n; i += 16) {
    const std::uint64_t lanes = scan::Candidates<16>(text + i, 1, pattern[0], pattern[1]);
    if (lanes != 0) {
      const Size at = CheckEarly(i, lanes, matches, checks);
      if (at != kNone) {
        return at;
      }
    }
  }
  return kNone;
}
#endif

#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
// The B (2 or 4) bytes at p in the low bytes of a word, byte k at bits 8k
// to 8k + 7.
template <Size B, class Word>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t LowBytes(const char* p) noexcept {
  Word word = 0;
  std::memcpy(&word, p, B);
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__)
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return scan::ByteSwap(word) >> (64 - 8 * B);
#endif
#endif
  return word;
}

// The positions of a text of n < 16 bytes where a pattern of two bytes or
// more occurs, as a lane mask (0 where it does not, or is longer than the
// text). The text goes into one vector in registers, byte k in lane k and
// zeros past its end: from four overlapping 4-byte loads (two of 2 bytes
// under 4 bytes) placed by shifts whose counts take no branch, so that
// texts of mixed lengths from 4 to 15 bytes mispredict none; no byte past
// text[n - 1] is read. Each pattern byte is compared with all sixteen
// lanes and its mask shifted to where the pattern would start: a lane past
// the text holds zero, which no pattern byte is, so the masks and-ed are
// the occurrences, exactly, none checked byte by byte.
QUIB_STRING_LIB_DETAIL_COLD inline std::uint64_t ShortMatches(const char* text, Size n,
                                                              const char* pattern) noexcept {
  using V = scan::Vector<16>::type;
  using Words = std::uint64_t __attribute__((vector_size(16)));
  if (n < 2) {
    return 0;
  }
  Words words = {};
  if (n < 4) {
    words[0] = LowBytes<2, std::uint16_t>(text) |
               (LowBytes<2, std::uint16_t>(text + n - 2) << (8 * (n - 2)));
  } else {
    const Size last = n - 4;
    const Size second = last < 4 ? last : 4;
    const Size third = last < 8 ? last : 8;
    // Bytes 8 to n - 1, with d = n - 12 in [-8, 3]: the third load's, moved
    // down by -d bytes where d < 0 (all of them gone where n < 8), and the
    // last load's, moved up by d bytes where d >= 0 (none of them where
    // d < 0, the third load being the same bytes there). The move down is
    // two shifts of half as many bytes each, so that -d = 8 clears the word
    // without a shift by 64.
    const auto d = static_cast<std::int64_t>(n) - 12;
    const auto below = static_cast<std::uint64_t>(d >> 63);  // all ones where d < 0
    const std::uint64_t down = static_cast<std::uint64_t>(-d) & below;
    const std::uint64_t up = static_cast<std::uint64_t>(d) & ~below;
    words[0] = LowBytes<4, std::uint32_t>(text) |
               (LowBytes<4, std::uint32_t>(text + second) << (8 * second));
    words[1] = ((LowBytes<4, std::uint32_t>(text + third) >> (4 * down)) >> (4 * down)) |
               ((LowBytes<4, std::uint32_t>(text + last) << (8 * up)) & ~below);
  }
#if defined(__BYTE_ORDER__) && defined(__ORDER_BIG_ENDIAN__)
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  words[0] = scan::ByteSwap(words[0]);
  words[1] = scan::ByteSwap(words[1]);
#endif
#endif
  const V bytes = reinterpret_cast<V>(words);
  std::uint64_t lanes =
      scan::MaskOf(static_cast<V>(bytes == static_cast<unsigned char>(pattern[0])));
  for (Size k = 1; pattern[k] != '\0'; ++k) {
    if (k == n) {
      return 0;
    }
    lanes &= scan::MaskOf(static_cast<V>(bytes == static_cast<unsigned char>(pattern[k]))) >> k;
  }
  return lanes;
}

// FindInShort from the candidate at `at` its steps stopped at, `checked` at
// kEarlyChecks (the candidate not checked) or kUndecided (see MatchesPast):
// the candidate checked by MatchesRest where it is undecided, then strstr
// for the rest. Out of line, so that the steps keep their registers.
QUIB_STRING_LIB_DETAIL_COLD inline Size FindInShortFrom(const char* text, const char* pattern,
                                                        Size n, Size at, Size checked) noexcept {
  if (checked == kUndecided) {
    if (MatchesRest(text + at, pattern, n - at)) {
      return at;
    }
    ++at;
  }
  const char* found = std::strstr(text + at, pattern);
  return found != nullptr ? static_cast<Size>(found - text) : kNone;
}

// The first occurrence of a pattern in a text of n < kShortText bytes, n
// measured, at run time (FindFirst, CountStringBInStringA and the removal of
// all there), or kNone: ShortMatches where the text is shorter than a step;
// otherwise FindByPairs (the last step ending at the text's last byte), and
// once kEarlyChecks candidates have been checked, or one has matched
// kBytewise bytes and then not the rest, strstr for the rest, its cost
// bounded by the text's length.
QUIB_STRING_LIB_DETAIL_COLD inline Size FindInShort(const char* text, const char* pattern,
                                                    Size n) noexcept {
  const char first = pattern[0];
  if (first == '\0') {
    return 0;
  }
  const char second = pattern[1];
  if (second == '\0') {
    return MemchrOffset(text, first, n, kNone);
  }
  if (n < 16) {
    const std::uint64_t lanes = ShortMatches(text, n, pattern);
    return lanes != 0 ? scan::LowestLane(lanes) : kNone;
  }
  Size checks = 0;
  const auto matches = [text, pattern, &checks](Size at) noexcept {
    return MatchesPast(text + at, pattern, checks);
  };
  // The first occurrence from a candidate the steps stopped at.
  const auto stopped = [text, pattern, n](Size at, Size checked) noexcept -> Size {
    return checked < kEarlyChecks ? at : FindInShortFrom(text, pattern, n, at, checked);
  };
  Size i = 0;
  const Size at = FindByPairs(text, pattern, n, i, checks);
  if (at != kNone) {
    return stopped(at, checks);
  }
  // The last step ends at the text's last byte; the positions it shares
  // with the one before are left out.
  if (i + 1 < n) {
    const std::uint64_t lanes =
        scan::ClearLowLanes(scan::Candidates<16>(text + n - 16, 1, first, second), i - (n - 16));
    if (lanes != 0) {
      const Size last = CheckEarly(n - 16, lanes, matches, checks);
      if (last != kNone) {
        return stopped(last, checks);
      }
    }
  }
  return kNone;
}

#elif defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// FindInShort where the build has no vectors: strstr, whose set-up is the
// cheapest there and whose cost the text's bound keeps within a constant
// times the pattern's length.
inline Size FindInShort(const char* text, const char* pattern, Size) noexcept {
  const char* found = std::strstr(text, pattern);
  return found != nullptr ? static_cast<Size>(found - text) : kNone;
}
#endif

// What the count and the removal of all know of textA before they start,
// for a pattern of two bytes or more at run time: the terminator of a text
// of fewer than `bound` bytes (kShortText, or more), or nullptr with `safe`
// set to `bound`, the leading bytes of a longer one, which hold no
// terminator. In constant evaluation, and without the C library, nullptr
// and nothing set.
constexpr const char* ProbeShortText(const char* textA, const char* textB, Size& safe,
                                     Size bound = kShortText) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    if (textB[0] != '\0' && textB[1] != '\0') {
      if (const char* end = FindInBytes(textA, '\0', bound)) {
        return end;
      }
      safe = bound;
    }
  }
#endif
  static_cast<void>(bound);
  static_cast<void>(textA);
  static_cast<void>(textB);
  static_cast<void>(safe);
  return nullptr;
}

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// Whether the pattern x is longer than d bytes: at most d + 1 of its bytes
// looked at, fewer than it has, so that a test per occurrence stays linear.
inline bool LongerThan(const char* x, Size d) noexcept {
  Size k = 0;
  while (k <= d && x[k] != '\0') {
    ++k;
  }
  return k > d;
}

// CountStringBInStringA at run time for a pattern of two bytes or more in a
// short text of n bytes, from an occurrence found at `at` (or kNone), with
// `count` occurrences before it, the last at `last` (where count is not
// 0): FindInShort from each occurrence on, until two occurrences overlap.
// The pattern is then periodic, and its further occurrences are as dense as
// those two: the two-way matcher counts them from there, in time linear in
// the text, where checking each anew would cost the pattern's length each.
inline Size CountShortFrom(const char* text, const char* pattern, Size n, Size at, Size count,
                           Size last) noexcept {
  while (at != kNone) {
    // The two overlap where the pattern is longer than their distance.
    if (count != 0 && LongerThan(pattern, at - last)) {
      return count + TwoWay(pattern, Length(pattern)).Count(text, n, at);
    }
    ++count;
    last = at;
    const Size found = FindInShort(text + at + 1, pattern, n - at - 1);
    at = found != kNone ? at + 1 + found : kNone;
  }
  return count;
}
#endif

#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
// The state of CountInShort: occurrences counted, the last one (once there
// is one), and the candidates checked since it.
struct ShortCount {
  Size count = 0;
  Size last = 0;
  Size checks = 0;
};

// CountInShort's candidates of the step at `step`, positions step + k for
// the lanes k set, checked as FindInShort's are: kNone to go on, otherwise
// the count of the whole text. Where FindInShort would stop at a candidate
// (the kEarlyChecks-th since the last occurrence, one that matches kBytewise
// bytes and goes on, or one that overlaps the last occurrence),
// CountShortFrom finishes from there.
QUIB_STRING_LIB_DETAIL_INLINE Size CountInStep(const char* text, const char* pattern, Size n,
                                               Size step, std::uint64_t lanes,
                                               ShortCount& state) noexcept {
  for (; lanes != 0; lanes &= lanes - 1) {
    const Size at = step + scan::LowestLane(lanes);
    Size checked = state.checks;
    if (checked != kEarlyChecks) {
      if (!MatchesPast(text + at, pattern, checked)) {
        ++state.checks;
        continue;
      }
      if (checked != kUndecided) {
        if (state.count != 0 && LongerThan(pattern, at - state.last)) {
          return CountShortFrom(text, pattern, n, at, state.count, state.last);
        }
        ++state.count;
        state.last = at;
        state.checks = 0;
        continue;
      }
    }
    const Size found = FindInShortFrom(text, pattern, n, at, checked);
    return found != kNone ? CountShortFrom(text, pattern, n, found, state.count, state.last)
                          : state.count;
  }
  return kNone;
}

// CountStringBInStringA at run time for a pattern of two bytes or more in a
// short text of n bytes, counted in FindInShort's steps (one over the whole
// of a text under 16 bytes), each step's candidates checked in turn and
// counted (CountInStep), so that an occurrence costs no new search of the
// rest; CountShortFrom finishes from where FindInShort would have stopped.
// Out of line, as FindInShort is.
QUIB_STRING_LIB_DETAIL_COLD inline Size CountInShort(const char* text, const char* pattern,
                                                     Size n) noexcept {
  ShortCount state;
  const char first = pattern[0];
  const char second = pattern[1];
  if (n < 16) {
    // One step over the whole text, its candidates found one position at a
    // time: no vector fits in it.
    std::uint64_t lanes = 0;
    for (Size k = 0; k + 1 < n; ++k) {
      lanes |= (text[k] == first && text[k + 1] == second ? std::uint64_t{1} : 0U) << k;
    }
    const Size total = CountInStep(text, pattern, n, 0, lanes, state);
    return total != kNone ? total : state.count;
  }
  Size i = 0;
  for (; i + 16 <= n; i += 16) {
    const std::uint64_t lanes = scan::Candidates<16>(text + i, 1, first, second);
    if (lanes != 0) {
      const Size total = CountInStep(text, pattern, n, i, lanes, state);
      if (total != kNone) {
        return total;
      }
    }
  }
  // The last step ends at the text's last byte, as FindInShort's does, the
  // positions it shares with the one before masked off.
  if (i + 1 < n) {
    const std::uint64_t lanes =
        scan::ClearLowLanes(scan::Candidates<16>(text + n - 16, 1, first, second), i - (n - 16));
    const Size total = CountInStep(text, pattern, n, n - 16, lanes, state);
    if (total != kNone) {
      return total;
    }
  }
  return state.count;
}

#elif defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// CountInShort where the build has no vectors: CountShortFrom from the
// first occurrence.
inline Size CountInShort(const char* text, const char* pattern, Size n) noexcept {
  return CountShortFrom(text, pattern, n, FindInShort(text, pattern, n), 0, 0);
}
#endif

// ===========================================================================
// 7. The finder
// The filtered vector scan of a long text, measuring it as it goes, with
// its budget and its hand-over to the two-way matcher; the byte ranks
// that choose its filter. Uses: 3, 4, 5, 6.
// ===========================================================================

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)

// How common each byte is in ordinary text, as a rank from 0 (rarest) to
// 255 (commonest): the bytes ordered by their count in the text of the GNU
// GPL version 3 and the C headers of glibc 2.36 (Debian's
// /usr/share/common-licenses/GPL-3 and /usr/include/*.h; 3.4 MB), ties by
// value; bytes the corpus lacks (control bytes, 0x80-0xFF) rank lowest. It
// only steers which bytes the scan tests first, never a result.
template <class Unused = void>
struct ByteRanks {
  static constexpr unsigned char kRank[256] = {
      0,   1,   2,   3,   4,   5,   6,   7,   8,   223, 245, 9,   158, 10,  11,  12,  13,  14,  15,
      16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  255, 163, 177, 214, 159, 161,
      175, 182, 233, 234, 242, 168, 231, 205, 218, 227, 203, 206, 201, 211, 191, 173, 194, 170, 176,
      172, 189, 209, 186, 181, 188, 162, 165, 222, 195, 220, 207, 235, 204, 202, 197, 224, 166, 174,
      216, 208, 225, 221, 217, 180, 228, 230, 232, 210, 185, 193, 198, 187, 199, 184, 190, 183, 169,
      250, 164, 247, 226, 243, 244, 254, 240, 229, 239, 251, 171, 200, 241, 236, 252, 246, 237, 196,
      249, 248, 253, 238, 215, 212, 213, 219, 192, 179, 167, 178, 160, 29,  30,  31,  32,  33,  34,
      35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51,  52,  53,
      54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71,  72,
      73,  74,  156, 75,  76,  77,  78,  79,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,  90,
      91,  92,  93,  94,  95,  157, 96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108,
      109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
      128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146,
      147, 148, 149, 150, 151, 152, 153, 154, 155,
  };
};
template <class Unused>
constexpr unsigned char ByteRanks<Unused>::kRank[256];
#endif

// The one matcher behind search, counting and both removals: the
// occurrences of a pattern x[0..m) (m >= 2) in a text y, left to right,
// overlapping ones included, in time linear in the text and the pattern.
//
// At run time it first scans W positions at a time (16 or 32, as the
// processor supports; see ScanWidest) for those where two bytes of the
// pattern match (its first and last, then, once a few steps have met
// candidates, its rarest byte in ordinary text and its last; see SetUp),
// and checks each candidate (a pattern of up to 16 bytes whole in the same
// step, see VisitStep), measuring the text as it goes (memchr over growing
// chunks, so that an early match does not pay for the whole text). The
// bytes it checks, and a fixed cost per candidate, are charged against a
// budget of twice the text passed plus four pattern lengths; once that is
// spent (only texts and patterns of a repetitive kind get there) it hands
// over to the two-way matcher, which is linear on every input. Where the
// scan meets no candidate over a stretch it has measured, and not the
// pattern's rarest byte either, it skips from one occurrence of that byte
// to the next with the C library, which measures the text in the same pass
// (see Skip). The matches of the step a match was found in, after it, are
// kept, and where the search follows one that found a match, those of the
// steps after it too, up to 64 positions (see VisitStep): the removal of
// all's next searches take them from there and go on after them, so that no
// position is scanned twice. Each path finds exactly the occurrences there
// are, so the results do not depend on when, or whether, a hand-over
// happens. Under constant evaluation and in portable builds the two-way
// matcher does all the work.
class Finder {
 public:
  // `safe`: a count of bytes at the start of the text that the caller
  // knows hold no terminator. At run time it is at least kShortText, or the
  // caller sets the text's length (SetTextLength) before the first search.
  constexpr Finder(const char* text, const char* pattern, Size length, Size safe) noexcept
      : text_(text), pattern_(pattern), m_(length), safe_(safe) {}

  // The first occurrence that starts at or after `from`, or kNone. `from`
  // is at most the text's length, and past the last call's result where
  // that was a match; the text is not read before `from`, and may have been
  // rewritten there since the last call.
  constexpr Size Next(Size from) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
    if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
      if (!fallback_) {
        const Size at = ScanFrom(from, nullptr);
        if (!fallback_) {
          return at;
        }
        from = at;
      }
    }
#endif
    return Matcher().Find(text_, TextLength(), from);
  }

  // Number of occurrences that start at or after `from`.
  constexpr Size CountFrom(Size from) noexcept {
    Size count = 0;
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
    if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
      if (!fallback_) {
        const Size at = ScanFrom(from, &count);
        if (!fallback_) {
          return count;
        }
        from = at;
      }
    }
#endif
    return count + Matcher().Count(text_, TextLength(), from);
  }

  // The text's length, measured once. The removals may call it after they
  // have rewritten bytes before the part not yet read: those are copies of
  // the text's bytes, so still not zero, and the answer stands.
  constexpr Size TextLength() noexcept {
    if (!length_known_) {
      length_ = safe_ + Length(text_ + safe_);
      length_known_ = true;
      safe_ = length_;
    }
    return length_;
  }

  constexpr const char* Pattern() const noexcept { return pattern_; }

  // Records the text's length where the caller has measured it.
  constexpr void SetTextLength(Size length) noexcept {
    length_ = length;
    length_known_ = true;
    safe_ = length;
  }

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  // Records that the caller has also found no terminator in text_[0..known),
  // past the `safe` bytes the search starts from; `known` is below
  // NextPrefix(safe). The search still takes the text in growing prefixes
  // from `safe` on (its skips of quiet stretches start where it takes the
  // next one), but those bytes without reading them again.
  constexpr void SetKnownPrefix(Size known) noexcept { known_ = known; }

  // The prefix the search takes next after text_[0..safe): it quadruples
  // from the kShortText bytes a run-time search knows of at the start, in
  // chunks of up to 64 KiB (never empty; no wrap on 32 bits).
  static constexpr Size NextPrefix(Size safe) noexcept {
    return safe + (safe < 65536 / 4 ? 3 * safe + 64 : 65536);
  }

  // Starts the first search by skipping to the pattern's byte at `rarest`
  // (see Skip), where the caller has found a stretch of hundreds of
  // positions just before it without that byte, the rarest (RarestOf): as
  // the vector scan does on such a stretch without candidates (see
  // MeasureOrSkip). The skip counts its span from `start` (at most the
  // first search's start), where the caller's skip began.
  void StartSkipping(Size rarest, Size start) noexcept {
    rarest_ = rarest;
    skipping_ = true;
    skip_start_ = start;
  }

  // The position of the rarest byte of x[0..m) in ordinary text (see
  // ByteRanks), the last of equally rare ones: so the rarest is the last
  // byte itself or has another value.
  static Size RarestOf(const char* x, Size m) noexcept {
    Size rarest = m - 1;
    unsigned rarest_rank = Rank(x[rarest]);
    for (Size k = m - 1; k-- != 0;) {
      const unsigned rank = Rank(x[k]);
      if (rank < rarest_rank) {
        rarest = k;
        rarest_rank = rank;
      }
    }
    return rarest;
  }

  // The filter's second byte beside x[rarest] (RarestOf): the last byte
  // where that is not the rarest, otherwise the rarest of the others that
  // differ from it in value (the first of equally rare ones).
  static Size SecondOf(const char* x, Size m, Size rarest) noexcept {
    if (rarest != m - 1) {
      return m - 1;
    }
    const char rare = x[rarest];
    const auto score = [rare](char c) noexcept { return Rank(c) + (c == rare ? 256U : 0U); };
    Size second = 0;
    unsigned second_score = score(x[0]);
    for (Size k = 1; k < m - 1; ++k) {
      const unsigned value = score(x[k]);
      if (value < second_score) {
        second = k;
        second_score = value;
      }
    }
    return second;
  }
#endif

  // The two-way matcher for the pattern, factorized on first use.
  QUIB_STRING_LIB_DETAIL_HOT constexpr const TwoWay& Matcher() noexcept {
    if (!factorized_) {
      two_way_ = TwoWay(pattern_, m_);
      factorized_ = true;
    }
    return two_way_;
  }

 private:
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  // The vector scan from position i, finding or counting as TwoWay::Scan
  // does (count null or not). When it gives up it sets fallback_ and
  // returns the position from which the two-way matcher must go on (every
  // earlier one is ruled out, and counted).
  //
  // Out of line, as Scan: the kept matches cost a call and a few
  // instructions, and the removal loop that calls it stays as it is.
  QUIB_STRING_LIB_DETAIL_COLD Size ScanFrom(Size i, Size* count) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
    // A search from inside the step that found the last match takes the
    // step's later matches, which VisitStep kept (the removal of all asks
    // for them one by one; the bytes from i on are as the step read them),
    // and where none is left goes on after the step.
    if (i < ahead_end_ && count == nullptr) {
      const std::uint64_t ahead = scan::ClearLowLanes(ahead_, i - ahead_at_);
      if (ahead != 0) {
        return scan::FirstLane(ahead_at_, ahead);
      }
      i = ahead_end_;
    }
#endif
    return Scan(i, count);
  }

  // ScanFrom where no kept match is left. The vector scan hands over to the
  // skipping scan (Skip) where the text turns out quiet, and that one back
  // where the rarest byte turns out common; each returns the position the
  // other goes on from.
  QUIB_STRING_LIB_DETAIL_COLD Size Scan(Size i, Size* count) noexcept {
    if (length_known_ && length_ < kShortText) {
      return ScanShort(i, count);
    }
    if (hi_ == 0) {  // the first and last bytes, and the middle one (SetUp)
      hi_ = m_ - 1;
      third_ = m_ / 2;
    }
    for (;;) {
      if (skipping_) {
        i = Skip(i, count);
        if (skipping_) {  // a result, or the two-way matcher's start
          return i;
        }
      }
      i = ScanWidest(i, count);
      if (!skipping_ && !refilter_) {
        return i;
      }
    }
  }

  // The vector scan at the widest width the processor supports, up to 32
  // bytes. A step of 64 (AVX-512BW) turns each comparison's mask register
  // into a vector and that into a lane mask again, three times a step.
  // Measured on real text (prose and C++ source), that made searches,
  // counts and removals take 1.1 to 1.3 times as long as with steps of 32,
  // and the same where candidates are rare; only where nearly every step
  // holds an occurrence (a frequent word of synthetic English) was the
  // wider step faster, counting it in up to 0.55 times the time. With
  // AVX-512's own byte mask, one instruction as at 32 bytes, near misses of
  // frequent bytes took 0.9 to 1.1 times as long as with steps of 32.
  QUIB_STRING_LIB_DETAIL_INLINE Size ScanWidest(Size i, Size* count) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
    if (scan::Widest() >= 32) {
      return Scan32(i, count);
    }
#endif
    return ScanAt<16>(i, count);
  }

#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
  __attribute__((target("avx2,popcnt"))) Size Scan32(Size i, Size* count) noexcept {
    return ScanAt<32>(i, count);
  }
#endif

  // The vector scan with steps of W positions, as ScanFrom; where it meets
  // no candidate from one measuring of the text to the next, and the
  // pattern's rarest byte is absent from the bytes just passed, it sets
  // skipping_ and returns the position the skipping scan goes on from.
  template <Size W>
  QUIB_STRING_LIB_DETAIL_INLINE Size ScanAt(Size i, Size* count) noexcept {
    // A restart with a new filter (SetUp) keeps the stretch since the last
    // measuring, so that a quiet text is skipped through as soon.
    if (!refilter_) {
      measured_ = i;
    }
    refilter_ = false;
    met_ = false;
    const Size lo = lo_;
    const Size gap = hi_ - lo_;
    const char byte_lo = pattern_[lo];
    const char byte_hi = pattern_[hi_];
    char byte_third = pattern_[third_];
    Size found = kNone;
    for (;;) {
      // A step over the W positions from i reads bytes up to i + m_ + W - 2.
      if (safe_ < i + m_ + W - 1 && !length_known_ && MeasureOrSkip(i, i + m_ + W - 1)) {
        return i;
      }
      if (safe_ >= i + m_ + W - 1) {
        const Size end = safe_ - (m_ + W - 1);  // the last i at which a step fits
        // Where candidates are rare, blocks of 4W positions are tested first.
        bool rare = true;
        for (; i <= end; i += W) {
          if (rare && end - i >= 3 * W &&
              !scan::AnyCandidate<W>(text_ + i + lo, gap, byte_lo, byte_hi)) {
            i += 3 * W;
            continue;
          }
          std::uint64_t lanes = scan::Candidates<W>(text_ + i + lo, gap, byte_lo, byte_hi);
          rare = lanes == 0;
          if (rare) {
            continue;
          }
          if (!third_chosen_ && (filtered_ || ++busy_ == kBusySteps)) {
            if (SetUp()) {
              return i;  // ScanFrom goes on from this step, with the new filter
            }
            byte_third = pattern_[third_];
          }
          lanes = scan::KeepWhere<W>(text_ + i + third_, byte_third, lanes);
          if (lanes == 0) {
            continue;
          }
          met_ = true;
          if (VisitStep<W>(i, lanes, count, found)) {
            return found;
          }
        }
        continue;
      }
      // The text is measured and fewer than W start positions are left: one
      // more step, ending at the last start position, with the positions
      // already passed masked off.
      if (length_ < m_ || i > length_ - m_) {
        return kNone;
      }
      if (length_ >= m_ + W - 1) {
        const Size j = length_ - m_ - (W - 1);
        // 1 to W - 1 lanes passed
        const std::uint64_t lanes =
            scan::ClearLowLanes(scan::Candidates<W>(text_ + j + lo, gap, byte_lo, byte_hi), i - j);
        if (lanes != 0 && VisitLastLanes(j, lanes, count, found)) {
          return found;
        }
        return kNone;
      }
      return ScanOneByOne(i, count);
    }
  }

  // The vector scan at position i needs the text measured to `need`: true,
  // with skipping_ set, where the skipping scan should go on from i
  // instead (no candidate since the last measuring, kQuietSpan positions
  // ago or more, and the rarest byte absent from the bytes passed since;
  // once a search), otherwise Extend. The bytes probed are those the steps since then have read.
  // Out of line, so that the scan's loop stays as it is without it.
  QUIB_STRING_LIB_DETAIL_COLD bool MeasureOrSkip(Size i, Size need) noexcept {
    if (!met_ && i - measured_ >= kQuietSpan && !skipped_ && IsRarestAbsent(measured_, i)) {
      skipping_ = true;
      return true;
    }
    met_ = false;
    measured_ = i;
    Extend(need);
    return false;
  }

  // Whether the pattern's rarest byte (by rank) is absent from the bytes
  // that the steps at positions from `from` to `to` have read at its
  // position; finds that byte where ChooseFilter has not.
  bool IsRarestAbsent(Size from, Size to) noexcept {
    if (!filtered_) {
      rarest_ = RarestPosition();
    }
    return FindInBytes(text_ + from + rarest_, pattern_[rarest_], to - from) == nullptr;
  }

  // ScanFrom from one occurrence of the pattern's rarest byte (by rank) to
  // the next, each found with FindCharOrEnd (strchrnul where the C library
  // has it), which stops at the terminator too: where that byte is rare in
  // the text, one pass at the C library's speed both measures the text and
  // skips to the candidates, where the vector scan would measure it first
  // and then test two bytes at every position. Each candidate is compared
  // byte by byte, the compare stopping at the first difference (at the
  // terminator at the latest), and charged to the budget as the pattern's
  // length (once it is spent, fallback_ is set and the position returned
  // from which the two-way matcher goes on). Once the byte's occurrences
  // come closer than kSkipGap bytes apart on average, it clears skipping_
  // and returns the position the vector scan goes on from, for the rest of
  // the search: a text whose rarest byte is common is not skipped through
  // again.
  QUIB_STRING_LIB_DETAIL_COLD Size Skip(Size i, Size* count) noexcept {
    const Size k = rarest_;
    const char byte = pattern_[k];
    const Size start = skip_start_ < i ? skip_start_ : i;
    skip_start_ = kNone;
    Size hits = 0;
    for (;;) {
      // text_[i .. i + k) must be known to hold no terminator, and the
      // pattern must still fit; the search for the byte starts at i + k.
      if (safe_ < i + k && !length_known_) {
        Extend(i + k);
      }
      if (length_known_ && i + m_ > length_) {
        return kNone;
      }
      const Size q = i + k + FindCharOrEnd(text_ + i + k, byte);
      if (text_[q] == '\0') {
        SetTextLength(q);
        return kNone;
      }
      if (q >= safe_) {
        safe_ = q + 1;
      }
      const Size at = q - k;
      if (OccursAt(text_ + at, pattern_, m_)) {
        if (count == nullptr) {
          return at;
        }
        ++*count;
      }
      i = at + 1;
      if (Charge(at, m_ + kCandidateCost)) {
        return i;
      }
      if (++hits * kSkipGap > q - start + kSkipGap) {
        skipping_ = false;
        skipped_ = true;
        return i;
      }
    }
  }

  // The skipping scan goes back to the vector scan once the rarest byte
  // occurs more often than once in this many bytes (past its first):
  // a call of the C library and the check of its candidate cost about what
  // the vector scan and the measuring of that many bytes do.
  static constexpr Size kSkipGap = 1024;

  // The vector scan hands over to the skipping scan after this many
  // positions, at least, without a candidate between two measurings and
  // without the pattern's rarest byte (see MeasureOrSkip).
  static constexpr Size kQuietSpan = 256;

  // ScanFrom on a text shorter than kShortText bytes (the removal of all in
  // such a text): FindInShort (strstr without vectors), whose set-up is the
  // cheapest there and whose cost is bounded by the two lengths' product,
  // which the text's bound keeps linear in the pattern's; a removal or a
  // count calls it at most once an occurrence, so fewer than kShortText
  // times.
  QUIB_STRING_LIB_DETAIL_INLINE Size ScanShort(Size i, Size* count) noexcept {
    for (;;) {
      const Size from = FindInShort(text_ + i, pattern_, length_ - i);
      if (from == kNone) {
        return kNone;
      }
      const Size at = i + from;
      if (count == nullptr) {
        return at;
      }
      ++*count;
      i = at + 1;
    }
  }

  // ScanFrom on a measured text shorter than one step: the rest one position
  // at a time.
  QUIB_STRING_LIB_DETAIL_COLD Size ScanOneByOne(Size i, Size* count) noexcept {
    Size found = kNone;
    for (; i <= length_ - m_; ++i) {
      if (text_[i + lo_] == pattern_[lo_] && text_[i + hi_] == pattern_[hi_] &&
          Visit(i, count, found)) {
        return found;
      }
    }
    return kNone;
  }

  // Checks the candidate positions from a step at i, in order. true when
  // ScanFrom should return `found`: a match (when finding), or, once the
  // budget is spent, the position from which the two-way matcher goes on.
  QUIB_STRING_LIB_DETAIL_INLINE bool VisitLanes(Size i, std::uint64_t lanes, Size* count,
                                                Size& found) noexcept {
    return scan::ForEachLane(
        i, lanes, [this, count, &found](Size at) noexcept { return Visit(at, count, found); });
  }

  // VisitLanes out of line, for the last step of a scan: one function for
  // every width.
  QUIB_STRING_LIB_DETAIL_COLD bool VisitLastLanes(Size i, std::uint64_t lanes, Size* count,
                                                  Size& found) noexcept {
    return VisitLanes(i, lanes, count, found);
  }

  // The candidates of a step at i that the filter has kept, as VisitLanes
  // takes them. With vectors a pattern of up to kExactPattern bytes is
  // matched whole by one more step over the same positions: every lane left
  // is a match, counted or taken at once, and no candidate is checked one
  // byte at a time, however common the pattern's bytes are in the text.
  // Without vectors that step would be a byte loop per candidate, no
  // cheaper than the checks, which hand dense candidates over to the
  // two-way matcher.
  template <Size W>
  QUIB_STRING_LIB_DETAIL_INLINE bool VisitStep(Size i, std::uint64_t lanes, Size* count,
                                               Size& found) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
    if (m_ <= kExactPattern) {
      lanes = scan::KeepMatches<W>(text_ + i, pattern_, m_, lanes);
      if (lanes == 0) {
        return false;
      }
      if (count != nullptr) {
        *count += scan::CountLanes<W>(lanes);
        return false;
      }
      found = scan::FirstLane(i, lanes);
      // The step's later matches, for the next search (see ScanFrom); where
      // this search follows one that found a match (the removal of all),
      // those of the steps after it too, up to 64 positions from i and as
      // far as the text is measured: the next searches take them from there.
      ahead_ = lanes;
      Size width = W;
      if (ahead_end_ != 0) {
        for (; width < 64 && i + width + m_ + W - 1 <= safe_; width += W) {
          const std::uint64_t next =
              scan::Candidates<W>(text_ + i + width + lo_, hi_ - lo_, pattern_[lo_], pattern_[hi_]);
          if (next != 0) {
            ahead_ |= scan::KeepMatches<W>(text_ + i + width, pattern_, m_, next) << width;
          }
        }
      }
      ahead_at_ = i;
      ahead_end_ = i + width;
      return true;
    }
#endif
    return VisitLanes(i, lanes, count, found);
  }

#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
  // The longest pattern VisitStep matches whole: m loads a step.
  static constexpr Size kExactPattern = 16;
#endif

  // One candidate position: checks it, counts it when counting, and says
  // whether ScanFrom should return `found` (as VisitLanes does).
  bool Visit(Size at, Size* count, Size& found) noexcept {
    if (Check(at)) {
      if (count == nullptr) {
        found = at;
        return true;
      }
      ++*count;
    }
    if (fallback_) {
      found = at + 1;
      return true;
    }
    return false;
  }

  // Every candidate costs this much beyond the bytes it compares, so that a
  // filter that passes too often hands over to the linear matcher early.
  static constexpr Size kCandidateCost = 16;

  // Charges `bytes` compared at position `at` to the budget; true (and
  // fallback_ set) once it is spent.
  bool Charge(Size at, Size bytes) noexcept {
    work_ += bytes;
    if (work_ > 2 * at + 4 * m_ + 256) {
      fallback_ = true;
    }
    return fallback_;
  }

  // Whether the pattern occurs at `at`; charges the bytes compared and the
  // candidate's cost to the budget and sets fallback_ once it is spent. The
  // first sixteen bytes are compared inline, the rest with memcmp.
  bool Check(Size at) noexcept {
    const char* window = text_ + at;
    const Size head = m_ < 16 ? m_ : 16;
    for (Size k = 0; k < head; ++k) {
      if (window[k] != pattern_[k]) {
        Charge(at, k + 1 + kCandidateCost);
        return false;
      }
    }
    const bool match = head == m_ || std::memcmp(window + head, pattern_ + head, m_ - head) == 0;
    Charge(at, m_ + kCandidateCost);
    return match;
  }

  // The two bytes of the pattern the scan tests first: its rarest byte in
  // ordinary text (see ByteRanks), and its last byte where that differs in
  // value, otherwise the next rarest of another value. The last byte keeps
  // candidates apart on texts that repeat a piece of the pattern. Where
  // both match, a third byte is tested before any candidate is checked:
  // where the pattern's bytes are all common in the text, pairs of them
  // often match, and a third is far cheaper than a check.
  // The best rank or score so far is kept beside its position, so that
  // each step depends only on the previous comparison, not on reloading the
  // byte and its rank.
  QUIB_STRING_LIB_DETAIL_COLD void ChooseFilter() noexcept {
    const Size rarest = RarestPosition();
    const Size second = SecondOf(pattern_, m_, rarest);
    rarest_ = rarest;
    lo_ = rarest < second ? rarest : second;
    hi_ = rarest < second ? second : rarest;
    third_ = lo_;             // until candidates show up (see ChooseThird)
    third_chosen_ = m_ == 2;  // two bytes have no third
    filtered_ = true;
  }

  // The position of the pattern's rarest byte (RarestOf).
  Size RarestPosition() const noexcept { return RarestOf(pattern_, m_); }

  // The filter's set-up, which the scan calls at a step with candidates
  // while third_chosen_ is false. The scan starts with the pattern's first
  // and last bytes and its middle one, which cost nothing to choose, and
  // counts its steps with candidates (busy_); at the kBusySteps-th this
  // chooses the filter by rank (ChooseFilter) and returns true, with
  // refilter_ set, so that ScanFrom starts the scan again from that step
  // with those bytes; at the next such step it chooses the third byte
  // (ChooseThird). A search that ends within a few steps, or meets few
  // candidates, never pays for the ranking; one whose candidates keep
  // coming does, once.
  QUIB_STRING_LIB_DETAIL_COLD bool SetUp() noexcept {
    if (filtered_) {
      ChooseThird();
      return false;
    }
    ChooseFilter();
    refilter_ = true;
    return true;
  }
  static constexpr Size kBusySteps = 4;

  // The third byte the scan tests, chosen at the first step with
  // candidates after ChooseFilter (see SetUp): the rarest of the pattern's positions (for a long
  // one, of its first, last and quarter positions) other than the first
  // two, of a value other than theirs where there is one.
  QUIB_STRING_LIB_DETAIL_COLD void ChooseThird() noexcept {
    const char first_byte = pattern_[lo_];
    const char second_byte = pattern_[hi_];
    const auto third_score = [first_byte, second_byte](char c) noexcept {
      return Rank(c) + (c == first_byte || c == second_byte ? 256U : 0U);
    };
    third_ = lo_;
    unsigned best = 512;
    // Every position of a short pattern, five spread over a longer one: a
    // cost that stays the same for every length.
    const Size step = m_ <= 8 ? 1 : (m_ - 1) / 4;
    for (Size k = 0; k < m_; k += step) {
      const unsigned value = third_score(pattern_[k]);
      if (k != lo_ && k != hi_ && value < best) {
        third_ = k;
        best = value;
      }
    }
    third_chosen_ = true;
  }

  static unsigned Rank(char c) noexcept {
    return ByteRanks<>::kRank[static_cast<unsigned char>(c)];
  }

  // Grows the prefix known to hold no terminator to `need` bytes, or finds
  // the terminator first, a prefix at a time (NextPrefix): an early match
  // pays for little beyond it, and a 4 KiB text takes three calls. Bytes the
  // caller has measured (SetKnownPrefix) are not read again.
  QUIB_STRING_LIB_DETAIL_COLD void Extend(Size need) noexcept {
    while (safe_ < need) {
      const Size next = NextPrefix(safe_);
      const Size from = safe_ > known_ ? safe_ : known_;  // below next
      if (const char* end = FindInBytes(text_ + from, '\0', next - from)) {
        length_ = static_cast<Size>(end - text_);
        length_known_ = true;
        safe_ = length_;
        return;
      }
      safe_ = next;
    }
  }
#endif

  const char* text_;
  const char* pattern_;
  Size m_;
  Size length_ = 0;
  bool length_known_ = false;
  Size safe_ = 0;  // text_[0..safe_) holds no terminator
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  Size known_ = 0;  // and text_[0..known_), measured by the caller
  Size work_ = 0;   // bytes the vector scan has checked, and candidates' costs
  bool fallback_ = false;
  bool filtered_ = false;      // lo_, hi_ chosen by rank (ChooseFilter)
  Size busy_ = 0;              // steps with candidates until then (SetUp)
  bool refilter_ = false;      // and the vector scan is to restart with it
  Size lo_ = 0;                // the pattern's positions whose bytes the scan tests first
  Size hi_ = 0;                // (its first and last until ChooseFilter; 0 before the first scan)
  Size third_ = 0;             // and the position it tests where those two match
  bool third_chosen_ = false;  // true once ChooseThird has (see SetUp)
  Size rarest_ = 0;            // the position of its rarest byte (Skip)
  bool skipping_ = false;      // the scan skips to the rarest byte (Skip)
  bool skipped_ = false;       // and has gone back to the vector scan
  Size skip_start_ = kNone;    // where a caller's skip began (StartSkipping)
  Size measured_ = 0;          // where the vector scan started or last measured
  bool met_ = false;           // and whether it has met a candidate since
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
  std::uint64_t ahead_ = 0;  // the matches of the step that found the last one,
  Size ahead_at_ = 0;        // the step's first position
  Size ahead_end_ = 0;       // and the one after it (0 before any: see ScanFrom)
#endif
#endif
  bool factorized_ = false;
  TwoWay two_way_{};
};

// ===========================================================================
// 8. Search front door
// The first occurrence of a pattern, routed by the text's length and the
// pattern's: the short-text search, the early test of a long text, the
// finder. Uses: 3, 4, 6, 7.
// ===========================================================================

// The first occurrence of textB in textA from `finder`'s first search, at
// or after `from`; lenA as FindFirst sets it.
QUIB_STRING_LIB_DETAIL_INLINE constexpr Size FirstFrom(Finder& finder, Size from,
                                                       Size& lenA) noexcept {
  const Size first = finder.Next(from);
  if (first == kNone) {
    lenA = finder.TextLength();  // known once a search has failed
  }
  return first;
}

// The first occurrence of textB (of lenB >= 2 bytes) in textA at or after
// `from`, or kNone, where every earlier position is ruled out and textA's
// first `safe` bytes hold no terminator; lenA as FindFirst sets it. Out of
// line, so that a search that ends early does not pay for its set-up.
QUIB_STRING_LIB_DETAIL_COLD constexpr Size FindWithFinder(const char* textA, const char* textB,
                                                          Size lenB, Size safe, Size from,
                                                          Size& lenA) noexcept {
  Finder finder(textA, textB, lenB, safe);
  return FirstFrom(finder, from, lenA);
}

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// FindWithFinder where the early test hands over (see below): textA's first
// `safe` bytes are the whole text where `measured`, and the search starts by
// skipping to the pattern's byte at `rarest` unless that is kNone (see
// Finder::StartSkipping), the skip counted from `skipped` (at most `from`).
QUIB_STRING_LIB_DETAIL_COLD inline Size FindAfterEarlyTest(const char* textA, const char* textB,
                                                           Size lenB, Size safe, bool measured,
                                                           Size from, Size rarest, Size skipped,
                                                           Size& lenA) noexcept {
  Finder finder(textA, textB, lenB, safe);
  if (measured) {
    finder.SetTextLength(safe);
  }
  if (rarest != kNone) {
    finder.StartSkipping(rarest, skipped);
  }
  return FirstFrom(finder, from, lenA);
}
#endif

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// The early test, the first stretch of a long search at run time: the
// first occurrence of a pattern of two bytes or more in a text whose first
// kShortText bytes hold no terminator, found with no set-up at all. Those
// bytes are searched as a short text's are (FindByPairs, which needs no
// pattern length); past them, the pattern's first and last bytes are tested
// 16 positions a step, or 32 where the processor has AVX2 (see Widest), over
// the prefix known to hold no terminator, which grows by memchr in the
// chunks the finder's would (see Finder::Extend), up
// to kEarlyChecks candidates in all, so that the work stays linear in the
// bytes passed. The finder takes over where the work met calls for it (more
// candidates, kEarlyReach bytes passed, or a first chunk past kShortText
// that lacks the pattern's rarest byte), from what the early test has
// learnt of the text, so that nothing is done twice. Patterns of up to
// kEarlyPattern bytes go past the first bytes so (a step of W positions at
// i reads up to byte i + W - 2 + m, a block of four up to i + 4W - 2 + m);
// longer ones go to the finder there.
constexpr Size kEarlyPattern = kShortText - 15;
// The prefix measured at the second growth of 128 bytes by Finder::Extend
// (128, 576, 2368): the finder's next chunk is the one it would measure.
constexpr Size kEarlyReach = 4 * (4 * kShortText + 64) + 64;

// Whether x[0..m) occurs at p, whose first and last bytes match x's.
QUIB_STRING_LIB_DETAIL_INLINE bool MatchesInside(const char* p, const char* x, Size m) noexcept {
  Size k = 1;
  while (k < m - 1 && p[k] == x[k]) {
    ++k;
  }
  return k >= m - 1;
}

// The lanes of the first of the steps of W positions at i, i + W, ... that
// fit before `last`, the last position a step of 16 may start at, then of
// the steps of 16 up to `last`, with a position k where p[k] == a and
// p[k + gap] == b: i set to that step and `width` to its positions; or 0,
// with i past `last`. Blocks of 4W positions are tested first where they
// fit: the common case is a block with none.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t NextBusyStep(const char* p, Size& i, Size last,
                                                         Size gap, char a, char b,
                                                         Size& width) noexcept {
  while (i + (W - 16) <= last) {
    const bool block = i + (4 * W - 16) <= last;
    if (block && !scan::AnyCandidate<W>(p + i, gap, a, b)) {
      i += 4 * W;
      continue;
    }
    for (const Size end = block ? i + 3 * W : last - (W - 16); i <= end; i += W) {
      const std::uint64_t lanes = scan::Candidates<W>(p + i, gap, a, b);
      if (lanes != 0) {
        width = W;
        return lanes;
      }
    }
  }
  for (; W > 16 && i <= last; i += 16) {
    const std::uint64_t lanes = scan::Candidates<16>(p + i, gap, a, b);
    if (lanes != 0) {
      width = 16;
      return lanes;
    }
  }
  return 0;
}

// The position of the pattern x[0..m)'s rarest byte (Finder::RarestOf)
// where the text p[from..to) that the early test has passed lacks that
// byte at its position, otherwise kNone: then the finder skips from one
// occurrence of that byte to the next (see Finder::Skip), at the C
// library's speed. Out of line, so that the early test's steps keep their
// registers.
QUIB_STRING_LIB_DETAIL_COLD inline Size RarestSkipped(const char* p, const char* x, Size m,
                                                      Size from, Size to) noexcept {
  const Size rarest = Finder::RarestOf(x, m);
  return FindInBytes(p + from + rarest, x[rarest], to - from) == nullptr ? rarest : kNone;
}

// The early test past the first kShortText bytes, from position i, with
// `checks` candidates checked, in steps of W positions (and of 16 where
// fewer fit in the measured prefix).
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE Size EarlyTestPastAt(const char* text, const char* pattern, Size m,
                                                   Size i, Size checks, Size& lenA) noexcept {
  const auto matches = [text, pattern, m](Size at) noexcept {
    return MatchesInside(text + at, pattern, m);
  };
  const char first = pattern[0];
  const char last_byte = pattern[m - 1];
  Size safe = kShortText;
  bool measured = false;
  Size tested = kShortText;  // where the stretch RarestSkipped tests starts
  // The search's result where the step at j stops it; kNone to go on.
  Size result = kNone;
  const auto stops = [&](Size j, std::uint64_t lanes) noexcept {
    const Size at = CheckEarly(j, lanes, matches, checks);
    if (at == kNone) {
      return false;
    }
    result = checks != kEarlyChecks
                 ? at
                 : FindAfterEarlyTest(text, pattern, m, safe, measured, at, kNone, at, lenA);
    return true;
  };
  for (;;) {
    if (safe >= kEarlyReach) {
      return FindAfterEarlyTest(text, pattern, m, safe, false, i,
                                RarestSkipped(text, pattern, m, tested, i), i, lenA);
    }
    const Size chunk = 3 * safe + 64;
    if (const char* end = FindInBytes(text + safe, '\0', chunk)) {
      safe = static_cast<Size>(end - text);
      measured = true;
      lenA = safe;
    } else {
      safe += chunk;
    }
    // The steps from i to the last whose reads lie in the prefix (safe >=
    // kShortText >= m + 15).
    const Size last = safe - m - 15;
    while (i <= last) {
      Size width = 0;
      const std::uint64_t lanes = NextBusyStep<W>(text, i, last, m - 1, first, last_byte, width);
      if (lanes == 0) {
        break;
      }
      if (stops(i, lanes)) {
        return result;
      }
      i += width;
    }
    if (measured) {
      // Fewer than 16 start positions are left: one more step, ending at
      // the last one, with the positions already passed masked off.
      if (i + m <= safe) {
        const Size j = safe - m - 15;
        const std::uint64_t lanes =
            scan::ClearLowLanes(scan::Candidates<16>(text + j, m - 1, first, last_byte), i - j);
        if (lanes != 0 && stops(j, lanes)) {
          return result;
        }
      }
      return kNone;
    }
    // A stretch that lacks the pattern's rarest byte: its next occurrence
    // (strchrnul, which stops at the terminator), where the finder goes on
    // skipping from one to the next. A text that ends first holds no
    // occurrence, and no finder is set up for it.
    const Size rarest = RarestSkipped(text, pattern, m, tested, i);
    if (rarest != kNone) {
      const Size next = i + rarest + FindCharOrEnd(text + i + rarest, pattern[rarest]);
      if (text[next] == '\0') {
        lenA = next;
        return kNone;
      }
      return FindAfterEarlyTest(text, pattern, m, next >= safe ? next + 1 : safe, false,
                                next - rarest, rarest, i, lenA);
    }
    tested = i;
  }
}

// EarlyTestPastAt in steps of 16 positions. Out of line, so that the first
// bytes' steps keep their registers.
QUIB_STRING_LIB_DETAIL_COLD inline Size EarlyTestPast16(const char* text, const char* pattern,
                                                        Size m, Size i, Size checks,
                                                        Size& lenA) noexcept {
  return EarlyTestPastAt<16>(text, pattern, m, i, checks, lenA);
}

#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
// EarlyTestPastAt in steps of 32 positions, compiled for AVX2 (so out of
// line too).
__attribute__((target("avx2,popcnt"))) inline Size EarlyTestPast32(const char* text,
                                                                   const char* pattern, Size m,
                                                                   Size i, Size checks,
                                                                   Size& lenA) noexcept {
  return EarlyTestPastAt<32>(text, pattern, m, i, checks, lenA);
}
#endif

// The early test past the first kShortText bytes at the widest step the
// processor supports, up to 32 positions.
QUIB_STRING_LIB_DETAIL_INLINE Size EarlyTestPast(const char* text, const char* pattern, Size m,
                                                 Size i, Size checks, Size& lenA) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
  if (scan::Widest() >= 32) {
    return EarlyTestPast32(text, pattern, m, i, checks, lenA);
  }
#endif
  return EarlyTestPast16(text, pattern, m, i, checks, lenA);
}

// FindInLong from the candidate at `at` its first steps stopped at,
// `checked` as for FindInShortFrom: the candidate checked by MatchesRest
// where it is undecided, then the finder from the first candidate not ruled
// out.
QUIB_STRING_LIB_DETAIL_COLD inline Size FindInLongFrom(const char* textA, const char* textB,
                                                       Size at, Size checked, Size& lenA) noexcept {
  if (checked == kUndecided) {
    if (MatchesRest(textA + at, textB, kShortText - at)) {
      return at;
    }
    ++at;
  }
  return FindAfterEarlyTest(textA, textB, Length(textB), kShortText, false, at, kNone, at, lenA);
}

// FindFirst at run time on a text whose first kShortText bytes hold no
// terminator: the early test (see above), then the finder where it hands
// over. Out of line, so that the short-text search before it saves next to
// nothing.
QUIB_STRING_LIB_DETAIL_COLD inline Size FindInLong(const char* textA, const char* textB,
                                                   Size& lenA) noexcept {
  if (textB[0] == '\0') {
    return 0;
  }
  if (textB[1] == '\0') {
    return FindCharOrMeasure(textA, textB[0], lenA);
  }
  Size checks = 0;
  Size i = 0;  // the steps of FindByPairs reach text[kShortText]
  const Size at = FindByPairs(textA, textB, kShortText, i, checks);
  if (at != kNone) {
    return checks < kEarlyChecks ? at : FindInLongFrom(textA, textB, at, checks, lenA);
  }
  const Size lenB = Length(textB);
  if (lenB > kEarlyPattern) {
    return FindWithFinder(textA, textB, lenB, kShortText, kShortText, lenA);
  }
  return EarlyTestPast(textA, textB, lenB, kShortText, checks, lenA);
}
#endif

// FindFirst in constant evaluation and in builds without the engine: the
// finder, after the patterns of fewer than two bytes. Out of line, as the
// run-time searches are.
QUIB_STRING_LIB_DETAIL_COLD constexpr Size FindByPatternLength(const char* textA, const char* textB,
                                                               Size& lenA) noexcept {
  const Size lenB = Length(textB);
  if (lenB == 0) {
    return 0;
  }
  if (lenB == 1) {
    return FindCharOrMeasure(textA, textB[0], lenA);
  }
  return FindWithFinder(textA, textB, lenB, 0, 0, lenA);
}

// First occurrence of textB in textA, or kNone; an empty textB occurs at 0.
// `lenA` is set to textA's length where the search has measured it, and
// left as it is otherwise: always on kNone, and on a match at run time in a
// text shorter than kShortText bytes or one the early test measured whole
// before the match. At run time a text shorter than kShortText bytes goes to
// the short-text search and a longer one to the early test, before even
// textB is measured: there, nothing is cheaper.
constexpr Size FindFirst(const char* textA, const char* textB, Size& lenA) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    if (const char* end = ShortEnd(textA)) {
      lenA = static_cast<Size>(end - textA);
      return FindInShort(textA, textB, lenA);
    }
    return FindInLong(textA, textB, lenA);
  }
#endif
  return FindByPatternLength(textA, textB, lenA);
}

constexpr Size FindFirst(const char* textA, const char* textB) noexcept {
  Size unused = kNone;
  return FindFirst(textA, textB, unused);
}

// The start of CountStringBInStringA at run time: true, with `count` set,
// where the count ends there (a pattern of two bytes or more in a short
// text), otherwise false with `safe` set to the leading bytes of textA
// known to hold no terminator. Elsewhere false.
constexpr bool CountShortAtRunTime(const char* textA, const char* textB, Size& safe,
                                   std::uint32_t& count) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  if (const char* end = ProbeShortText(textA, textB, safe)) {
    count = Narrow(CountInShort(textA, textB, static_cast<Size>(end - textA)));
    return true;
  }
#else
  static_cast<void>(textA);
  static_cast<void>(textB);
  static_cast<void>(safe);
#endif
  static_cast<void>(count);
  return false;
}

// Index of the first occurrence for a miss: lenA - lenB when textB fits in
// textA, otherwise all bits set.
constexpr std::uint32_t MissIndex(Size lenA, Size lenB) noexcept {
  return lenB <= lenA ? Narrow(lenA - lenB) : 0xFFFFFFFFU;
}

// ===========================================================================
// 9. Removal engine
// RemoveAllStringBFromStringA in one left-to-right pass: the junctions
// between kept text and the rest, and the occurrences of the rest. Uses: 4, 7.
// ===========================================================================

// Patterns of up to this many bytes are looked for by the removals' steps
// of a few positions (around a junction, right after an occurrence) one
// position at a time: at most kNear positions of at most kNear bytes each,
// a constant times the m bytes each removal deletes, and cheaper than the
// linear matcher's set-up for such short stretches.
constexpr Size kNear = 8;

// Candidates a stretch of a longer pattern compares whole before the
// matcher takes the rest of it (SearchStretch), and shifts of a pattern
// MayOverlap looks at.
constexpr Size kStretchChecks = 4;

#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
// One candidate j of SearchStretch, whose first and last bytes match the
// pattern's: true where the search of the stretch ends there, with `found`
// set to its result.
inline bool VisitStretch(const char* p, Size n, Size j, Finder& finder, Size m, Size& checks,
                         Size* count, Size& found) noexcept {
  if (checks == kStretchChecks) {
    if (count != nullptr) {
      *count += finder.Matcher().Count(p, n, j);
      found = kNone;
    } else {
      found = finder.Matcher().Find(p, n, j);
    }
    return true;
  }
  ++checks;
  if (Equal(p + j + 1, finder.Pattern() + 1, m - 2)) {
    if (count == nullptr) {
      found = j;
      return true;
    }
    ++*count;
  }
  return false;
}

// At run time, the occurrences of a pattern of more than kNear bytes (m) in
// p[0..n), a stretch of under 3m bytes (a junction, or the bytes after an
// occurrence): the first, or kNone; or, with `count` not null, their
// number, added to *count (and kNone returned). Positions whose first and
// last bytes match the pattern's (16 at a time while a step's bytes lie in
// the stretch) are compared whole, and after kStretchChecks such compares
// the two-way matcher takes the rest: a stretch costs O(m) either way, and
// the matcher's set-up is paid only where candidates are that dense.
inline Size SearchStretch(const char* p, Size n, Finder& finder, Size m, Size* count) noexcept {
  const char first = finder.Pattern()[0];
  const char last = finder.Pattern()[m - 1];
  Size checks = 0;
  Size found = kNone;
  Size j = 0;
  // A step at j reads p[j .. j + m + 15).
  for (; j + m + 15 <= n; j += 16) {
    for (std::uint64_t lanes = scan::Candidates<16>(p + j, m - 1, first, last); lanes != 0;
         lanes &= lanes - 1) {
      if (VisitStretch(p, n, j + scan::LowestLane(lanes), finder, m, checks, count, found)) {
        return found;
      }
    }
  }
  for (; j + m <= n; ++j) {
    if (p[j] == first && p[j + m - 1] == last &&
        VisitStretch(p, n, j, finder, m, checks, count, found)) {
      return found;
    }
  }
  return found;
}
#endif

// Whether an occurrence of x[0..m) may overlap another: false only where no
// shift d in [1, m) has x[d] == x[0] and, for a pattern of more than kNear
// bytes, x[m - 1 - d] == x[m - 1], which an overlap at distance d needs.
// The shifts are found with FindByte, and after kStretchChecks of them the
// answer is yes: a few calls, and no compare of the pattern with itself. It
// keeps the count of overlaps (OverlapsAfter) off most long patterns; a
// short pattern's count costs less than the closer look.
constexpr bool MayOverlap(const char* x, Size m) noexcept {
  if (m <= kNear) {
    return FindByte(x + 1, x[0], m - 1) != m - 1;
  }
  for (Size d = 1 + FindByte(x + 1, x[0], m - 1), shifts = 0; d < m;
       d += 1 + FindByte(x + d + 1, x[0], m - 1 - d)) {
    if (x[m - 1 - d] == x[m - 1] || ++shifts == kStretchChecks) {
      return true;
    }
  }
  return false;
}

// Originals of a pattern that overlap the one at `at` from the right: those
// starting in (at, at + m). Only the pattern's bytes and the m - 1 bytes
// after the occurrence are read.
constexpr Size OverlapsAfter(const char* text, Size at, Size m, Finder& finder) noexcept {
  const char* after = text + at + 1;
  Size count = 0;
  if (m <= kNear) {
    for (Size j = 0; j < m - 1; ++j) {
      count += OccursAt(after + j, finder.Pattern(), m) ? 1U : 0U;
    }
    return count;
  }
  const Size n = FindByte(after, '\0', 2 * m - 2);
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    SearchStretch(after, n, finder, m, &count);
    return count;
  }
#endif
  return finder.Matcher().Count(after, n, 0);
}

// The first occurrence of x[0..m) in p[0..n) (the bytes of a junction), or
// kNone.
constexpr Size FindInJunction(const char* p, Size n, Finder& finder, Size m) noexcept {
  if (m <= kNear) {
    for (Size j = 0; j + m <= n; ++j) {
      if (OccursAt(p + j, finder.Pattern(), m)) {
        return j;
      }
    }
    return kNone;
  }
#if defined(QUIB_STRING_LIB_DETAIL_ENGINE_HERE)
  if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
    return SearchStretch(p, n, finder, m, nullptr);
  }
#endif
  return finder.Matcher().Find(p, n, 0);
}

// The first occurrence at or after `read`, or kNone. Dense occurrences
// follow each other closely: for a short pattern, while occurrences come
// within kNear positions of where the look for them starts (`near`, which
// this updates), the next kNear positions are tried one at a time before
// the matcher is called; sparse ones go to the matcher at once.
constexpr Size NextOccurrence(const char* text, Size read, Finder& finder, Size m,
                              bool& near) noexcept {
  Size from = read;
  if (near && m <= kNear) {
    for (; from < read + kNear; ++from) {
      if (text[from] == '\0') {
        return kNone;
      }
      if (OccursAt(text + from, finder.Pattern(), m)) {
        return from;
      }
    }
  }
  const Size next = finder.Next(from);
  near = next - read < kNear;  // never for kNone: the text fits in memory
  return next;
}

// The bytes the kept text may end with where an occurrence of x[0..m)
// forms across the junction with the rest, which holds the last kept byte
// at one of x's first m - 1 positions: a bit for each of those bytes'
// values modulo 128, for a pattern of up to kLongest bytes (every bit for
// a longer one, whose junction costs O(m) anyway, so that a removal of one
// occurrence does not pay m more steps). MayEnd is false only for a byte
// none of them shares its bit with; the removals then borrow nothing (and
// write nothing) for that junction, whose kept bytes alone, fewer than m,
// hold no occurrence.
struct JunctionHeads {
  static constexpr Size kLongest = 16;
  constexpr JunctionHeads(const char* x, Size m) noexcept {
    if (m > kLongest) {
      word[0] = ~std::uint64_t{0};
      word[1] = ~std::uint64_t{0};
      return;
    }
    for (Size k = 0; k + 1 < m; ++k) {
      const auto u = static_cast<unsigned char>(x[k]);
      word[(u >> 6) & 1U] |= std::uint64_t{1} << (u & 63U);
    }
  }
  constexpr bool MayEnd(char c) const noexcept {
    const auto u = static_cast<unsigned char>(c);
    return ((word[(u >> 6) & 1U] >> (u & 63U)) & 1U) != 0;
  }
  std::uint64_t word[2] = {};
};

// The leading bytes of a text the removal of all measures before it
// starts. Where the build has vectors, a text that holds no terminator in
// them has the rest of the kMaskText bytes RemoveByMask takes measured
// after; a longer text's finder still starts from these
// (RemoveEveryOccurrence).
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
constexpr Size kRemovalProbe = 512;
#else
constexpr Size kRemovalProbe = kShortText;
#endif

// RemoveAllStringBFromStringA for a pattern of m >= 2 bytes, where
// text[0..safe) is known to hold no terminator and `length` is the text's
// length if the caller has measured it (kNone otherwise).
//
// The removals happen as if one at a time, each taking the occurrence that
// is first at that moment, as many times as the pattern occurred at the
// start. One left-to-right pass does that: text[0..kept) is the text so far,
// free of occurrences, and text[read..] is the untouched rest. The next
// occurrence is either one that forms across the junction, starting in the
// last m - 1 kept bytes, or the next one of the rest. The first is looked
// for in those bytes plus the first m - 1 of the rest, copied behind them
// (the gap is at least m bytes wide, so the copy never reaches the rest),
// unless the last kept byte rules it out (JunctionHeads); the second with
// the matcher. Each look at the junction is followed by a removal, which
// deletes m bytes, so the junction costs O(length) in all.
//
// The count taken at the start is only needed once an occurrence forms
// across a junction: until then each removal takes an occurrence of the
// original text, so there were at least that many. Until then the original
// occurrences that start before `read` and were not removed (those
// overlapping a removed one) are tallied as the pass goes; at the first
// formed occurrence the rest, still untouched, is counted once, and the two
// give the removals left.
constexpr void RemoveEveryOccurrence(char* text, const char* pattern, Size m, Size safe,
                                     Size length) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
  // The finder's search starts from at most the probe's bytes, as its skips
  // of quiet stretches begin where it takes the next prefix; the rest of
  // `safe`, at most the mask's bound, it does not measure again.
  static_assert(kMaskText < Finder::NextPrefix(kRemovalProbe), "SetKnownPrefix's bound");
  Finder finder(text, pattern, m, safe < kRemovalProbe ? safe : kRemovalProbe);
  finder.SetKnownPrefix(safe);
#else
  Finder finder(text, pattern, m, safe);
#endif
  if (length != kNone) {
    finder.SetTextLength(length);
  }
  const Size first = finder.Next(0);
  if (first == kNone) {
    return;
  }
  const bool may_overlap = MayOverlap(pattern, m);
  Size kept = first;
  Size read = first + m;
  // The removals left once the count taken at the start matters (kNone
  // until then), and until then the originals tallied beyond the removals.
  Size left = kNone;
  Size ahead = may_overlap ? OverlapsAfter(text, first, m, finder) : 0;
  bool near = true;  // whether the last occurrence came close (NextOccurrence)
  const JunctionHeads heads(pattern, m);
  while (left != 0) {
    const Size borrowed =
        kept != 0 && heads.MayEnd(text[kept - 1]) ? FindByte(text + read, '\0', m - 1) : 0;
    MoveDown(text + kept, text + read, borrowed);
    const Size low = kept >= m - 1 ? kept - (m - 1) : 0;
    const Size formed = FindInJunction(text + low, kept + borrowed - low, finder, m);
    if (formed != kNone) {
      if (left == kNone) {
        left = ahead + finder.CountFrom(read);
        if (left == 0) {
          break;
        }
      }
      const Size start = low + formed;
      read += start + m - kept;
      kept = start;
      --left;
      continue;
    }
    const Size next = NextOccurrence(text, read, finder, m, near);
    if (next == kNone) {
      break;
    }
    MoveDown(text + kept, text + read, next - read);
    kept += next - read;
    read = next + m;
    if (left != kNone) {
      --left;
    } else if (may_overlap) {
      ahead += OverlapsAfter(text, next, m, finder);
    }
  }
  // The rest and its terminator move down behind the kept text.
  MoveDown(text + kept, text + read, finder.TextLength() - read + 1);
}

#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
// One bit for each position of a text of fewer than kMaskText bytes, in
// as many words as `positions` need. The words are not initialized: the
// pass writes each word in use before it reads it.
struct TextMask {
  explicit TextMask(Size positions) noexcept : words((positions + 63) / 64) {}

  // The lowest position at or after `from` set, or kNone.
  Size Next(Size from) const noexcept {
    Size w = from / 64;
    if (w >= words) {
      return kNone;
    }
    std::uint64_t bits = word[w] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
      if (++w >= words) {
        return kNone;
      }
      bits = word[w];
    }
    return w * 64 + scan::LowestLane(bits);
  }

  std::uint64_t word[kMaskText / 64];
  Size words;  // those in use
};

// The words [from, to) of a mask of positions: bit k of word w is set
// where p[64w + k] == a and p[64w + k + gap] == b. W positions a step;
// returns the words or'ed.
template <Size W>
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t FillWords(const char* p, Size gap, char a, char b,
                                                      std::uint64_t* word, Size from,
                                                      Size to) noexcept {
  std::uint64_t any = 0;
  for (Size w = from; w < to; ++w) {
    std::uint64_t bits = 0;
    for (Size k = 0; k < 64; k += W) {
      bits |= scan::Candidates<W>(p + 64 * w + k, gap, a, b) << k;
    }
    word[w] = bits;
    any |= bits;
  }
  return any;
}

#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
// FillWords 32 positions a step, compiled for AVX2.
__attribute__((target("avx2,popcnt"))) inline std::uint64_t FillWords32(
    const char* p, Size gap, char a, char b, std::uint64_t* word, Size from, Size to) noexcept {
  return FillWords<32>(p, gap, a, b, word, from, to);
}
#endif

// FillWords at the widest step the processor supports, up to 32 positions,
// for two words or more (one is filled 16 positions a step, in line).
QUIB_STRING_LIB_DETAIL_INLINE std::uint64_t FillWordsWidest(const char* p, Size gap, char a, char b,
                                                            std::uint64_t* word, Size from,
                                                            Size to) noexcept {
#if defined(QUIB_STRING_LIB_DETAIL_WIDE32)
  if (to - from >= 2 && scan::Widest() >= 32) {
    return FillWords32(p, gap, a, b, word, from, to);
  }
#endif
  return FillWords<16>(p, gap, a, b, word, from, to);
}

// The search of RemoveByMask: the positions of a text of n (< kMaskText)
// bytes where bytes of the pattern (m >= 2) match, gathered into `found`
// and compared whole, so that `found` ends up holding every original
// occurrence and `total` their count.
struct MaskSearch {
  MaskSearch(char* t, const char* p, Size length, Size n, TextMask& mask) noexcept
      : text(t), pattern(p), m(length), last(n - length), found(mask), hi(length - 1) {}

  // A text of fewer than 256 positions, by the first and last bytes: the
  // positions of the first 16 bytes and the last bytes of the 16 that end
  // the text, shifted to the positions their occurrences would start at, or
  // steps of 16, the last one ending at the last position (its lanes before
  // the position it stands for dropped, so that none crosses a word). False
  // where the compares cost more than twice the text (Compare).
  QUIB_STRING_LIB_DETAIL_HOT bool Short() noexcept {
    const char a = pattern[0];
    const char b = pattern[m - 1];
    if (last < 15) {
      const Size n = last + m;
      if (n >= 16) {
        found.word[0] = scan::KeepWhere<16>(text, a, ~std::uint64_t{0}) &
                        (scan::KeepWhere<16>(text + n - 16, b, ~std::uint64_t{0}) >> (15 - last));
      } else {
        found.word[0] = 0;
        for (Size i = 0; i <= last; ++i) {
          found.word[0] |= (static_cast<std::uint64_t>(text[i] == a) &
                            static_cast<std::uint64_t>(text[i + m - 1] == b))
                           << i;
        }
      }
      return Compare(0, 1);
    }
    found.word[0] = 0;
    found.word[1] = 0;
    found.word[2] = 0;
    found.word[3] = 0;
    Size i = 0;
    for (; i + 15 <= last; i += 16) {
      found.word[i / 64] |= scan::Candidates<16>(text + i, m - 1, a, b) << (i % 64);
    }
    if (i <= last) {
      const Size at = last - 15;
      found.word[i / 64] |= scan::Candidates<16>(text + at, m - 1, a, b) >> (i - at) << (i % 64);
    }
    return Compare(0, found.words);
  }

  // A text of 256 positions or more: its candidates by the first and last
  // bytes, which cost nothing to choose, gathered 128 and then 512 at a
  // time, each block's compared whole before the next block's are gathered.
  // Where the compares cost more than twice the text they have passed, or
  // the candidates that are no occurrence cost more than the steps over it
  // (see Compare), the search goes on from that block with the finder's
  // filter (BetterFilter), and fails where that costs too much as well.
  // After a first block without candidates, a rest of 512 positions or
  // more, long beside the pattern, is skipped to the first occurrence of the
  // pattern's rarest byte.
  QUIB_STRING_LIB_DETAIL_HOT bool Long() noexcept {
    escalate = true;
    for (Size from = 0;; from = block) {
      if (Gather(from)) {
        return true;
      }
      if (lo != 0 || ranked_lo == 0) {  // refiltered already, or no other filter
        return false;
      }
      // The words before the block whose compares grew too costly hold
      // its occurrences exactly; the search goes on from that block.
      lo = ranked_lo;
      candidates = 0;
    }
  }

  // Long's steps from word `from` on. The rest past the last whole word,
  // fewer than 64 positions, is a block of its own: the word that ends at
  // the last position, its lanes before the rest dropped. Where it fails,
  // `block` is the word its last block starts at.
  QUIB_STRING_LIB_DETAIL_HOT bool Gather(Size from) noexcept {
    const char a = pattern[lo];
    const char b = pattern[hi];
    const Size gap = hi - lo;
    const Size whole = (last + 1) / 64;  // words of 64 positions
    Size w = from;
    while (w < found.words) {
      block = w;
      std::uint64_t any = 0;
      if (w < whole) {
        const Size span = w == 0 ? 2 : 8;
        w = whole - w > span ? w + span : whole;
        any = FillWordsWidest(text + lo, gap, a, b, found.word, block, w);
      } else {
        const Size at = last - 63;
        FillWords<16>(text + at + lo, gap, a, b, &any, 0, 1);
        any >>= 64 * w - at;
        found.word[w++] = any;
      }
      if (any != 0) {
        if (!Compare(block, w)) {
          return false;
        }
      } else if (!skipped && w <= whole && last + 1 - 64 * w >= (m > 64 ? 8 * m : 512)) {
        // A first quiet block, and a long rest, long beside the pattern too
        // (whose ranking costs its length): the rest skipped up to the word
        // of the first occurrence of the pattern's rarest byte, or the
        // search ends.
        skipped = true;
        const Size r = Finder::RarestOf(pattern, m);
        const char* at = FindInBytes(text + 64 * w + r, pattern[r], last + 1 - 64 * w);
        const Size to = at == nullptr ? found.words : (static_cast<Size>(at - text) - r) / 64;
        for (; w < to; ++w) {
          found.word[w] = 0;
        }
      }
    }
    return true;
  }

  // Compares the candidates of words [from, to) whole (but for the first
  // and last bytes, where those are the filter's); `found` keeps the
  // occurrences. False where the compares grew too costly: more than
  // kEarlyChecks candidates, m - 1 bytes each, against twice the bytes up to
  // the last one's end, or, where `escalate` is set, more than kEarlyChecks
  // that are no occurrence, m + kFailureCost bytes each, against those bytes
  // once, while BetterFilter finds another filter.
  QUIB_STRING_LIB_DETAIL_HOT bool Compare(Size from, Size to) noexcept {
    const Size known = lo == 0 ? 1 : 0;
    const Size before = total;
    for (Size w = from; w < to; ++w) {
      for (std::uint64_t bits = found.word[w]; bits != 0; bits &= bits - 1) {
        const Size lane = scan::LowestLane(bits);
        const Size at = w * 64 + lane;
        if (++candidates > kEarlyChecks && candidates * (m - 1) > 2 * (at + m)) {
          if (escalate) {
            BetterFilter();
          }
          total = before;
          return false;
        }
        const char* x = text + at + known;
        if (m > kNear ? Equal(x, pattern + known, m - 2 * known)
                      : OccursAt(x, pattern + known, m - 2 * known)) {
          ++total;
        } else {
          found.word[w] &= ~(std::uint64_t{1} << lane);
          const Size failures = candidates - total;
          if (escalate && failures > kEarlyChecks && failures * (m + kFailureCost) > at + m &&
              BetterFilter()) {
            total = before;
            return false;
          }
        }
      }
    }
    return true;
  }

  // Whether the finder's filter (Finder::ChooseFilter: the pattern's
  // rarest byte and its last, or the last and the rarest other) is another
  // pair than the first and last bytes, the first time it is asked; its
  // lower position is kept in ranked_lo (0 where it is no other pair). Its
  // higher one is always the last byte.
  QUIB_STRING_LIB_DETAIL_HOT bool BetterFilter() noexcept {
    if (ranked) {
      return false;
    }
    ranked = true;
    ranked_lo = RankedLow(pattern, m);
    return ranked_lo != 0;
  }

  // The lower position of the finder's filter; out of line, as most
  // searches never ask.
  QUIB_STRING_LIB_DETAIL_COLD static Size RankedLow(const char* pattern, Size m) noexcept {
    const Size rarest = Finder::RarestOf(pattern, m);
    return rarest != m - 1 ? rarest : Finder::SecondOf(pattern, m, rarest);
  }

  // What a candidate that is no occurrence costs, in bytes of the steps:
  // its compare and its mispredicted branch.
  static constexpr Size kFailureCost = 64;

  char* text;
  const char* pattern;
  Size m;
  Size last;  // the last position an occurrence may start at
  TextMask& found;
  Size lo = 0;  // the filter's bytes, pattern[lo] and pattern[hi] (the last)
  Size hi;
  Size candidates = 0;
  Size total = 0;         // occurrences in `found`
  bool escalate = false;  // whether Compare fails early for BetterFilter
  bool ranked = false;    // whether ranked_lo is chosen
  Size ranked_lo = 0;
  Size block = 0;        // the word the last block gathered starts at
  bool skipped = false;  // whether a quiet block has been skipped from
};

// MaskSearch::Long for a text of n bytes, out of line, so that the state of
// the short texts' search stays in registers: the occurrences into `found`
// and their count into `total`; false where the search fails.
QUIB_STRING_LIB_DETAIL_COLD inline bool SearchLongMask(char* text, const char* pattern, Size m,
                                                       Size n, TextMask& found,
                                                       Size& total) noexcept {
  MaskSearch search(text, pattern, m, n, found);
  if (!search.Long()) {
    return false;
  }
  total = search.total;
  return true;
}

// At run time with vectors, RemoveAllStringBFromStringA for a pattern of
// m >= 2 bytes in a text of n (< kMaskText) bytes: every original
// occurrence found first (MaskSearch), so that the count that bounds the
// removals is known from the start, and the next occurrence of the
// untouched rest is read from the mask. The pass is RemoveEveryOccurrence's
// otherwise; a text with one occurrence is one move. Returns false, with
// nothing written, where the search fails: such texts, dense with
// candidates, are RemoveEveryOccurrence's.
inline bool RemoveByMask(char* text, const char* pattern, Size m, Size n) noexcept {
  if (m > n) {
    return true;
  }
  TextMask found(n - m + 1);
  Size total = 0;
  if (n - m < 255) {
    MaskSearch search(text, pattern, m, n, found);
    if (!search.Short()) {
      return false;
    }
    total = search.total;
  } else if (!SearchLongMask(text, pattern, m, n, found, total)) {
    return false;
  }
  if (total == 0) {
    return true;
  }
  Size kept = found.Next(0);
  Size read = kept + m;
  if (total > 1) {
    Finder finder(text, pattern, m, n);  // the junctions' matcher
    finder.SetTextLength(n);
    const JunctionHeads heads(pattern, m);
    for (Size removals = 1; removals != total; ++removals) {
      const Size borrowed =
          kept != 0 && heads.MayEnd(text[kept - 1]) ? (n - read < m - 1 ? n - read : m - 1) : 0;
      MoveDown(text + kept, text + read, borrowed);
      const Size low = kept >= m - 1 ? kept - (m - 1) : 0;
      const Size formed = FindInJunction(text + low, kept + borrowed - low, finder, m);
      if (formed != kNone) {
        const Size start = low + formed;
        read += start + m - kept;
        kept = start;
        continue;
      }
      const Size next = found.Next(read);
      if (next == kNone) {
        break;
      }
      MoveDown(text + kept, text + read, next - read);
      kept += next - read;
      read = next + m;
    }
  }
  // The rest and its terminator move down behind the kept text.
  MoveDown(text + kept, text + read, n - read + 1);
  return true;
}
#endif

// RemoveAllStringBFromStringA for a one-byte pattern: closing a gap never
// forms a new occurrence, so every occurrence goes. Nothing is written
// before the first one, nor at all when there is none.
constexpr void RemoveEveryByte(char* text, char c) noexcept {
  const Size first = FindChar(text, c);
  if (first == kNone) {
    return;
  }
  // Every byte from the first occurrence on is copied down, the terminator
  // last; the kept part grows only by bytes other than c, without a branch.
  Size kept = first;
  for (Size counter = first + 1;; ++counter) {
    const char byte = text[counter];
    text[kept] = byte;
    if (byte == '\0') {
      return;
    }
    kept += byte != c ? 1U : 0U;
  }
}

}  // namespace detail

// ===========================================================================
// 10. Definitions
// The fourteen functions, in the order of the interface. Uses: 4, 8, 9.
// ===========================================================================

// ---------------------------------------------------------------------------
// Definitions: primitives
// ---------------------------------------------------------------------------

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t StringLenght(const char* text) noexcept {
  return detail::Narrow(detail::Length(text));
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t StringCompare(const char* text1,
                                                                     const char* text2) noexcept {
  return detail::EqualTexts(text1, text2) ? 1U : 0U;
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr void CutString(char* text, std::uint32_t start,
                                                        std::uint32_t size) noexcept {
  if (detail::FindByte(text, '\0', start) != start) {
    text[0] = '\0';
    return;
  }
  const detail::Size kept = detail::FindByte(text + start, '\0', size);
  if (start != 0) {
    detail::MoveDown(text, text + start, kept);
  }
  text[kept] = '\0';
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr void CopyString(char* text, const char* copy,
                                                         std::uint32_t start) noexcept {
  detail::CopyText(text + start, copy);
}

// ---------------------------------------------------------------------------
// Definitions: substring search and removal
// ---------------------------------------------------------------------------

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t StringBInStringA(
    const char* textA, const char* textB) noexcept {
  QUIB_STRING_LIB_DETAIL_IN_ENGINE(StringBInStringA(textA, textB))
  return detail::FindFirst(textA, textB) != detail::kNone ? 1U : 0U;
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t IndexStringBInStringA(
    const char* textA, const char* textB) noexcept {
  QUIB_STRING_LIB_DETAIL_IN_ENGINE(IndexStringBInStringA(textA, textB))
  detail::Size lenA = detail::kNone;
  const detail::Size first = detail::FindFirst(textA, textB, lenA);
  if (first != detail::kNone) {
    return detail::Narrow(first);
  }
  // A failed search has measured the text already.
  return detail::MissIndex(lenA, detail::Length(textB));
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t CountStringBInStringA(
    const char* textA, const char* textB) noexcept {
  QUIB_STRING_LIB_DETAIL_IN_ENGINE(CountStringBInStringA(textA, textB))
  detail::Size safe = 0;  // leading bytes of textA known to hold no terminator
  std::uint32_t count = 0;
  if (detail::CountShortAtRunTime(textA, textB, safe, count)) {
    return count;
  }
  const detail::Size lenB = detail::Length(textB);
  if (lenB == 0) {
    return detail::Narrow(detail::Length(textA) + 1);
  }
  if (lenB == 1) {
    return detail::Narrow(detail::CountInText(textA, textB[0]));
  }
  detail::Finder finder(textA, textB, lenB, safe);
  return detail::Narrow(finder.CountFrom(0));
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr void RemoveStringBFromStringA(char* textA,
                                                                       const char* textB) noexcept {
  QUIB_STRING_LIB_DETAIL_IN_ENGINE(RemoveStringBFromStringA(textA, textB))
  detail::Size lenA = detail::kNone;
  const detail::Size first = detail::FindFirst(textA, textB, lenA);
  const detail::Size lenB = detail::Length(textB);
  if (first == detail::kNone || lenB == 0) {
    return;
  }
  char* tail = textA + first + lenB;
  // The rest is measured unless the search has measured the whole text.
  const detail::Size rest = lenA != detail::kNone ? lenA - (first + lenB) : detail::Length(tail);
  detail::MoveDown(textA + first, tail, rest + 1);
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr void RemoveAllStringBFromStringA(
    char* textA, const char* textB) noexcept {
  QUIB_STRING_LIB_DETAIL_IN_ENGINE(RemoveAllStringBFromStringA(textA, textB))
  detail::Size safe = 0;                // leading bytes of textA known to hold no terminator
  detail::Size length = detail::kNone;  // textA's, where measured
  if (const char* end = detail::ProbeShortText(textA, textB, safe, detail::kRemovalProbe)) {
    length = static_cast<detail::Size>(end - textA);
  }
  const detail::Size lenB = detail::Length(textB);
  if (lenB == 0) {
    return;
  }
  if (lenB == 1) {
    detail::RemoveEveryByte(textA, textB[0]);
    return;
  }
#if defined(QUIB_STRING_LIB_DETAIL_VECTORS)
  if (length == detail::kNone) {
    if (QUIB_STRING_LIB_DETAIL_RUN_TIME()) {
      if (const char* end = detail::FindInBytes(textA + safe, '\0', detail::kMaskText - safe)) {
        length = static_cast<detail::Size>(end - textA);
      } else {
        safe = detail::kMaskText;
      }
    }
  }
  if (length != detail::kNone && detail::RemoveByMask(textA, textB, lenB, length)) {
    return;
  }
#endif
  detail::RemoveEveryOccurrence(textA, textB, lenB, safe, length);
}

// ---------------------------------------------------------------------------
// Definitions: character queries
// ---------------------------------------------------------------------------

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint16_t CharInString(const char* text,
                                                                    char c) noexcept {
  return detail::FindChar(text, c) != detail::kNone ? 1U : 0U;
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t IndexCharInString(const char* text,
                                                                         char c) noexcept {
  return detail::Narrow(detail::FindCharOrEnd(text, c));
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr std::uint32_t CountCharInString(const char* text,
                                                                         char c) noexcept {
  QUIB_STRING_LIB_DETAIL_IN_ENGINE(CountCharInString(text, c))
  if (c == '\0') {
    return 0U;
  }
  return detail::Narrow(detail::CountInText(text, c));
}

// ---------------------------------------------------------------------------
// Definitions: joining and reversing
// ---------------------------------------------------------------------------

QUIB_STRING_LIB_DETAIL_NONNULL constexpr void LinkingString(char* textA,
                                                            const char* textB) noexcept {
  detail::AppendText(textA, textB);
}

QUIB_STRING_LIB_DETAIL_NONNULL constexpr void ReverseString(char* textA) noexcept {
  detail::Reverse(textA, detail::Length(textA));
}

}  // namespace QUIB_STRING_LIB_DETAIL_ABI
}  // namespace quib

// ===========================================================================
// 11. Compiled engine
// The engine's definitions, in the one unit with
// QUIB_STRING_LIB_IMPLEMENTATION: the header-only functions of this build,
// each compiled once here. Uses: 8, 10.
// ===========================================================================
#if defined(QUIB_STRING_LIB_IMPLEMENTATION) && defined(QUIB_STRING_LIB_DETAIL_ENGINE_ABI)
namespace quib {
namespace QUIB_STRING_LIB_DETAIL_ENGINE_ABI {

std::uint16_t StringBInStringA(const char* textA, const char* textB) noexcept {
  return ::quib::QUIB_STRING_LIB_DETAIL_ABI::StringBInStringA(textA, textB);
}

std::uint32_t IndexStringBInStringA(const char* textA, const char* textB) noexcept {
  return ::quib::QUIB_STRING_LIB_DETAIL_ABI::IndexStringBInStringA(textA, textB);
}

std::uint32_t CountStringBInStringA(const char* textA, const char* textB) noexcept {
  return ::quib::QUIB_STRING_LIB_DETAIL_ABI::CountStringBInStringA(textA, textB);
}

void RemoveStringBFromStringA(char* textA, const char* textB) noexcept {
  ::quib::QUIB_STRING_LIB_DETAIL_ABI::RemoveStringBFromStringA(textA, textB);
}

void RemoveAllStringBFromStringA(char* textA, const char* textB) noexcept {
  ::quib::QUIB_STRING_LIB_DETAIL_ABI::RemoveAllStringBFromStringA(textA, textB);
}

std::uint32_t CountCharInString(const char* text, char c) noexcept {
  return ::quib::QUIB_STRING_LIB_DETAIL_ABI::CountCharInString(text, c);
}

}  // namespace QUIB_STRING_LIB_DETAIL_ENGINE_ABI
}  // namespace quib
#endif

#undef QUIB_STRING_LIB_DETAIL_INLINE
#undef QUIB_STRING_LIB_DETAIL_IN_ENGINE
#undef QUIB_STRING_LIB_DETAIL_COLD
#undef QUIB_STRING_LIB_DETAIL_HOT
#undef QUIB_STRING_LIB_DETAIL_LOAD
#undef QUIB_STRING_LIB_DETAIL_TARGET64

#if defined(QUIB_STRING_LIB_DETAIL_POP_DIAGNOSTIC)
#pragma GCC diagnostic pop
#undef QUIB_STRING_LIB_DETAIL_POP_DIAGNOSTIC
#endif

#endif  // QUIB_STRING_LIB_H
