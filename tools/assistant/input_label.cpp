/*
 * Prefixes a calibration label with the prefix of its input's channel.
 */
#include "tools/assistant/input_label.h"

#include "contract/driver_contract.h"

namespace modacq_assistant {

std::string prefixedLabel(int input, const std::string& label) {
  return std::string(modacq::channelPrefixes[modacq::channelOfInput(input)]) + label;
}

}  // namespace modacq_assistant
