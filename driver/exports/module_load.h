// What the load and unload handlers run.
#pragma once

namespace modacq {

// The load sequence: the vendor library started and the interface found with its channels and
// measurement names, each input labelled by its name, the calibration file read; then the
// outlier guard's remembered values, set whether or not the rest could finish. Never refused,
// never throws.
void attachModule();

// The release of the state's texts.
void detachModule();

}  // namespace modacq
