// The floating-point guard of the entry layer. Hosts run with all sorts of x87 and SSE control
// words, some with exceptions unmasked; the module's own arithmetic runs with every exception
// masked, round to nearest and double precision, and the host gets its control words back
// exactly, with no exception flag left pending.
#pragma once

#include <cstdint>

namespace modacq {

struct FpuState {
  uint16_t x87Control;
  uint32_t mxcsr;
};

FpuState enterFpuGuard();
void leaveFpuGuard(const FpuState& host);

}  // namespace modacq
