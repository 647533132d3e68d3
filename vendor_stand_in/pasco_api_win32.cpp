// The control exports of pasco_api.dll, over the native control functions.
#include "vendor_stand_in/sim_exports.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "vendor_stand_in/simulator.h"

namespace {

// Copies at most bufferSize - 1 bytes and a NUL, but returns the full length, so a return at or
// above bufferSize shows truncation. With text of 10 bytes and bufferSize 4: three bytes, a NUL,
// and a return of 10. A null buffer or size 0 only reports the length.
int copyText(const std::string& text, char* buffer, int bufferSize) {
  if (buffer != nullptr && bufferSize > 0) {
    const size_t n = std::min(text.size(), static_cast<size_t>(bufferSize) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
  }
  return static_cast<int>(text.size());
}

}  // namespace

int PASCO_CALL SimLoadScenarioJson(const char* json) {
  // A null pointer is passed on as empty text rather than read; 1 means loaded, 0 failed, with the
  // reason from SimGetLastError.
  return simulator::loadScenarioJson(json != nullptr ? json : "") ? 1 : 0;
}

int PASCO_CALL SimLoadScenarioFile(const char* path) {
  // A null path becomes an empty one, which fails to open.
  return simulator::loadScenarioFile(path != nullptr ? path : "") ? 1 : 0;
}

void PASCO_CALL SimLoadDefaultScenario(void) { simulator::loadDefaultScenario(); }

int PASCO_CALL SimGetCallLog(char* buffer, int bufferSize) {
  return copyText(simulator::callLogText(), buffer, bufferSize);
}

void PASCO_CALL SimClearCallLog(void) { simulator::clearCallLog(); }

int PASCO_CALL SimGetLastError(char* buffer, int bufferSize) {
  return copyText(simulator::lastLoadError(), buffer, bufferSize);
}
