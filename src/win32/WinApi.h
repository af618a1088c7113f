// SPDX-License-Identifier: MIT
#pragma once

// The system's declarations for our view. The system names its "A" and "W" functions through
// macros; the one that clashes with an operation of the form is removed, and we call the wide
// function by its own name.
#include <windows.h>

#ifdef MessageBox
#undef MessageBox
#endif
