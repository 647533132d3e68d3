#include "exports/fpu_guard.h"

#if defined(__i386__)
#include <cpuid.h>
#endif

namespace modacq {
namespace {

// All exceptions masked, round to nearest: the platform's default. The 32-bit build computes
// its doubles on the x87, at 53-bit precision as on Windows; elsewhere doubles are computed
// with SSE and the x87 keeps its usual 64-bit precision.
#if defined(__i386__)
constexpr uint16_t moduleX87Control = 0x027F;
#else
constexpr uint16_t moduleX87Control = 0x037F;
#endif
// All exceptions masked, round to nearest, no flush to zero.
constexpr uint32_t moduleMxcsr = 0x1F80;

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

}  // namespace

// The control words are written only where the host's differ from the module's: a host that
// already runs with everything masked (the Windows default) pays for two reads only.
FpuState enterFpuGuard() {
  FpuState host{};
  uint16_t control = moduleX87Control;
  __asm__ volatile("fnstcw %0" : "=m"(host.x87Control) : : "memory");
  if (host.x87Control != moduleX87Control) {
    // Cleared first, so that no exception the host left pending fires on the load.
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  }
  if (hasMxcsr()) {
    uint32_t mxcsr = moduleMxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(host.mxcsr) : : "memory");
    if (host.mxcsr != moduleMxcsr) __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
  }
  return host;
}

void leaveFpuGuard(const FpuState& host) {
  if (host.x87Control != moduleX87Control) {
    // Flags raised by the module's work are cleared before the host's masks come back, so none
    // is left pending for the host's next floating-point instruction. Under the module's own
    // control word every exception is masked, so flags left there never trap.
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(host.x87Control) : "memory");
  }
  if (hasMxcsr()) {
    // MXCSR comes back exactly, its flags included.
    uint32_t now = 0;
    __asm__ volatile("stmxcsr %0" : "=m"(now) : : "memory");
    if (now != host.mxcsr) __asm__ volatile("ldmxcsr %0" : : "m"(host.mxcsr) : "memory");
  }
}

}  // namespace modacq
