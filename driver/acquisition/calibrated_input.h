// The calibrated analog input and its outlier guard.
#pragma once

#include <cstdint>

namespace modacq {

// The guard's verdict on a calibrated value, given the value remembered for the input: the
// result to hand back; the remembered value becomes the new value either way.
double screenOutlier(double value, double& remembered);

double ead(int32_t index);

// What stdeas and ceas answer in place of a reading: the single nearest to 77.77, always.
inline double fixed() { return 77.77f; }

}  // namespace modacq
