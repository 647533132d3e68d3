// What the statically linked C++ runtime would otherwise do to the host's process: print on a
// fatal error, and keep a handle and memory of each load after the driver is unloaded.
#pragma once

namespace modacq {

// At load: std::terminate ends the process silently, with abort's exit code, instead of
// writing "terminate called..." to the host's console first.
void settleRuntimeAtLoad();

// At unload, last of the module's own code: frees what the C++ runtime keeps for the life of
// the process (the reserve for exceptions thrown while memory is short, and the semaphore of
// the unwinder's frame-table lock), so that loading and unloading the driver again and again
// costs the host nothing.
void releaseRuntimeAtUnload();

}  // namespace modacq
