// applyCalibrationText on arbitrary file contents, against a plain reading of the file's rules
// written here on its own: lines, fields, matching by measurement name, last readable field
// wins, label after the first "==>". Entries 9 to 11 are never touched.
//
// Input layout: byte 0 gives the number of named inputs (1 to 3); then three bytes per named
// input: its index (0 to 8), the start and the length (0 to 15) of its measurement name, taken
// from the file text so that names do occur in it; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration_file.h"
#include "driver/connection/driver_state.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Line {
  std::string_view name, gain, offset;
};

std::vector<std::string_view> linesOf(std::string_view text) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

Line fieldsOf(std::string_view line) {
  std::vector<std::size_t> colons;
  for (std::size_t i = 0; i < line.size() && colons.size() < 2; ++i) {
    if (line[i] == ':') colons.push_back(i);
  }
  if (colons.empty()) return {{}, {}, line};
  if (colons.size() == 1) return {line.substr(0, colons[0]), {}, line.substr(colons[0] + 1)};
  return {line.substr(0, colons[0]), line.substr(colons[0] + 1, colons[1] - colons[0] - 1),
          line.substr(colons[1] + 1)};
}

std::string_view trimmed(std::string_view field) {
  while (!field.empty() && static_cast<unsigned char>(field.front()) <= 32) field.remove_prefix(1);
  while (!field.empty() && static_cast<unsigned char>(field.back()) <= 32) field.remove_suffix(1);
  return field;
}

struct Expected {
  double gain = 1.0;
  double offset = 0.0;
  std::string label;
  bool gainKnown = true;  // false once a matching field read a value beyond a double's range
  bool offsetKnown = true;
};

// A readable field sets the target; one beyond the range of a double makes it unknown until a
// later readable field sets it again.
void applyField(std::string_view field, double& target, bool& known) {
  const fuzz::ExpectedDecimal reading = fuzz::expectDecimal(trimmed(field));
  if (!reading.accepted) return;
  if (!reading.valueKnown) {
    known = false;
    return;
  }
  target = reading.value;
  known = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t header = 10;
  if (size < header) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + header, size - header);

  modacq::DriverState state{};
  for (int i = 0; i < modacq::stateEntries; ++i) {
    state.gain[i] = i < modacq::inputCount ? 1.0 : 5.5;
    state.offset[i] = i < modacq::inputCount ? 0.0 : -5.5;
  }
  const int named = data[0] % 3 + 1;
  for (int k = 0; k < named; ++k) {
    const int index = data[1 + 3 * k] % modacq::inputCount;
    std::string name;
    if (!text.empty()) {
      const std::size_t start = data[2 + 3 * k] % text.size();
      name = std::string(text.substr(start, data[3 + 3 * k] % 16));
    }
    state.measurementNames[index] = name;
    // Entries beyond the inputs carry a name too, which must still never be matched.
    state.measurementNames[modacq::inputCount + k] = name;
  }
  for (int i = 0; i < modacq::stateEntries; ++i) state.inputLabels[i] = state.measurementNames[i];
  const modacq::DriverState before = state;

  std::vector<Expected> want(modacq::inputCount);
  for (int i = 0; i < modacq::inputCount; ++i) want[i].label = state.measurementNames[i];
  const std::vector<std::string_view> lines = linesOf(text);
  for (const std::string_view line : lines) {
    const Line fields = fieldsOf(line);
    const modacq::CalibrationFields got = modacq::splitCalibrationLine(line);
    FUZZ_CHECK(got.name == fields.name && got.gain == fields.gain && got.offset == fields.offset,
               "line " + fuzz::shown(line) + "\n got " + fuzz::shown(got.name) + " " +
                   fuzz::shown(got.gain) + " " + fuzz::shown(got.offset) + "\nwant " +
                   fuzz::shown(fields.name) + " " + fuzz::shown(fields.gain) + " " +
                   fuzz::shown(fields.offset));
  }
  for (int i = 0; i < modacq::inputCount; ++i) {
    const std::string& name = state.measurementNames[i];
    if (name.empty()) continue;
    for (const std::string_view line : lines) {
      const Line fields = fieldsOf(line);
      if (fields.name.find(name) == std::string_view::npos) continue;
      applyField(fields.gain, want[i].gain, want[i].gainKnown);
      applyField(fields.offset, want[i].offset, want[i].offsetKnown);
      const std::size_t marker = fields.name.find("==>");
      if (marker != std::string_view::npos) want[i].label = std::string(fields.name.substr(marker + 3));
    }
  }

  modacq::applyCalibrationText(text, state);

  for (int i = 0; i < modacq::stateEntries; ++i) {
    const std::string about = "file " + fuzz::shown(text) + "\ninput " + std::to_string(i) +
                              " named " + fuzz::shown(state.measurementNames[i]) +
                              "\n got gain " + fuzz::bitsText(state.gain[i]) + " offset " +
                              fuzz::bitsText(state.offset[i]) + " label " +
                              fuzz::shown(state.inputLabels[i]);
    FUZZ_CHECK(state.measurementNames[i] == before.measurementNames[i], about);
    if (i >= modacq::inputCount) {
      FUZZ_CHECK(fuzz::sameBits(state.gain[i], before.gain[i]) &&
                     fuzz::sameBits(state.offset[i], before.offset[i]) &&
                     state.inputLabels[i] == before.inputLabels[i],
                 about);
      continue;
    }
    const std::string detail = about + "\nwant gain " + fuzz::bitsText(want[i].gain) +
                               " offset " + fuzz::bitsText(want[i].offset) + " label " +
                               fuzz::shown(want[i].label);
    if (want[i].gainKnown) FUZZ_CHECK(fuzz::sameBits(state.gain[i], want[i].gain), detail);
    if (want[i].offsetKnown) FUZZ_CHECK(fuzz::sameBits(state.offset[i], want[i].offset), detail);
    FUZZ_CHECK(state.inputLabels[i] == want[i].label, detail);
  }
  return 0;
}
