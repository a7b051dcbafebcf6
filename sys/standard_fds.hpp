#pragma once

// A program started with standard input, output or error closed would hand that number to the next file
// it opens: its output would then go to (or fail on) whatever that file is, and its standard input would
// read that file.

namespace tavlo::sys {

// Puts /dev/null on every standard descriptor that is closed, open the other way round: standard input
// for writing only, standard output and error for reading only. No later open takes the numbers, and a
// read from standard input or a write to the others fails with EBADF, as on the closed descriptor. Call
// it before anything else opens a file or starts a thread.
void reserve_standard_descriptors();

} // namespace tavlo::sys
