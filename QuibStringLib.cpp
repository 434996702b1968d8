// SPDX-License-Identifier: MIT
// QuibStringLib's compiled engine: build this file once into a program whose
// units include QuibStringLib.h with QUIB_STRING_LIB_SEPARATE defined (the
// CMake target QuibStringLib::QuibStringLibCompiled does both). It defines
// the run-time work of the search and removal functions and of
// CountCharInString, which those units only declare. Build it with the same
// QUIB_STRING_LIB_* settings as they have.
#if !defined(QUIB_STRING_LIB_SEPARATE)
#define QUIB_STRING_LIB_SEPARATE 1
#endif
#define QUIB_STRING_LIB_IMPLEMENTATION 1
#include "QuibStringLib.h"
