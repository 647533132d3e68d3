#include "driver/acquisition/calibration/calibration_rules.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "driver/acquisition/calibration/parse_decimal.h"

namespace modacq {

// The helpers of the loader's loop, applyCalibrationLines, which runs once for every line of a
// file that may be large: here, where nothing outside this file calls them, they can be inlined
// into it. The public functions below are the same helpers under their names, for the tools.
namespace {

std::size_t findByteFrom(std::string_view text, std::size_t from, char byte) {
  if (from >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + from, byte, text.size() - from);
  return found == nullptr
             ? text.size()
             : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

std::string_view readableText(std::string_view text) {
  if (const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
      zero != nullptr) {
    return text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
  }
  return text;
}

LineScan linesOf(std::string_view fileText) {
  const std::string_view text = readableText(fileText);
  return {text, 0, findByteFrom(text, 0, '\r'), findByteFrom(text, 0, '\n')};
}

bool cutNextLine(LineScan& scan, std::string_view& line) {
  const std::string_view text = scan.text;
  if (scan.pos >= text.size()) return false;
  if (scan.nextCr < scan.pos) scan.nextCr = findByteFrom(text, scan.pos, '\r');
  if (scan.nextLf < scan.pos) scan.nextLf = findByteFrom(text, scan.pos, '\n');
  const std::size_t end = scan.nextCr < scan.nextLf ? scan.nextCr : scan.nextLf;
  line = text.substr(scan.pos, end - scan.pos);
  if (end == text.size()) {
    scan.pos = end;
  } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
    scan.pos = end + 2;
  } else {
    scan.pos = end + 1;
  }
  return true;
}

CalibrationFields fieldsOf(std::string_view line) {
  const std::size_t first = line.find(fieldSeparator);
  if (first == std::string_view::npos) return {{}, {}, line};
  const std::size_t second = line.find(fieldSeparator, first + 1);
  if (second == std::string_view::npos) return {line.substr(0, first), {}, line.substr(first + 1)};
  return {line.substr(0, first), line.substr(first + 1, second - first - 1),
          line.substr(second + 1)};
}

bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view stripped(std::string_view field) {
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  return field;
}

NumberFieldReading numberIn(std::string_view field) {
  const std::string_view number = stripped(field);
  const DecimalReading reading = parseDecimal(number);
  NumberFieldReading result{std::nullopt, number, reading.failurePosition};
  if (reading.failurePosition == 0 && std::isfinite(reading.value)) result.value = reading.value;
  return result;
}

std::optional<std::string_view> labelIn(std::string_view nameField) {
  const std::size_t marker = nameField.find(labelMarker);
  if (marker == std::string_view::npos) return std::nullopt;
  return nameField.substr(marker + labelMarker.size());
}

InputSet namedIn(const NameTable& t, std::string_view text) {
  if (t.allInputs == 0) return 0;
  const std::uint32_t* const steps = t.steps.data();
  const std::uint32_t marks = t.width - 1;
  InputSet found = 0;
  std::uint32_t row = 0;
  for (const char c : text) {
    row = steps[row + t.columnOf[static_cast<unsigned char>(c)]];
    if (const std::uint32_t ending = steps[row + marks]; ending != 0) {
      found |= ending;
      if (found == t.allInputs) break;
    }
  }
  return found;
}

CalibrationLineEffect effectOf(const NameTable& names, std::string_view line) {
  const CalibrationFields fields = fieldsOf(line);
  const InputSet reached = namedIn(names, fields.name);
  if (reached == 0) return {};
  return {reached, numberIn(fields.gain).value, numberIn(fields.offset).value,
          labelIn(fields.name)};
}

}  // namespace

std::string_view readableCalibrationText(std::string_view fileText) {
  return readableText(fileText);
}

LineScan startLines(std::string_view fileText) { return linesOf(fileText); }

bool nextLine(LineScan& scan, std::string_view& line) { return cutNextLine(scan, line); }

CalibrationFields splitCalibrationLine(std::string_view line) { return fieldsOf(line); }

LineShape lineShape(std::string_view line) {
  const std::size_t first = line.find(fieldSeparator);
  if (first == std::string_view::npos) return LineShape::noColon;
  const std::size_t second = line.find(fieldSeparator, first + 1);
  if (second == std::string_view::npos) return LineShape::oneColon;
  return line.find(fieldSeparator, second + 1) == std::string_view::npos ? LineShape::twoColons
                                                                          : LineShape::moreColons;
}

bool isFieldBlank(char c) { return blank(c); }

std::string_view stripFieldBlanks(std::string_view field) { return stripped(field); }

NumberFieldReading readNumberField(std::string_view field) { return numberIn(field); }

std::optional<std::string_view> labelOf(std::string_view nameField) { return labelIn(nameField); }

std::string_view nameBeforeLabel(std::string_view nameField) {
  return nameField.substr(0, nameField.find(labelMarker));
}

CalibrationEntry readCalibrationLine(std::string_view line) {
  const CalibrationFields fields = fieldsOf(line);
  return {nameBeforeLabel(fields.name), numberIn(fields.gain).value, numberIn(fields.offset).value,
          labelIn(fields.name)};
}

namespace {

bool holdsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool holdsZeroByte(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

bool holdsColon(std::string_view text) {
  return text.find(fieldSeparator) != std::string_view::npos;
}

// Shortest form that reads back to the same bits; to_chars writes a point whatever the locale,
// and the reader takes its exponent form ("1e+300", "5e-324") and "-0".
void appendNumber(std::string& out, const std::optional<double>& value) {
  if (!value) return;
  char digits[32];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, *value);
  out.append(digits, written.ptr);
}

}  // namespace

// The name and the label are refused rather than changed: a window shows the fault, and what
// is written is exactly what was asked. Blanks stay: the reader strips them only from number
// fields.
LineWriteFault writeCalibrationLine(const CalibrationEntry& entry, std::string& out) {
  if (entry.name.empty()) return LineWriteFault::emptyName;
  if (holdsZeroByte(entry.name)) return LineWriteFault::zeroByteInName;
  if (holdsLineEnd(entry.name)) return LineWriteFault::lineEndInName;
  if (holdsColon(entry.name)) return LineWriteFault::colonInName;
  if (entry.name.find(labelMarker) != std::string_view::npos) return LineWriteFault::markerInName;
  if (entry.label) {
    if (holdsZeroByte(*entry.label)) return LineWriteFault::zeroByteInLabel;
    if (holdsLineEnd(*entry.label)) return LineWriteFault::lineEndInLabel;
    if (holdsColon(*entry.label)) return LineWriteFault::colonInLabel;
  }
  if (entry.gain && !std::isfinite(*entry.gain)) return LineWriteFault::gainNotFinite;
  if (entry.offset && !std::isfinite(*entry.offset)) return LineWriteFault::offsetNotFinite;

  // The name cannot end in a way that moves the label's start: an earlier "==>" would have to
  // end in a '>' before the marker's own, that is inside the name.
  out.append(entry.name);
  if (entry.label) out.append(labelMarker).append(*entry.label);
  out.push_back(fieldSeparator);
  appendNumber(out, entry.gain);
  out.push_back(fieldSeparator);
  appendNumber(out, entry.offset);
  return LineWriteFault::none;
}

NameTable buildNameTable(std::span<const std::string, inputCount> names) {
  NameTable t;
  std::uint16_t columns = 1;
  for (int i = 0; i < inputCount; ++i) {
    for (const char c : names[i]) {
      std::uint16_t& column = t.columnOf[static_cast<unsigned char>(c)];
      if (column == 0) column = columns++;
    }
  }
  t.width = columns + 1u;
  const std::uint32_t marks = t.width - 1;

  // The tree of the names; while it is built 0 stands for a missing step, as no edge of the
  // tree leads to the root.
  t.steps.assign(t.width, 0);
  for (int i = 0; i < inputCount; ++i) {
    if (names[i].empty()) continue;
    std::uint32_t row = 0;
    for (const char c : names[i]) {
      const std::size_t step = row + t.columnOf[static_cast<unsigned char>(c)];
      if (t.steps[step] == 0) {
        const std::size_t added = t.steps.size();
        if (added > UINT32_MAX - t.width) throw std::length_error("measurement names too long");
        t.steps.resize(added + t.width, 0);
        t.steps[step] = static_cast<std::uint32_t>(added);
      }
      row = t.steps[step];
    }
    t.steps[row + marks] |= 1u << i;
    t.allInputs |= 1u << i;
  }

  // Breadth first, a missing step is taken from the row of the longest proper suffix that is
  // also a prefix of a name; that row is shallower, so already complete.
  std::vector<std::uint32_t> queue;
  std::vector<std::uint32_t> suffixRow(t.steps.size() / t.width, 0);
  for (std::uint32_t c = 1; c < marks; ++c) {
    if (t.steps[c] != 0) queue.push_back(t.steps[c]);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t row = queue[head];
    const std::uint32_t back = suffixRow[row / t.width];
    t.steps[row + marks] |= t.steps[back + marks];
    for (std::uint32_t c = 0; c < marks; ++c) {
      std::uint32_t& next = t.steps[row + c];
      if (next != 0) {
        suffixRow[next / t.width] = t.steps[back + c];
        queue.push_back(next);
      } else {
        next = t.steps[back + c];
      }
    }
  }
  return t;
}

InputSet inputsNamedIn(const NameTable& names, std::string_view nameField) {
  return namedIn(names, nameField);
}

CalibrationLineEffect calibrationLineEffect(const NameTable& names, std::string_view line) {
  return effectOf(names, line);
}

InputCalibration uncalibratedInputs() {
  InputCalibration calibration;
  for (int i = 0; i < inputCount; ++i) {
    calibration.gain[i] = defaultGain;
    calibration.offset[i] = defaultOffset;
  }
  return calibration;
}

void applyCalibrationLines(std::string_view fileText,
                           std::span<const std::string, inputCount> measurementNames,
                           InputCalibration& calibration) {
  const NameTable names = buildNameTable(measurementNames);

  // Lines outer, inputs inner: each line is cut and searched once, and its numbers are read only
  // if some input matches it. For every input the effects still come in file order, which is all
  // that decides the outcome.
  LineScan lines = linesOf(fileText);
  std::string_view line;
  while (cutNextLine(lines, line)) {
    const CalibrationLineEffect effect = effectOf(names, line);
    if (effect.reached == 0) continue;
    for (int i = 0; i < inputCount; ++i) {
      if ((effect.reached & (1u << i)) == 0) continue;
      if (effect.gain) calibration.gain[i] = *effect.gain;
      if (effect.offset) calibration.offset[i] = *effect.offset;
      if (effect.label) calibration.label[i] = effect.label;
    }
  }
}

}  // namespace modacq
