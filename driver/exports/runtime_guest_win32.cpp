// The C++ runtime as a guest in the host's process (see runtime_guest.h).
//
// The semaphores: libgcc's mutexes each make one with CreateSemaphoreW and the runtime never
// closes those of its static locks (the unwinder's frame-table lock is made when the DLL's
// frames are registered at load, one per load). The DLL is linked with
// --wrap=_imp__CreateSemaphoreW@16 (cmake/module_dll.cmake), so the runtime's calls come here
// and the handles are kept, to be closed at unload. Closing them then is safe: the loader lock
// is held and no code of the module runs, so no lock of the runtime is contended again, and an
// uncontended lock never touches its semaphore (the frame tables' deregistration that follows
// takes and gives the lock without waiting).
#include <windows.h>

#include <exception>

#include "driver/exports/runtime_guest.h"

namespace __gnu_cxx {
void __freeres() noexcept;  // libstdc++: frees the exception reserve
}

extern "C" {
HANDLE WINAPI modacqTrackedCreateSemaphoreW(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);
// The import the runtime's references reach through the wrap (a definition: it has an
// initialiser), and the system's own.
extern void* const modacqWrappedCreateSemaphoreW __asm__("___wrap__imp__CreateSemaphoreW@16");
void* const modacqWrappedCreateSemaphoreW = reinterpret_cast<void*>(&modacqTrackedCreateSemaphoreW);
extern void* const modacqSystemCreateSemaphoreW __asm__("___real__imp__CreateSemaphoreW@16");
}

namespace {

// The runtime makes one or two (the frame-table lock, emulated TLS once an exception is
// thrown); any beyond the room are left open, as the runtime itself leaves them.
constexpr LONG semaphoreRoom = 8;
HANDLE runtimeSemaphores[semaphoreRoom];
volatile LONG runtimeSemaphoreCount;

[[noreturn]] void terminateSilently() noexcept {
  TerminateProcess(GetCurrentProcess(), 3);
  for (;;) {
  }
}

}  // namespace

extern "C" HANDLE WINAPI modacqTrackedCreateSemaphoreW(LPSECURITY_ATTRIBUTES attributes,
                                                      LONG initial, LONG maximum, LPCWSTR name) {
  using Create = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);
  const HANDLE semaphore =
      reinterpret_cast<Create>(modacqSystemCreateSemaphoreW)(attributes, initial, maximum, name);
  if (semaphore != nullptr) {
    const LONG slot = InterlockedIncrement(&runtimeSemaphoreCount) - 1;
    if (slot < semaphoreRoom) runtimeSemaphores[slot] = semaphore;
  }
  return semaphore;
}

namespace modacq {

void settleRuntimeAtLoad() { std::set_terminate(terminateSilently); }

void releaseRuntimeAtUnload() {
  __gnu_cxx::__freeres();
  const LONG count = runtimeSemaphoreCount < semaphoreRoom ? runtimeSemaphoreCount : semaphoreRoom;
  for (LONG i = 0; i < count; ++i) CloseHandle(runtimeSemaphores[i]);
  runtimeSemaphoreCount = 0;
}

}  // namespace modacq
