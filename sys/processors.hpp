#pragma once

#include <cstddef>

namespace tavlo::sys {

// Work pools size themselves by the processors this process may run on (taskset, cpusets), which can be
// fewer than the machine has. At least 1.
std::size_t usable_processors();

} // namespace tavlo::sys
