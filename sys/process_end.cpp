/*
 * Calls `_exit` with the code, so atexit handlers, static destructors and the flushing of stdio
 * buffers are all skipped.
 */
#include "sys/process_end.hpp"

#include <unistd.h>

namespace tavlo::sys {

void end_process_now(int code) {
    ::_exit(code);
}

} // namespace tavlo::sys
