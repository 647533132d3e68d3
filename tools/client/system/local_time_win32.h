// The system's clock as local time, for the tools' stamps and file names.
#pragma once

#include "tools/client/conversions/local_time.h"

namespace modacq_client {

LocalTime localTimeNow();

}  // namespace modacq_client
