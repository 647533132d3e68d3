// Control functions that pasco_api.dll exports beside the vendor's 13, for the Windows test
// programs: the same control as simulator.h, in C with the C calling convention.
#pragma once

#include "driver/connection/pasco_api.h"

extern "C" {
// 1 when the scenario was loaded, 0 when it was refused (reason: SimGetLastError).
int PASCO_CALL SimLoadScenarioJson(const char* json);
int PASCO_CALL SimLoadScenarioFile(const char* path);
void PASCO_CALL SimLoadDefaultScenario(void);
// Copy the text NUL-terminated as far as it fits; answer its full length without the NUL.
int PASCO_CALL SimGetCallLog(char* buffer, int bufferSize);
void PASCO_CALL SimClearCallLog(void);
int PASCO_CALL SimGetLastError(char* buffer, int bufferSize);
}
