// Labels of the analog inputs, and the name of the sensor on the latest channel read.
#pragma once

#include <cstdint>
#include <string>

#include "driver/labels/text_slot.h"

namespace modacq {

struct DriverState;

// Every writer of an input's label goes through here (start-up, the calibration file), so that
// nead's kept text follows the label: it is made again, at once for a label too long to sit in
// place (so that only start-up and the calibration file allocate for it, never an entry), else
// on nead's next call. The label is copied (which may run out of memory), or taken whole
// (which cannot fail, for a writer that commits several labels at once).
void setInputLabel(DriverState& s, int32_t index, const std::string& label);
void setInputLabel(DriverState& s, int32_t index, std::string&& label) noexcept;

// At load: each input's label is its measurement name.
void labelInputsByName(DriverState& s);

// At unload: the labels and their kept texts, memory given back.
void releaseInputLabels(DriverState& s);

// Label from the measurement name the library reports now.
const char* nea(int32_t index, TextSlot& slot);

// Label from the name learnt at load or given by the calibration file; the pH sensor's fixed
// labels once it has been named by nea.
const char* nead(int32_t index);

}  // namespace modacq
