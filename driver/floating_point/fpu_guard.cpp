#include "driver/floating_point/fpu_guard.h"

#if defined(__i386__)
#include <cpuid.h>
#endif

namespace modacq {
namespace {

bool processorHasSse() {
#if defined(__i386__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(1, &a, &b, &c, &d) != 0 && (d & bit_SSE) != 0;
#else
  return true;
#endif
}

}  // namespace

// Set while the module is initialised, before any entry can run.
const bool mxcsrPresent = processorHasSse();

}  // namespace modacq
