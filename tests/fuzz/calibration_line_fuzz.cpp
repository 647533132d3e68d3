// writeCalibrationLine on arbitrary names, labels and doubles: it refuses exactly what the file's
// rules cannot carry (checked here on their own), leaves its output alone when it refuses, and
// otherwise writes one line that the reader and the module's loader both read back to the same
// name, label and bits.
//
// Input layout: bytes 0-7 the gain's bits, 8-15 the offset's, byte 16 which of gain, offset and
// label are given (bits 0, 1, 2), byte 17 the name's length (cut to what remains); then the
// name, and the rest is the label.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "driver/acquisition/calibration_file.h"
#include "driver/acquisition/calibration/calibration_rules.h"
#include "driver/connection/driver_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool holdsAny(std::string_view text, std::string_view bytes) {
  for (const char c : text) {
    if (bytes.find(c) != std::string_view::npos) return true;
  }
  return false;
}

const std::string_view forbidden("\0\r\n:", 4);

bool writable(std::string_view name, const std::optional<std::string_view>& label,
              const std::optional<double>& gain, const std::optional<double>& offset) {
  if (name.empty() || holdsAny(name, forbidden) || name.find("==>") != std::string_view::npos) {
    return false;
  }
  if (label && holdsAny(*label, forbidden)) return false;
  return (!gain || std::isfinite(*gain)) && (!offset || std::isfinite(*offset));
}

bool sameValue(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || fuzz::sameBits(*a, *b));
}

std::string valueText(const std::optional<double>& value) {
  return value ? fuzz::bitsText(*value) : std::string("none");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t header = 18;
  if (size < header) return 0;
  double gainBits, offsetBits;
  std::memcpy(&gainBits, data, sizeof gainBits);
  std::memcpy(&offsetBits, data + 8, sizeof offsetBits);
  const std::optional<double> gain =
      (data[16] & 1) ? std::optional<double>(gainBits) : std::nullopt;
  const std::optional<double> offset =
      (data[16] & 2) ? std::optional<double>(offsetBits) : std::nullopt;
  const std::string_view rest(reinterpret_cast<const char*>(data) + header, size - header);
  const std::string_view name = rest.substr(0, data[17] < rest.size() ? data[17] : rest.size());
  const std::optional<std::string_view> label =
      (data[16] & 4) ? std::optional<std::string_view>(rest.substr(name.size())) : std::nullopt;

  const std::string about = "name " + fuzz::shown(name) + " label " +
                            (label ? fuzz::shown(*label) : std::string("none")) + " gain " +
                            valueText(gain) + " offset " + valueText(offset);
  const std::string before = "Earlier:1:2\r\n";
  std::string out = before;
  const modacq::LineWriteFault fault =
      modacq::writeCalibrationLine({name, gain, offset, label}, out);
  FUZZ_CHECK((fault == modacq::LineWriteFault::none) == writable(name, label, gain, offset),
             about);
  if (fault != modacq::LineWriteFault::none) {
    FUZZ_CHECK(out == before, about);
    return 0;
  }
  FUZZ_CHECK(out.compare(0, before.size(), before) == 0, about);
  const std::string_view line = std::string_view(out).substr(before.size());
  const std::string detail = about + "\nline " + fuzz::shown(line);
  FUZZ_CHECK(!holdsAny(line, std::string_view("\0\r\n", 3)), detail);
  FUZZ_CHECK(modacq::lineShape(line) == modacq::LineShape::twoColons, detail);

  const modacq::CalibrationEntry read = modacq::readCalibrationLine(line);
  FUZZ_CHECK(read.name == name && read.label == label, detail);
  FUZZ_CHECK(sameValue(read.gain, gain) && sameValue(read.offset, offset),
             detail + "\nread gain " + valueText(read.gain) + " offset " + valueText(read.offset));

  // The module's loader, with the name as input 0's measurement name, takes the same values.
  modacq::DriverState state;
  state.measurementNames[0] = std::string(name);
  for (int i = 0; i < modacq::inputCount; ++i) {
    state.gain[i] = 1.0;
    state.offset[i] = 0.0;
    state.inputLabels[i] = state.measurementNames[i];
  }
  modacq::applyCalibrationText(line, state);
  FUZZ_CHECK(fuzz::sameBits(state.gain[0], gain.value_or(1.0)) &&
                 fuzz::sameBits(state.offset[0], offset.value_or(0.0)) &&
                 state.inputLabels[0] == (label ? *label : name),
             detail + "\nloaded gain " + fuzz::bitsText(state.gain[0]) + " offset " +
                 fuzz::bitsText(state.offset[0]) + " label " + fuzz::shown(state.inputLabels[0]));
  return 0;
}
