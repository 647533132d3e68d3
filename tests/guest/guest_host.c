/* The driver as a guest: a host written as a host writer would, checking that loading, using
   and unloading the driver leaves its process as it was. Beside it is a stand-in for the vendor
   library with no runtime of its own, so whatever changes is the driver's doing.
   - Exceptions the host raises (the thread-naming code that debuggers and many programs use,
     and a code of the host's own) reach the host's own vectored handlers before load, while
     loaded, after a host thread started and ended, and after unload.
   - The host's vectored handlers and its unhandled-exception filter stay in place.
   - Many load-and-unload cycles leave the host's TLS indexes, handles and committed memory as
     they were.
   - A fatal error of the C++ runtime in a DLL settled as the driver settles it ends the process
     with abort's exit code and prints nothing (a child process of this host shows it).
   Prints one line per check; exits 1 if any fails. */
#include <windows.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#define THREAD_NAME_CODE 0x406D1388u
#define HOST_OWN_CODE 0xE04D4F44u
#define LOAD_CYCLES 2000

static const char driverName[] = "modacq_pasco_usblink.dll";
static volatile LONG firstSeen[2], lastSeen[2];
static int failures;

static int codeSlot(DWORD code) {
  return code == THREAD_NAME_CODE ? 0 : code == HOST_OWN_CODE ? 1 : -1;
}

/* Registered first in line: sees the host's codes and passes them on. */
static LONG CALLBACK hostFirstHandler(EXCEPTION_POINTERS* e) {
  const int slot = codeSlot(e->ExceptionRecord->ExceptionCode);
  if (slot >= 0) InterlockedIncrement(&firstSeen[slot]);
  return EXCEPTION_CONTINUE_SEARCH;
}

/* Registered last in line: handles the host's codes. */
static LONG CALLBACK hostLastHandler(EXCEPTION_POINTERS* e) {
  const int slot = codeSlot(e->ExceptionRecord->ExceptionCode);
  if (slot < 0) return EXCEPTION_CONTINUE_SEARCH;
  InterlockedIncrement(&lastSeen[slot]);
  return EXCEPTION_CONTINUE_EXECUTION;
}

static LONG WINAPI hostUnhandledFilter(EXCEPTION_POINTERS* e) {
  (void)e;
  return EXCEPTION_CONTINUE_SEARCH;
}

static void check(int ok, const char* what) {
  printf("%s: %s\n", ok ? "ok" : "FAIL", what);
  if (!ok) ++failures;
}

/* Raises both codes once and checks that each reached both of the host's handlers once. */
static void raiseHostExceptions(const char* when) {
  ULONG_PTR threadName[4] = {0x1000, (ULONG_PTR) "host worker", (ULONG_PTR)-1, 0};
  char what[160];
  for (int slot = 0; slot < 2; ++slot) firstSeen[slot] = lastSeen[slot] = 0;
  RaiseException(THREAD_NAME_CODE, 0, 4, threadName);
  RaiseException(HOST_OWN_CODE, 0, 0, NULL);
  snprintf(what, sizeof what, "%s: thread-naming exception reached the host's handlers (%ld, %ld)",
           when, firstSeen[0], lastSeen[0]);
  check(firstSeen[0] == 1 && lastSeen[0] == 1, what);
  snprintf(what, sizeof what, "%s: the host's own exception reached its handlers (%ld, %ld)", when,
           firstSeen[1], lastSeen[1]);
  check(firstSeen[1] == 1 && lastSeen[1] == 1, what);
  snprintf(what, sizeof what, "%s: the host's unhandled-exception filter is in place", when);
  check(SetUnhandledExceptionFilter(hostUnhandledFilter) == hostUnhandledFilter, what);
}

static DWORD WINAPI hostWorker(void* parameter) {
  (void)parameter;
  return 0;
}

static void runHostThread(void) {
  HANDLE thread = CreateThread(NULL, 0, hostWorker, NULL, 0, NULL);
  if (thread == NULL) {
    check(0, "a host thread started");
    return;
  }
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

static DWORD nextTlsIndex(void) {
  const DWORD index = TlsAlloc();
  TlsFree(index);
  return index;
}

/* The value of the host's next handle: a handle left open anywhere in the process moves it. */
static HANDLE nextHandle(void) {
  const HANDLE event = CreateEventA(NULL, FALSE, FALSE, NULL);
  CloseHandle(event);
  return event;
}

/* The process's open handles, where the system counts them (0 where it does not). */
static DWORD handleCount(void) {
  DWORD count = 0;
  return GetProcessHandleCount(GetCurrentProcess(), &count) ? count : 0;
}

/* Bytes of private memory committed in the process. */
static SIZE_T committedBytes(void) {
  SIZE_T total = 0;
  MEMORY_BASIC_INFORMATION region;
  const char* at = NULL;
  while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    const char* next = (const char*)region.BaseAddress + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

/* One load, one read of input 0 through stdead, one unload. */
static int loadReadUnload(void) {
  HMODULE driver = LoadLibraryA(driverName);
  if (driver == NULL) return 0;
  typedef double(__stdcall * ReadCalibrated)(int32_t);
  ReadCalibrated stdead = (ReadCalibrated)(void*)GetProcAddress(driver, "stdead");
  const int read = stdead != NULL && stdead(0) == 1000.0;
  return FreeLibrary(driver) && read;
}

/* Runs this program again with --terminate, its output and errors into one pipe; gives the
   child's exit code and the number of bytes it wrote. */
static DWORD runTerminatingChild(DWORD* bytesWritten) {
  char self[MAX_PATH], commandLine[MAX_PATH + 32];
  GetModuleFileNameA(NULL, self, sizeof self);
  snprintf(commandLine, sizeof commandLine, "\"%s\" --terminate", self);
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
  HANDLE readEnd, writeEnd;
  *bytesWritten = 0;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return (DWORD)-1;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {0};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = startup.hStdError = writeEnd;
  PROCESS_INFORMATION child;
  if (!CreateProcessA(self, commandLine, NULL, NULL, TRUE, 0, NULL, NULL, &startup, &child)) {
    CloseHandle(readEnd);
    CloseHandle(writeEnd);
    return (DWORD)-1;
  }
  CloseHandle(writeEnd);
  char buffer[512];
  DWORD got;
  while (ReadFile(readEnd, buffer, sizeof buffer, &got, NULL) && got > 0) *bytesWritten += got;
  CloseHandle(readEnd);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(child.hProcess, &code);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  return code;
}

int main(int argc, char** argv) {
  if (argc > 1 && strcmp(argv[1], "--terminate") == 0) {
    HMODULE guest = LoadLibraryA("terminating_guest.dll");
    void (*terminateInGuest)(void) =
        guest ? (void (*)(void))(void*)GetProcAddress(guest, "terminateInGuest") : NULL;
    if (terminateInGuest != NULL) terminateInGuest();
    return 100; /* not reached when the DLL loads */
  }
  setvbuf(stdout, NULL, _IONBF, 0);
  AddVectoredExceptionHandler(1, hostFirstHandler);
  PVOID last = AddVectoredExceptionHandler(0, hostLastHandler);
  SetUnhandledExceptionFilter(hostUnhandledFilter);

  raiseHostExceptions("before load");
  HMODULE driver = LoadLibraryA(driverName);
  check(driver != NULL, "the driver loads beside the bare stand-in");
  if (driver == NULL) return 1;
  raiseHostExceptions("loaded");
  runHostThread();
  raiseHostExceptions("loaded, after a host thread ended");
  check(FreeLibrary(driver) != 0, "the driver unloads");
  raiseHostExceptions("unloaded");
  runHostThread();
  raiseHostExceptions("unloaded, after a host thread ended");

  /* A first cycle lets the system make what it keeps for any loaded module. */
  check(loadReadUnload(), "a cycle loads, reads 1000 from input 0 and unloads");
  const DWORD tlsBefore = nextTlsIndex();
  const HANDLE nextHandleBefore = nextHandle();
  const DWORD handlesBefore = handleCount();
  const SIZE_T committedBefore = committedBytes();
  int cycles = 0;
  while (cycles < LOAD_CYCLES && loadReadUnload()) ++cycles;
  const DWORD tlsAfter = nextTlsIndex();
  const HANDLE nextHandleAfter = nextHandle();
  const DWORD handlesAfter = handleCount();
  const SIZE_T committedAfter = committedBytes();
  char what[160];
  snprintf(what, sizeof what, "%d load-read-unload cycles", cycles);
  check(cycles == LOAD_CYCLES, what);
  snprintf(what, sizeof what, "the host's next TLS index: %lu before, %lu after", tlsBefore,
           tlsAfter);
  check(tlsAfter == tlsBefore, what);
  snprintf(what, sizeof what, "the host's next handle: %p before, %p after", nextHandleBefore,
           nextHandleAfter);
  check(nextHandleAfter == nextHandleBefore, what);
  snprintf(what, sizeof what, "the host's open handles: %lu before, %lu after", handlesBefore,
           handlesAfter);
  check(handlesAfter == handlesBefore, what);
  snprintf(what, sizeof what, "committed private memory: %lu bytes before, %lu after",
           (unsigned long)committedBefore, (unsigned long)committedAfter);
  check(committedAfter == committedBefore, what);
  raiseHostExceptions("after the cycles");

  DWORD childOutput = 0;
  const DWORD childCode = runTerminatingChild(&childOutput);
  snprintf(what, sizeof what,
           "std::terminate in a settled guest: exit code %lu (abort's is 3), %lu bytes printed",
           childCode, childOutput);
  check(childCode == 3 && childOutput == 0, what);

  check(RemoveVectoredExceptionHandler(last) != 0, "the host's last handler is still registered");
  printf("%s\n", failures ? "FAILED" : "all passed");
  return failures ? 1 : 0;
}
