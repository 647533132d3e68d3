// Why the driver did not load, as facts that a program words in its own language: what the
// loader said, and what the client found out from it. Portable.
#pragma once

#include <cstdint>
#include <string>

#include "tools/client/language/ui_language.h"

namespace modacq_client {

enum class LoadFailureKind {
  None,
  DriverMissing,       // no driver file in the folder
  VendorMissing,       // the loader found no module the driver needs, and pasco_api.dll is
                       // nowhere the loader looks
  VendorNeedsLibrary,  // pasco_api.dll is there, but a module it needs is not
  VendorLacksEntry,    // pasco_api.dll is there but lacks a function the driver needs
  NotLoaded,           // any other refusal of the loader's
  NotThisDriver,       // it loaded but lacks an entry
};

struct LoadFailure {
  std::uint32_t windowsError = 0;  // the loader's error
  std::string missingEntry;        // NotThisDriver: the entry the module lacks
  LoadFailureKind kind = LoadFailureKind::None;
  std::string systemMessage;  // the system's words for windowsError, UTF-8
  std::string vendorPath;     // where pasco_api.dll was found, UTF-8, when it was
};

// The reason in a sentence of the language: what is missing or wrong, with the loader's error.
std::wstring loadFailureText(const LoadFailure& failure, Language language);

}  // namespace modacq_client
