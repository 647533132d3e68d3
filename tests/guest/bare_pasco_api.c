/* A stand-in for the vendor library that carries no runtime of its own (no C runtime, no
   start-up code, nothing imported): whatever the guest test sees in the host's process beside
   the driver is the driver's. One interface, a sensor with one measurement on channel 0. */
#include <stdint.h>

#define EXPORT __declspec(dllexport) __cdecl

static const char measurementName[] = "Voltage";

int __stdcall bareEntry(void* instance, unsigned long reason, void* reserved) {
  (void)instance, (void)reason, (void)reserved;
  return 1;
}

EXPORT int32_t PasInit(void) { return 1; }
EXPORT int32_t PasStart(int32_t handle) { return handle; }
EXPORT int32_t PasGetDevices(int32_t handle, char* buffer, int32_t size) {
  (void)handle;
  if (size > 0) buffer[0] = '\0';
  return 1;
}
EXPORT int32_t PasGetDeviceProductID(int32_t handle, int32_t device) {
  (void)handle;
  return device == 0 ? 1 : -1;
}
EXPORT int32_t PasGetNumChannels(int32_t handle, int32_t device) {
  (void)handle, (void)device;
  return 3;
}
EXPORT int32_t PasGetExistChannel(int32_t handle, int32_t device, int32_t channel) {
  (void)handle, (void)device;
  return channel == 0 ? 1 : 0;
}
EXPORT int32_t PasGetNumMeasurements(int32_t handle, int32_t device, int32_t channel) {
  (void)handle, (void)device;
  return channel == 0 ? 1 : 0;
}
EXPORT int32_t PasGetMeasurementName(int32_t handle, int32_t device, int32_t channel,
                                     int32_t measurement, char* buffer, int32_t size) {
  (void)handle, (void)device;
  if (channel != 0 || measurement != 0) return 0;
  int32_t length = 0;
  while (measurementName[length] != '\0' && length < size) {
    buffer[length] = measurementName[length];
    ++length;
  }
  return length;
}
EXPORT int32_t PasGetName(int32_t handle, int32_t device, int32_t channel, char* buffer,
                          int32_t size) {
  return PasGetMeasurementName(handle, device, channel, 0, buffer, size);
}
EXPORT int32_t PasStartContinuousSampling(int32_t handle, int32_t device, int32_t channel,
                                          int32_t rate) {
  (void)handle, (void)device, (void)channel, (void)rate;
  return 2; /* sample size: the module asks for 6 bytes */
}
/* Byte 0, then the reading 1000 in bytes 1 to 3, low byte first. */
EXPORT int32_t PasGetSampleData(int32_t handle, int32_t device, int32_t channel,
                                int32_t measurements, uint8_t* frame, int32_t bytes) {
  (void)handle, (void)device, (void)channel, (void)measurements;
  if (bytes < 4) return 0;
  frame[0] = 0;
  frame[1] = 0xE8;
  frame[2] = 0x03;
  frame[3] = 0x00;
  return 4;
}
EXPORT int32_t PasStopContinuousSampling(int32_t handle, int32_t device, int32_t channel) {
  (void)handle, (void)device, (void)channel;
  return 0;
}
EXPORT int32_t PasMSsleep(int32_t milliseconds) {
  (void)milliseconds;
  return 0;
}
