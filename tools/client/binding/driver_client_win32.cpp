#include "tools/client/binding/driver_client.h"

#include <windows.h>

#include "tools/client/system/current_folder_win32.h"
#include "tools/client/system/system_text_win32.h"

namespace modacq_client {

namespace {

template <class F> void bindEntry(HMODULE module, const char* name, F& f, std::string& missing) {
  f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (f == nullptr && missing.empty()) missing = name;
}

std::string copied(const char* text) { return text == nullptr ? std::string() : text; }

}  // namespace

std::wstring programFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // cut short: a longer path than the room
  }
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

namespace {

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// A folder the system names through `get` (GetSystemDirectoryW...), empty when it names none.
template <class Get> std::wstring systemFolder(Get get) {
  wchar_t folder[MAX_PATH];
  const UINT length = get(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

std::wstring variable(const wchar_t* name) {
  const DWORD room = GetEnvironmentVariableW(name, nullptr, 0);
  if (room == 0) return {};
  std::wstring value(room, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), room);
  value.resize(length < room ? length : 0);
  return value;
}

// Where the loader finds pasco_api.dll for the driver of `folder`, in the order it looks when a
// library is loaded by its full path with the altered search: beside the driver, the system's
// folders, the current folder, PATH. Empty when it is nowhere.
std::wstring vendorLibraryFor(const std::wstring& folder) {
  const std::wstring windows = systemFolder(GetWindowsDirectoryW);
  std::wstring folders = folder + L";" + systemFolder(GetSystemDirectoryW) + L";" + windows +
                         L"\\System;" + windows + L";" +
                         currentFolder() + L";" + variable(L"PATH");
  std::wstring found(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = SearchPathW(folders.c_str(), modacq::vendorLibraryNameWide.data(), nullptr,
                                     static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) return {};
    if (length < found.size()) {
      found.resize(length);
      return found;
    }
    found.resize(length);
  }
}

// What the loader's error says of the driver and of the vendor library. The driver needs
// nothing but the system's own libraries and pasco_api.dll: a module not found, the driver's
// file being there, is pasco_api.dll or one it needs; a function not found, one of its own.
void explain(const std::wstring& folder, const std::wstring& path, LoadFailure& failure) {
  failure.kind = LoadFailureKind::NotLoaded;
  if (!isFile(path)) {
    failure.kind = LoadFailureKind::DriverMissing;
    return;
  }
  if (failure.windowsError != ERROR_MOD_NOT_FOUND && failure.windowsError != ERROR_PROC_NOT_FOUND) {
    return;
  }
  const std::wstring vendor = vendorLibraryFor(folder);
  failure.vendorPath = utf8FromUtf16(vendor);
  if (failure.windowsError == ERROR_PROC_NOT_FOUND) {
    if (!vendor.empty()) failure.kind = LoadFailureKind::VendorLacksEntry;
  } else {
    failure.kind = vendor.empty() ? LoadFailureKind::VendorMissing
                                  : LoadFailureKind::VendorNeedsLibrary;
  }
}

}  // namespace

bool loadDriverModule(const std::wstring& folder, DriverClient& client, LoadFailure& failure) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += driverFileNameWide;
  // With the altered search path, the vendor library is found beside the driver even when the
  // calling program lives elsewhere.
  const HMODULE loaded = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  client.module = loaded;
  if (loaded != nullptr) return true;
  failure = LoadFailure{};
  failure.windowsError = GetLastError();
  failure.systemMessage = windowsMessage(failure.windowsError);
  explain(folder, path, failure);
  return false;
}

bool loadDriver(const std::wstring& folder, DriverClient& client, LoadFailure& failure) {
  if (!loadDriverModule(folder, client, failure)) return false;
  std::string missing;
  const HMODULE m = static_cast<HMODULE>(client.module);
#define MODACQ_CLIENT_BIND(name, result, parameters) bindEntry(m, #name, client.name, missing);
  MODACQ_STDCALL_ENTRIES(MODACQ_CLIENT_BIND)
#undef MODACQ_CLIENT_BIND
  if (missing.empty()) return true;
  unloadDriver(client);
  failure = LoadFailure{};
  failure.kind = LoadFailureKind::NotThisDriver;
  failure.missingEntry = missing;
  return false;
}

void unloadDriver(DriverClient& client) {
  if (client.module != nullptr) FreeLibrary(static_cast<HMODULE>(client.module));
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
