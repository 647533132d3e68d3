// Numbers as the tools write them: exactly, so that the text reads back as the same double.
#pragma once

#include <string>

namespace modacq_client {

// The shortest decimal text that reads back as exactly this double: plain digits for the
// magnitudes sensors give (100000, not 1e+05), the exponent form beyond; "NaN", "+Inf", "-Inf".
std::string exactNumberText(double value);

}  // namespace modacq_client
