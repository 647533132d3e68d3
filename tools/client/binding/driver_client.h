// The driver loaded as a host loads it: from a folder by its full path, its stdcall entries
// bound by name, its answers copied at once. Implemented for Windows only (driver_client_win32),
// with no Windows type in this header; what the answers mean is in
// driver_facts.h, the conversions of its Windows-1252 texts in text_encoding.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/client/answers/driver_facts.h"
#include "tools/client/binding/load_failure.h"
#include "tools/client/conversions/text_encoding.h"
#include "contract/driver_entries.h"

namespace modacq_client {

// The loaded module and its stdcall family, bound by name: a member per entry, as the entry
// table gives them (contract/driver_entries.h is generated from it).
#define MODACQ_CLIENT_ENTRY_MEMBER(name, result, parameters) \
  result(__stdcall* name) parameters = nullptr;
struct DriverClient {
  void* module = nullptr;  // the loaded module's handle (an HMODULE)
  MODACQ_STDCALL_ENTRIES(MODACQ_CLIENT_ENTRY_MEMBER)
};
#undef MODACQ_CLIENT_ENTRY_MEMBER

// The folder of the running program, without a final backslash.
std::wstring programFolder();

// Loads the driver file of the folder, by its full path; the vendor's pasco_api.dll is looked
// for in that folder first. Binds no entry. False, with why, when it cannot load: the loader's
// error, and what it means for the vendor library where the loader found a module missing or
// lacking a function.
bool loadDriverModule(const std::wstring& folder, DriverClient& client, LoadFailure& failure);

// Loads the driver and binds every stdcall entry. False, with why, and nothing left loaded,
// when the file cannot load or lacks an entry (then it is not this driver).
bool loadDriver(const std::wstring& folder, DriverClient& client, LoadFailure& failure);

void unloadDriver(DriverClient& client);

// The entries' answers. A returned text is the module's only until the next call of the same
// entry, so each is copied at once; Windows-1252 bytes.
std::string readTitle(const DriverClient& client);
std::string readDescription(const DriverClient& client);
std::string readInputLabel(const DriverClient& client, std::int32_t index);   // nea: live name
std::string readStoredLabel(const DriverClient& client, std::int32_t index);  // nead
std::int32_t readRawInput(const DriverClient& client, std::int32_t index);    // ea
double readCalibratedInput(const DriverClient& client, std::int32_t index);   // ead
std::string readAnalogOutputLabel(const DriverClient& client, std::int32_t index);
double readAnalogOutput(const DriverClient& client, std::int32_t index);
std::string readDigitalInputLabel(const DriverClient& client, std::int32_t line);
std::int32_t readDigitalInput(const DriverClient& client, std::int32_t line);
std::string readDigitalOutputLabel(const DriverClient& client, std::int32_t line);
std::int32_t readDigitalOutput(const DriverClient& client, std::int32_t line);

// The measurement names of the nine inputs, read through nea, as calibration lines are matched
// against them.
void readMeasurementNames(const DriverClient& client, std::string (&names)[inputCount]);

}  // namespace modacq_client
