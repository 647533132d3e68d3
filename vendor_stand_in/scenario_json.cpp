// Scenario from JSON. Every field is optional; unknown keys are refused so that a misspelt
// field fails the load instead of silently taking its default.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "vendor_stand_in/scenario.h"

namespace simulator {
namespace {

using nlohmann::json;

// A type of its own keeps the parser's rule messages apart from nlohmann's exceptions, so
// parseScenario prefixes only the latter with "invalid JSON".
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Every rule breach throws; the message is the path, then the reason, as in
// "channels[2].signals[0].period: must not be 0".
[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw LoadError(path + ": " + what);
}

// Top-level keys have no prefix, giving "devices" and not ".devices".
std::string member(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string element(const std::string& path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

void requireObject(const json& j, const std::string& path) {
  // At the top level the path is empty, so the message names "scenario".
  if (!j.is_object()) fail(path.empty() ? "scenario" : path, "must be an object");
}

// The first key not in the allowed list stops the load. Required keys are checked by the callers,
// not here.
void checkKeys(const json& obj, std::initializer_list<std::string_view> allowed,
               const std::string& path) {
  for (const auto& [key, value] : obj.items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) fail(member(path, key), "unknown field");
  }
}

// nlohmann stores an integer written without a minus sign as unsigned, so that branch is checked
// on its own. 3000000000 fails the range check, -5 goes through int64_t, and 1.0 fails as not an
// integer.
int32_t toInt(const json& j, const std::string& path) {
  if (!j.is_number_integer()) fail(path, "must be an integer");
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()})
      fail(path, "is outside the 32-bit signed range");
    return static_cast<int32_t>(j.get<uint64_t>());
  }
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    fail(path, "is outside the 32-bit signed range");
  return static_cast<int32_t>(v);
}

// JSON texts are Unicode; the caller sees one byte per character, so only code points up to
// 255 can be expressed. nlohmann has already checked that the UTF-8 is well formed.
std::string toBytes(const json& j, const std::string& path) {
  // The text is returned as one byte per code point.
  if (!j.is_string()) fail(path, "must be a string");
  const auto& utf8 = j.get_ref<const std::string&>();
  std::string bytes;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes.push_back(static_cast<char>(lead));
    } else if (lead == 0xC2 || lead == 0xC3) {
      const auto next = static_cast<unsigned char>(utf8[++i]);
      bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F)));
    } else {
      // bytes.size() is the count of characters converted so far, so the zero-based position of
      // the offending one.
      fail(path, "character " + std::to_string(bytes.size()) +
                     " is above U+00FF and has no single-byte form");
    }
  }
  return bytes;
}

// An absent key leaves out at its default. out may be a std::optional, which then takes the
// converted value.
template <typename T, typename Convert>
void readIf(const json& obj, std::string_view key, const std::string& path, T& out,
            Convert convert) {
  if (const auto it = obj.find(key); it != obj.end()) out = convert(*it, member(path, key));
}

double toNumber(const json& j, const std::string& path) {
  // Integers are accepted too and read as double.
  if (!j.is_number()) fail(path, "must be a number");
  return j.get<double>();
}

bool toBool(const json& j, const std::string& path) {
  // 0 and 1 are refused; only JSON booleans pass.
  if (!j.is_boolean()) fail(path, "must be true or false");
  return j.get<bool>();
}

// maxSize caps the entries; devices passes the largest size_t, so it has no cap.
const json& toArray(const json& j, const std::string& path, size_t maxSize) {
  if (!j.is_array()) fail(path, "must be an array");
  if (j.size() > maxSize) fail(path, "has more than " + std::to_string(maxSize) + " entries");
  return j;
}

Signal toSignal(const json& j, const std::string& path) {
  requireObject(j, path);
  Signal s;
  // kind is read before the other keys because it decides which keys are allowed; "period" on a
  // ramp is refused as unknown.
  const auto kind = j.find("kind");
  if (kind == j.end()) fail(member(path, "kind"), "is required");
  const std::string kindPath = member(path, "kind");
  if (*kind == "constant") {
    s.kind = SignalKind::constant;
    checkKeys(j, {"kind", "value"}, path);
    readIf(j, "value", path, s.value, toNumber);
  } else if (*kind == "ramp") {
    s.kind = SignalKind::ramp;
    checkKeys(j, {"kind", "start", "step"}, path);
    readIf(j, "start", path, s.start, toNumber);
    readIf(j, "step", path, s.step, toNumber);
  } else if (*kind == "sine") {
    s.kind = SignalKind::sine;
    checkKeys(j, {"kind", "amplitude", "period", "offset"}, path);
    readIf(j, "amplitude", path, s.amplitude, toNumber);
    readIf(j, "period", path, s.period, toNumber);
    readIf(j, "offset", path, s.offset, toNumber);
    // signalValue divides by period.
    if (s.period == 0.0) fail(member(path, "period"), "must not be 0");
  } else if (*kind == "steps") {
    s.kind = SignalKind::steps;
    checkKeys(j, {"kind", "values", "hold"}, path);
    const auto values = j.find("values");
    if (values == j.end()) fail(member(path, "values"), "is required");
    const std::string valuesPath = member(path, "values");
    if (!values->is_array() || values->empty()) fail(valuesPath, "must be a non-empty array");
    for (size_t i = 0; i < values->size(); ++i) {
      s.values.push_back(toNumber((*values)[i], element(valuesPath, i)));
    }
    if (const auto hold = j.find("hold"); hold != j.end()) {
      const std::string holdPath = member(path, "hold");
      // signalValue divides the count by hold, so it must be at least 1.
      if (!hold->is_number_integer() || hold->get<int64_t>() < 1) {
        fail(holdPath, "must be an integer of at least 1");
      }
      s.hold = hold->get<int64_t>();
    }
  } else {
    // A non-string kind matches none of the names and lands here as well.
    fail(kindPath, "must be \"constant\", \"ramp\", \"sine\" or \"steps\"");
  }
  return s;
}

Measurement toMeasurement(const json& j, const std::string& path) {
  requireObject(j, path);
  checkKeys(j, {"name", "nameLength"}, path);
  Measurement m;
  // An absent name stays empty and reports length 0.
  readIf(j, "name", path, m.name, toBytes);
  readIf(j, "nameLength", path, m.nameLength, toInt);
  return m;
}

std::vector<uint8_t> toFrame(const json& j, const std::string& path) {
  // A frame has no length limit; writeFrame copies only as much as the buffer takes.
  if (!j.is_array()) fail(path, "must be an array of byte values");
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < j.size(); ++i) {
    const int32_t v = toInt(j[i], element(path, i));
    if (v < 0 || v > 255) fail(element(path, i), "must be a byte value 0 to 255");
    bytes.push_back(static_cast<uint8_t>(v));
  }
  return bytes;
}

// A channel that the scenario describes carries a sensor unless it says otherwise.
Channel toChannel(const json& j, const std::string& path) {
  Channel c;
  // A null entry gives a default channel with exist 0, the same as an unlisted channel.
  if (j.is_null()) return c;
  requireObject(j, path);
  checkKeys(j, {"exist", "sensorName", "sensorNameLength", "measurements", "measurementCount",
                "sampleSize", "writeBytes", "frame", "signals"},
            path);
  // exist starts at 1 for a described channel; only an explicit "exist" overrides it.
  c.exist = 1;
  readIf(j, "exist", path, c.exist, toInt);
  readIf(j, "sensorName", path, c.sensorName, toBytes);
  readIf(j, "sensorNameLength", path, c.sensorNameLength, toInt);
  // measurementCount is not checked against the length of measurements.
  readIf(j, "measurementCount", path, c.measurementCount, toInt);
  readIf(j, "sampleSize", path, c.sampleSize, toInt);
  readIf(j, "writeBytes", path, c.writeBytes, toInt);
  readIf(j, "frame", path, c.frame, toFrame);
  if (const auto it = j.find("measurements"); it != j.end()) {
    const std::string p = member(path, "measurements");
    const json& list = toArray(*it, p, 3);
    for (size_t i = 0; i < list.size(); ++i)
      c.measurements.push_back(toMeasurement(list[i], element(p, i)));
  }
  if (const auto it = j.find("signals"); it != j.end()) {
    const std::string p = member(path, "signals");
    // writeFrame uses the fixed frame whenever one is set, so signals given beside it would never
    // be played.
    if (j.contains("frame")) fail(p, "cannot be given together with frame");
    const json& list = toArray(*it, p, 3);
    for (size_t i = 0; i < list.size(); ++i)
      c.signals.push_back(list[i].is_null()
                              ? std::nullopt
                              : std::optional<Signal>(toSignal(list[i], element(p, i))));
  }
  return c;
}

// A count of acquisitions: an integer, 0 or more.
int64_t toCount(const json& j, const std::string& path) {
  // toInt is used, so a count is also limited to the 32-bit signed range.
  const int32_t count = toInt(j, path);
  if (count < 0) fail(path, "must be 0 or more");
  return count;
}

Device toDevice(const json& j, const std::string& path) {
  requireObject(j, path);
  checkKeys(j, {"index", "productId", "secondProductId", "unplugAfter", "hangAfter"}, path);
  // Only these two keys are required; the rest keep their defaults.
  for (std::string_view key : {"index", "productId"})
    if (!j.contains(key)) fail(member(path, key), "is required");
  Device d;
  readIf(j, "index", path, d.index, toInt);
  readIf(j, "productId", path, d.productId, toInt);
  readIf(j, "secondProductId", path, d.secondProductId, toInt);
  readIf(j, "unplugAfter", path, d.unplugAfter, toCount);
  readIf(j, "hangAfter", path, d.hangAfter, toCount);
  return d;
}

Scenario toScenario(const json& j) {
  requireObject(j, "");
  checkKeys(j, {"description", "handle", "numChannels", "devices", "channels", "sleep",
                "logCalls"},
            "");
  Scenario s;
  readIf(j, "handle", "", s.handle, toInt);
  readIf(j, "numChannels", "", s.numChannels, toInt);
  readIf(j, "sleep", "", s.sleep, toBool);
  readIf(j, "logCalls", "", s.logCalls, toBool);
  if (const auto it = j.find("devices"); it != j.end()) {
    const json& list = toArray(*it, "devices", std::numeric_limits<size_t>::max());
    // A given devices list replaces the one built-in device; an empty array leaves none.
    s.devices.clear();
    for (size_t i = 0; i < list.size(); ++i) {
      const Device d = toDevice(list[i], element("devices", i));
      // findDevice would only ever find the first of two devices sharing an index, so the second
      // is refused.
      for (const Device& earlier : s.devices)
        if (earlier.index == d.index)
          fail(element("devices", i), "index " + std::to_string(d.index) + " is listed twice");
      s.devices.push_back(d);
    }
  }
  if (const auto it = j.find("channels"); it != j.end()) {
    // Channels are taken by position; fewer than three entries leave the rest without a sensor.
    const json& list = toArray(*it, "channels", 3);
    for (size_t i = 0; i < list.size(); ++i)
      s.channels[i] = toChannel(list[i], element("channels", i));
  }
  return s;
}

}  // namespace

std::optional<Scenario> parseScenario(std::string_view text, std::string& error) {
  try {
    // json::parse throws on malformed text and toScenario throws LoadError on a rule breach.
    // Either way error is set and nothing is returned.
    return toScenario(json::parse(text));
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = std::string("invalid JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace simulator
