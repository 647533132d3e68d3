/*
 * Reads the driver's title and input labels against the contract's fixed texts.
 */
#include "tools/client/answers/driver_facts.h"


namespace modacq_client {

std::string_view interfaceNameOf(std::string_view title) {
  // A title that is only the head gives the whole title, never an empty name.
  if (title.size() > modacq::titleHead.size() && title.starts_with(modacq::titleHead)) {
    return title.substr(modacq::titleHead.size());
  }
  return title;
}

bool foundNoInterface(std::string_view title) {
  return title.ends_with(modacq::noInterfaceName);
}

bool isAbsentLabel(std::string_view label) { return label == modacq::absentChannelLabel; }

bool isAbsentInput(std::string_view liveLabel, std::int32_t raw) {
  // Both must hold: the absent label with any other raw value is not an absent input.
  return isAbsentLabel(liveLabel) && raw == absentChannelValue;
}

std::string measurementNameOf(std::string_view liveLabel) {
  if (isAbsentLabel(liveLabel) || liveLabel.size() <= modacq::channelPrefixSize) return {};
  return std::string(liveLabel.substr(modacq::channelPrefixSize));
}

}  // namespace modacq_client
