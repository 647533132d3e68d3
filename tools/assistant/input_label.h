// The label nead gives an input, from the label a calibration file gives it.
#pragma once

#include <string>

namespace modacq_assistant {

// Its channel's prefix and the label.
std::string prefixedLabel(int input, const std::string& label);

}  // namespace modacq_assistant
