// A moment of local time as GetLocalTime gives it, and its text in the files the tools write.
#pragma once

#include <cstdio>
#include <string>

namespace modacq_client {

struct LocalTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// ISO 8601 to the millisecond, without a zone: 2026-12-17T09:05:03.042.
inline std::string isoLocalTimeText(const LocalTime& t) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month,
                t.day, t.hour, t.minute, t.second, t.millisecond);
  return buffer;
}

}  // namespace modacq_client
