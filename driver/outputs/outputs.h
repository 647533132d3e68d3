// The simulated analog output and digital lines: what the host sets is stored and read back.
#pragma once

#include <cstdint>

namespace modacq {

int32_t sa(int32_t index, int32_t value);
double sad(int32_t index, double value);
int32_t rsa(int32_t index);
double rsad(int32_t index);
int32_t eb(int32_t index);
int32_t sb(int32_t index, int32_t value);
int32_t rsb(int32_t index);

}  // namespace modacq
