// A DLL with the driver's runtime settling and nothing else, whose one export ends in
// std::terminate: the guest test runs it in a child process to see what a fatal error of the
// C++ runtime shows in the host.
#include <exception>

#include "driver/exports/runtime_guest.h"

extern "C" __declspec(dllexport) void terminateInGuest() {
  modacq::settleRuntimeAtLoad();
  std::terminate();
}
