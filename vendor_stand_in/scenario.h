// The bench the stand-in plays: the interfaces it lists, the three sensor channels and what
// each of them answers. Texts are held as the bytes the caller receives (one byte per
// character, Windows-1252 as the caller reads them).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simulator {

enum class SignalKind { constant, ramp, sine, steps };

// A measurement's value as a function of the channel's acquisition count n.
struct Signal {
  SignalKind kind = SignalKind::constant;
  double value = 0.0;       // constant
  double start = 0.0;       // ramp: start + step * n
  double step = 1.0;
  double amplitude = 1000.0;  // sine: offset + amplitude * sin(2 pi n / period)
  double period = 20.0;
  double offset = 0.0;
  std::vector<double> values;  // steps: each held for `hold` acquisitions, the last for good
  int64_t hold = 1;
};

struct Measurement {
  std::string name;
  std::optional<int32_t> nameLength;  // reported instead of the real length
};

struct Channel {
  int32_t exist = 0;
  std::string sensorName;
  std::optional<int32_t> sensorNameLength;  // reported instead of the real length
  std::vector<Measurement> measurements;    // at most 3
  int32_t measurementCount = 3;
  int32_t sampleSize = 3;
  std::optional<int32_t> writeBytes;  // a frame written only in part
  std::optional<std::vector<uint8_t>> frame;   // fixed leading bytes instead of the signals
  std::vector<std::optional<Signal>> signals;  // by measurement, at most 3; absent: 0
};

struct Device {
  int32_t index = 0;
  int32_t productId = 0;
  std::optional<int32_t> secondProductId;  // answer to an immediately repeated query
  // Unplugged once this many acquisitions (on any channel) have started: from then on the
  // device answers as an unlisted one.
  std::optional<int64_t> unplugAfter;
  // Gone mid-acquisition once this many acquisitions (on any channel) have started: from then
  // on PasGetSampleData for it never returns.
  std::optional<int64_t> hangAfter;
};

struct Scenario {
  int32_t handle = 1;
  int32_t numChannels = 3;
  std::vector<Device> devices{Device{0, 2, std::nullopt, std::nullopt, std::nullopt}};
  std::array<Channel, 3> channels;
  bool sleep = true;
  bool logCalls = true;
};

// Reads a scenario from JSON text. On failure returns nothing and sets error.
std::optional<Scenario> parseScenario(std::string_view json, std::string& error);

// The JSON text of the built-in classroom bench.
std::string_view defaultScenarioJson();

}  // namespace simulator
