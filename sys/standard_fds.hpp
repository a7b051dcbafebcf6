#pragma once

// A program started with standard input, output or error closed would hand that number to the next file
// it opens, and its output would then go to (or fail on) whatever that file is.

namespace tavlo::sys {

// Puts /dev/null, opened for reading only, on every standard descriptor that is closed: no later open
// takes the number, and a write to it fails with EBADF, as on the closed descriptor. Call it before
// anything else opens a file or starts a thread.
void reserve_standard_descriptors();

} // namespace tavlo::sys
