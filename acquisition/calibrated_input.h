// The calibrated analog input and its outlier guard.
#pragma once

#include <cstdint>

namespace modacq {

// The guard's verdict on a calibrated value, given the value remembered for the input: the
// result to hand back; the remembered value becomes the new value either way.
double screenOutlier(double value, double& remembered);

double ead(int32_t index);

}  // namespace modacq
