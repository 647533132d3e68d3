#include "exports/fpu_guard.h"

#if defined(__i386__)
#include <cpuid.h>
#endif

namespace modacq {
namespace {

// All exceptions masked, 53-bit precision, round to nearest: the Windows default.
constexpr uint16_t moduleX87Control = 0x027F;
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

FpuState enterFpuGuard() {
  FpuState host{};
  uint16_t control = moduleX87Control;
  __asm__ volatile("fnstcw %0" : "=m"(host.x87Control) : : "memory");
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  if (hasMxcsr()) {
    uint32_t mxcsr = moduleMxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(host.mxcsr) : : "memory");
    __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
  }
  return host;
}

void leaveFpuGuard(const FpuState& host) {
  // Flags raised by the module's work are cleared before the host's masks come back, so none
  // is left pending for the host's next floating-point instruction.
  __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(host.x87Control) : "memory");
  if (hasMxcsr()) {
    __asm__ volatile("ldmxcsr %0" : : "m"(host.mxcsr) : "memory");
  }
}

}  // namespace modacq
