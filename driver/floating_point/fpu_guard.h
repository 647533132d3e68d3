// The floating-point guard of the entry layer. Hosts run with all sorts of x87 and SSE control
// words, some with exceptions unmasked; the module's own arithmetic runs with every exception
// masked, round to nearest and double precision. The host gets back its control words and its
// exception flags exactly as it had them: no flag of the module's work added, none of its own
// removed, and so nothing pending for its next floating-point instruction.
#pragma once

#include <cstdint>

#include "driver/floating_point/x87_restore.h"

namespace modacq {

struct FpuState {
  uint16_t x87Control;
  uint16_t x87Status;
  uint32_t mxcsr;
};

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

// MXCSR exists only on processors with SSE, which the 32-bit build does not require. Found once,
// when the module is loaded.
extern const bool mxcsrPresent;

// The MXCSR bits that set how the module computes: masks, rounding, flush-to-zero and
// denormals-are-zero. The others are flags, which the module's x87 work never raises.
constexpr uint32_t mxcsrControlBits = 0xFFC0;

// The guard's operands of the x87 restore: the host's words as the guard stored them, the
// module's control word loaded meanwhile.
#define MODACQ_GUARD_RESTORE_OPERANDS(host, buffer)                                       \
  MODACQ_X87_RESTORE_OPERANDS((host).x87Control, (host).x87Status, buffer,                \
                              ::modacq::moduleX87Control)

// The control words are written only where the host's differ from the module's: a host that
// already runs with everything masked (the Windows default) pays for reads only.
[[gnu::always_inline]] inline FpuState enterFpuGuard() {
  FpuState host;
  constexpr uint16_t pendingBit = 0x0080;  // an unmasked exception waits for the next instruction
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(host.x87Control), "=m"(host.x87Status)
                   : : "memory");
  if (host.x87Control != moduleX87Control || (host.x87Status & pendingBit) != 0) {
    // Cleared first, so that nothing the host left pending fires on the load; the host's flags
    // are kept in `host` and come back on leaving.
    const uint16_t control = moduleX87Control;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(control) : "memory");
  }
  if (mxcsrPresent) {
    __asm__ volatile("stmxcsr %0" : "=m"(host.mxcsr) : : "memory");
    if ((host.mxcsr & mxcsrControlBits) != moduleMxcsr) {
      const uint32_t mxcsr = moduleMxcsr;
      __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
    }
  } else {
    host.mxcsr = 0;
  }
  return host;
}

// MXCSR comes back exactly, its flags included.
[[gnu::always_inline]] inline void restoreHostMxcsr(const FpuState& host) {
  if (mxcsrPresent) {
    uint32_t now;
    __asm__ volatile("stmxcsr %0" : "=m"(now) : : "memory");
    if (now != host.mxcsr) __asm__ volatile("ldmxcsr %0" : : "m"(host.mxcsr) : "memory");
  }
}

[[gnu::always_inline]] inline void leaveFpuGuard(const FpuState& host) {
  restoreHostMxcsr(host);
  uint16_t environment[14];
  __asm__ volatile(MODACQ_X87_RESTORE_HOST
                   :
                   : MODACQ_GUARD_RESTORE_OPERANDS(host, environment)
                   : MODACQ_X87_RESTORE_CLOBBERS);
}

// Loads a floating value into ST0, then gives the host its x87 state back.
#define MODACQ_LOAD_THEN_RESTORE_HOST(load, st0, value, host, environment)              \
  __asm__ volatile(load " %[value]\n\t" MODACQ_X87_RESTORE_HOST                             \
                   : "=t"(st0)                                                           \
                   : [value] "m"(value), MODACQ_GUARD_RESTORE_OPERANDS(host, environment)  \
                   : MODACQ_X87_RESTORE_CLOBBERS)

// The last step of an entry with a floating result: the value is loaded into ST0 while the
// module's masks are still in force (loading a subnormal raises the denormal flag, which a
// host may have unmasked), then the host's flags and control word come back. Nothing touches
// the x87 between this and the return.
#if defined(__i386__)
// The load takes the value's own width: fldl for a double, flds for a single.
template <class T>
[[gnu::always_inline]] inline T leaveFpuGuardWith(const FpuState& host, const T& value) {
  static_assert(sizeof(T) == 4 || sizeof(T) == 8);
  restoreHostMxcsr(host);
  uint16_t environment[14];
  T st0;
  if constexpr (sizeof(T) == 8) {
    MODACQ_LOAD_THEN_RESTORE_HOST("fldl", st0, value, host, environment);
  } else {
    MODACQ_LOAD_THEN_RESTORE_HOST("flds", st0, value, host, environment);
  }
  return st0;
}
#else
// Floating results travel in SSE registers here, which no move makes trap.
template <class T> inline T leaveFpuGuardWith(const FpuState& host, T value) {
  leaveFpuGuard(host);
  return value;
}
#endif

}  // namespace modacq
