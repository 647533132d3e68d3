// Which inputs the plot draws when the driver loads. Portable.
#pragma once

namespace modacq_view {

// At the first load every input with a sensor is plotted, and the teacher unticks what is not
// wanted; a later load keeps the teacher's choice for the inputs that still have a sensor and
// unticks the others. True when the input's choice was made here (its box is set again).
bool choosePlotAtLoad(int generation, bool present, bool& chosen);

// Plotted, and so saved with the readings: ticked, and with a sensor.
inline bool plotted(bool chosen, bool present) { return chosen && present; }

}  // namespace modacq_view
