#include "driver/outputs/outputs.h"

#include "driver/connection/driver_state.h"

namespace modacq {
namespace {

constexpr int highestDigitalOutput = 7;  // outputs 0 to 7, each in the slot of its number
constexpr int highestReadBackSlot = 8;   // rsb reads slot 8 too, which nothing writes
constexpr int analogOutputSlot = 9;      // the integer analog output, apart from the double one

}  // namespace

int32_t sa(int32_t index, int32_t value) {
  if (index != 0) return refusedValue;
  DriverState& s = driver;
  s.outputSlots[analogOutputSlot] = value;
  return 0;
}

double sad(int32_t index, double value) {
  if (index != 0) return badIndexValue;
  DriverState& s = driver;
  s.analogOutputValue = value;
  return value;
}

int32_t rsa(int32_t index) {
  const DriverState& s = driver;
  return index == 0 ? s.outputSlots[analogOutputSlot] : refusedValue;
}

double rsad(int32_t index) {
  const DriverState& s = driver;
  return index == 0 ? s.analogOutputValue : badIndexValue;
}

int32_t eb(int32_t index) {
  if (index == 0) return 0;
  if (index == 1) return 1;
  return refusedValue;
}

int32_t sb(int32_t index, int32_t value) {
  DriverState& s = driver;
  if (index == 0) s.outlierGuardOn = value == 1;  // output 0 switches the outlier guard
  if (index >= 0 && index <= highestDigitalOutput) s.outputSlots[index] = value;
  return refusedValue;
}

// Slot 8 is read but never written, so it always reads 0.
int32_t rsb(int32_t index) {
  const DriverState& s = driver;
  return index >= 0 && index <= highestReadBackSlot ? s.outputSlots[index] : refusedValue;
}

}  // namespace modacq
