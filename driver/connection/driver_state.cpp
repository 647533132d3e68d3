#include "driver/connection/driver_state.h"

namespace modacq {

DriverState driver;

}  // namespace modacq
