// The vendor's sensor-interface library, pasco_api.dll: the 13 functions this module imports.
// All use the C calling convention; every argument and result is a 32-bit signed integer,
// except the buffers.
#pragma once

#include <cstdint>

#if defined(_WIN32)
// On Windows the caller removes the arguments; elsewhere the macro adds nothing.
#define PASCO_CALL __cdecl
#else
#define PASCO_CALL
#endif

extern "C" {
// Its result is kept as apiHandle and is the first argument of every other call.
int32_t PASCO_CALL PasInit(void);
int32_t PASCO_CALL PasStart(int32_t handle);
// The module calls it as a refresh before scans and reads, into nameBuffer, and looks at no
// result.
int32_t PASCO_CALL PasGetDevices(int32_t handle, char* buffer, int32_t bufferSize);
// An answer of -1 is taken as no device at that index.
int32_t PASCO_CALL PasGetDeviceProductID(int32_t handle, int32_t device);
int32_t PASCO_CALL PasGetNumChannels(int32_t handle, int32_t device);
int32_t PASCO_CALL PasGetExistChannel(int32_t handle, int32_t device, int32_t channel);
int32_t PASCO_CALL PasGetNumMeasurements(int32_t handle, int32_t device, int32_t channel);
// Returns the name's length; the module takes 0 or less as no name and never reads past
// bufferSize.
int32_t PASCO_CALL PasGetMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                         int32_t measurement, char* buffer, int32_t bufferSize);
int32_t PASCO_CALL PasGetName(int32_t handle, int32_t device, int32_t channel, char* buffer,
                              int32_t bufferSize);
// Its result becomes sampleSize: three bytes of sample data per unit.
int32_t PASCO_CALL PasStartContinuousSampling(int32_t handle, int32_t device, int32_t channel,
                                              int32_t rate);
int32_t PASCO_CALL PasGetSampleData(int32_t handle, int32_t device, int32_t channel,
                                    int32_t measurementCount, uint8_t* frame, int32_t byteCount);
int32_t PASCO_CALL PasStopContinuousSampling(int32_t handle, int32_t device, int32_t channel);
int32_t PASCO_CALL PasMSsleep(int32_t milliseconds);
}
