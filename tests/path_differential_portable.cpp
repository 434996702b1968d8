// SPDX-License-Identifier: MIT
// The portable path's half of the path differential driver.
#define QUIB_STRING_LIB_PORTABLE 1
#include "QuibStringLib.h"
#include "path_inputs.h"

namespace portable_path {
#include "path_apply.inc"
void Apply(const PathInputs& in, PathResults& out) { ApplyAll(in, out); }
}  // namespace portable_path
