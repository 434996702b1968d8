// SPDX-License-Identifier: MIT
// A unit with one call, for the compile-cost benchmark (bench/compile_cost.sh).
#include "QuibStringLib.h"

std::uint32_t CountOne(char* a, char* b);

std::uint32_t CountOne(char* a, char* b) { return CountStringBInStringA(a, b); }
