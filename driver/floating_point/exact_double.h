// Rounding through memory. The 32-bit build computes on the x87 FPU, whose registers are
// wider than a double; storing the value rounds it, so every build gives the same bits.
#pragma once

namespace modacq {

inline double roundToDouble(double x) {
  volatile double stored = x;
  return stored;
}

// Narrowing to single precision in memory: nearest, ties to even, no wider value left behind.
inline float narrowToSingle(double x) {
  volatile float stored = static_cast<float>(x);
  return stored;
}

}  // namespace modacq
