// Small helpers shared by the simulated platform's own sources.
#ifndef TACTO_SIM_PLATFORM_INTERNAL_H
#define TACTO_SIM_PLATFORM_INTERNAL_H

#include <string>

#include "sim/machine.h"

namespace sim {

// Lower-case ASCII, for names that Windows compares without regard to case.
std::string lower(const std::string& text);
// Bytes as lower-case hex pairs without separators.
std::string hex(const Bytes& bytes);

}  // namespace sim

#endif
