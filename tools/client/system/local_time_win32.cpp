/*
 * Reads the local clock with GetLocalTime and copies its fields, year through milliseconds, into a
 * LocalTime.
 */
#include "tools/client/system/local_time_win32.h"

#include <windows.h>

namespace modacq_client {

LocalTime localTimeNow() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

}  // namespace modacq_client
