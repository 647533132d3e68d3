// What the driver's answers mean to a program that loads it as a host does (the probe, and a
// window beside it): its file name, how its title tells the interface and that none answered,
// and how an input without sensor shows. Portable: no Windows call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "contract/driver_contract.h"

namespace modacq_client {

using modacq::absentChannelValue;
using modacq::driverFileName;
using modacq::driverFileNameWide;
using modacq::badIndexValue;
using modacq::inputCount;

// The interface's name, as the title carries it after its fixed head; the whole title when it
// has no such head.
std::string_view interfaceNameOf(std::string_view title);

// Whether the title says that the driver found no interface at load.
bool foundNoInterface(std::string_view title);

// The label nea and nead give an input whose channel carries no sensor.
bool isAbsentLabel(std::string_view label);

// An input whose channel carries no sensor: nea labels it "--" and ea answers -33.
bool isAbsentInput(std::string_view liveLabel, std::int32_t raw);

// The measurement name that calibration lines are matched against, from nea's label: the label
// after its channel prefix; empty for an input without sensor.
std::string measurementNameOf(std::string_view liveLabel);

}  // namespace modacq_client
