// The load and unload handlers of the Windows module.
#include <windows.h>

#include "driver/exports/module_load.h"
#include "driver/floating_point/fpu_guard.h"
#include "driver/exports/runtime_guest.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);  // nothing runs on thread attach or detach
    modacq::settleRuntimeAtLoad();
    const modacq::FpuState host = modacq::enterFpuGuard();
    modacq::attachModule();  // never refused, never throws
    modacq::leaveFpuGuard(host);
  } else if (reason == DLL_PROCESS_DETACH) {
    try {
      modacq::detachModule();
    } catch (...) {
    }
    modacq::releaseRuntimeAtUnload();
  }
  return TRUE;
}
