/*
 * Counts the processors in the calling thread's affinity mask, or else uses hardware_concurrency,
 * or else 1.
 */
#include "sys/processors.hpp"

#include <sched.h>
#include <thread>

namespace tavlo::sys {

std::size_t usable_processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<std::size_t>(count);
    }
    // hardware_concurrency may report 0 when it cannot tell.
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}

} // namespace tavlo::sys
