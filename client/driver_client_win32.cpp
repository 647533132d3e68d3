/*
 * Loads the driver library from a folder and binds every stdcall entry named by
 * MODACQ_STDCALL_ENTRIES into a DriverClient through GetProcAddress. The read functions wrap those
 * entries as typed calls. A failed load reports either the Windows error from LoadLibraryExW or
 * the first entry the library lacks, and a library that lacks an entry is unloaded again. The
 * readers call the bound pointers directly, so they need a client for which loadDriver returned
 * true and that has not yet gone through unloadDriver.
 */
#include "client/driver_client.h"

#include "client/system_text_win32.h"

namespace modacq_client {

namespace {

// Only the first missing name is kept, so when several entries are absent the failure names the
// earliest in the list's order; binding still goes on for the rest.
template <class F> void bindEntry(HMODULE module, const char* name, F& f, std::string& missing) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (f == nullptr && missing.empty()) missing = name;
}

std::string copied(const char* text) { return text == nullptr ? std::string() : text; }

}  // namespace

std::wstring programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // The length excludes the terminator, and a path that fills the buffer comes back cut short
    // with a length equal to the buffer size. Example: a 300-character path with 260 of room
    // returns 260, so the loop doubles the buffer to 520 and asks again.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: a longer path than the room
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  // Either separator counts, and a path without one gives the current folder, ".".
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

bool loadDriverModule(const std::wstring& folder, DriverClient& client, LoadFailure& failure) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += driverFileNameWide;
  // With the altered search path, the vendor library is found beside the driver even when the
  // calling program lives elsewhere.
  client.module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (client.module != nullptr) return true;
  // GetLastError is read straight after the failed load, before any other call can change it; the
  // empty entry name is what marks this as a load failure.
  failure = LoadFailure{GetLastError(), {}};
  return false;
}

bool loadDriver(const std::wstring& folder, DriverClient& client, LoadFailure& failure) {
  if (!loadDriverModule(folder, client, failure)) return false;
  std::string missing;
  const HMODULE m = client.module;
#define MODACQ_CLIENT_BIND(name, result, parameters) bindEntry(m, #name, client.name, missing);
  MODACQ_STDCALL_ENTRIES(MODACQ_CLIENT_BIND)
#undef MODACQ_CLIENT_BIND
  if (missing.empty()) return true;
  // Unloading also clears every bound pointer, so no half-bound client is left.
  unloadDriver(client);
  failure = LoadFailure{0, missing};
  return false;
}

bool loadDriver(const std::wstring& folder, DriverClient& client, std::string& error) {
  LoadFailure failure;
  if (loadDriver(folder, client, failure)) return true;
  error.assign(driverFileName);
  if (failure.missingEntry.empty()) {
    error.append(" could not be loaded (").append(windowsErrorText(failure.windowsError));
    error += "); it and pasco_api.dll must be found beside the program";
  } else {
    error.append(" was loaded but has no entry ").append(failure.missingEntry);
    error += ": it is not this driver";
  }
  return false;
}

void unloadDriver(DriverClient& client) {
  if (client.module != nullptr) FreeLibrary(client.module);
  // Resetting to defaults leaves module null, so a second unload does nothing.
  client = DriverClient{};
}

std::string readTitle(const DriverClient& client) { return copied(client.stdtitre()); }
std::string readDescription(const DriverClient& client) { return copied(client.stddetail()); }

std::string readInputLabel(const DriverClient& client, std::int32_t index) {
  return copied(client.stdnea(index));
}
std::string readStoredLabel(const DriverClient& client, std::int32_t index) {
  return copied(client.stdnead(index));
}
std::int32_t readRawInput(const DriverClient& client, std::int32_t index) {
  return client.stdea(index);
}
double readCalibratedInput(const DriverClient& client, std::int32_t index) {
  return client.stdead(index);
}
std::string readAnalogOutputLabel(const DriverClient& client, std::int32_t index) {
  return copied(client.stdnsad(index));
}
double readAnalogOutput(const DriverClient& client, std::int32_t index) {
  return client.stdrsad(index);
}
std::string readDigitalInputLabel(const DriverClient& client, std::int32_t line) {
  return copied(client.stdneb(line));
}
std::int32_t readDigitalInput(const DriverClient& client, std::int32_t line) {
  return client.stdeb(line);
}
std::string readDigitalOutputLabel(const DriverClient& client, std::int32_t line) {
  return copied(client.stdnsb(line));
}
std::int32_t readDigitalOutput(const DriverClient& client, std::int32_t line) {
  return client.stdrsb(line);
}

void readMeasurementNames(const DriverClient& client, std::string (&names)[inputCount]) {
  for (std::int32_t index = 0; index < inputCount; ++index) {
    names[index] = measurementNameOf(readInputLabel(client, index));
  }
}

}  // namespace modacq_client
