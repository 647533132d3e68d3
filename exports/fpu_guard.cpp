#include "exports/fpu_guard.h"

#if defined(__i386__)
#include <cpuid.h>
#endif

namespace modacq {
namespace {

// MXCSR exists only on processors with SSE; the 32-bit build also runs on older ones.
bool hasMxcsr() {
#if defined(__i386__)
  static const bool present = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) != 0 && (d & bit_SSE) != 0;
  }();
  return present;
#else
  return true;
#endif
}

constexpr uint16_t pendingBit = 0x0080;  // an unmasked exception waits for the next instruction

}  // namespace

// The control words are written only where the host's differ from the module's: a host that
// already runs with everything masked (the Windows default) pays for reads only.
FpuState enterFpuGuard() {
  FpuState host{};
  uint16_t control = moduleX87Control;
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(host.x87Control), "=m"(host.x87Status)
                   : : "memory");
  if (host.x87Control != moduleX87Control || (host.x87Status & pendingBit) != 0) {
    // Cleared first, so that nothing the host left pending fires on the load; the host's flags
    // are kept in `host` and come back on leaving.
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  }
  if (hasMxcsr()) {
    uint32_t mxcsr = moduleMxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(host.mxcsr) : : "memory");
    if (host.mxcsr != moduleMxcsr) __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
  }
  return host;
}

void restoreHostMxcsr(const FpuState& host) {
  if (hasMxcsr()) {
    // MXCSR comes back exactly, its flags included.
    uint32_t now = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(now) : : "memory");
    if (now != host.mxcsr) __asm__ volatile("ldmxcsr %0" : : "m"(host.mxcsr) : "memory");
  }
}

void leaveFpuGuard(const FpuState& host) {
  restoreHostMxcsr(host);
  uint16_t environment[14];
  __asm__ volatile(MODACQ_X87_RESTORE_HOST
                   :
                   : MODACQ_X87_RESTORE_OPERANDS(host, environment)
                   : "eax", "cc", "memory");
}

}  // namespace modacq
