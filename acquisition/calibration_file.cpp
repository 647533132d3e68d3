#include "acquisition/calibration_file.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/parse_decimal.h"

namespace modacq {

namespace {

constexpr std::string_view labelMarker = "==>";

// All nine measurement names at once as a search automaton (Aho-Corasick, made into a table):
// one table step per byte of a name field whatever the names and the text, so neither many near
// misses nor long partial matches can make matching slower than linear. Bytes that occur in no
// name share column 0; the last slot of each row holds the inputs whose name ends there. The
// table has (name bytes + 1) rows of (distinct name bytes + 2) slots.
struct NameTable {
  std::uint16_t columnOf[256] = {};
  std::uint32_t width = 0;
  std::vector<std::uint32_t> steps;  // the row reached from a row and a column, as an offset
  std::uint32_t allInputs = 0;       // one bit per input with a non-empty name
};

NameTable buildNameTable(const std::string* names) {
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

// The inputs whose name occurs in the text as a contiguous run of bytes, one bit per input.
std::uint32_t inputsNamedIn(const NameTable& t, std::string_view text) {
  if (t.allInputs == 0) return 0;
  const std::uint32_t* const steps = t.steps.data();
  const std::uint32_t marks = t.width - 1;
  std::uint32_t found = 0;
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

bool isBlankByte(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view stripBlanks(std::string_view field) {
  while (!field.empty() && isBlankByte(field.front())) field.remove_prefix(1);
  while (!field.empty() && isBlankByte(field.back())) field.remove_suffix(1);
  return field;
}

// The value of a gain or offset field, if it reads whole as a finite number. An infinite value
// would make every calibrated read of the input meaningless, so it leaves the target alone just
// as an unreadable field does.
std::optional<double> readNumberField(std::string_view field) {
  const DecimalReading reading = parseDecimal(stripBlanks(field));
  if (reading.failurePosition != 0 || !std::isfinite(reading.value)) return std::nullopt;
  return reading.value;
}

// Where the cutting of a text into lines stands. The next CR and the next LF are searched with
// memchr and kept until passed, so the text is scanned once for each of the two bytes whatever
// the mix of line ends.
struct LineScan {
  std::string_view text;
  std::size_t pos = 0;
  std::size_t nextCr = 0;  // the text's size when there is none further
  std::size_t nextLf = 0;
};

std::size_t findByteFrom(std::string_view text, std::size_t from, char byte) {
  if (from >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + from, byte, text.size() - from);
  return found == nullptr
             ? text.size()
             : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

LineScan startLines(std::string_view text) {
  return {text, 0, findByteFrom(text, 0, '\r'), findByteFrom(text, 0, '\n')};
}

// The next line, without its end. A line ends at CR LF, at LF or at CR, so LF CR is two ends
// with an empty line between; a line end at the very end of the text opens no further line.
bool nextLine(LineScan& scan, std::string_view& line) {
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

}  // namespace

CalibrationFields splitCalibrationLine(std::string_view line) {
  const std::size_t first = line.find(':');
  if (first == std::string_view::npos) return {{}, {}, line};
  const std::size_t second = line.find(':', first + 1);
  if (second == std::string_view::npos) return {line.substr(0, first), {}, line.substr(first + 1)};
  return {line.substr(0, first), line.substr(first + 1, second - first - 1),
          line.substr(second + 1)};
}

void applyCalibrationText(std::string_view text, DriverState& state) {
  // A zero byte ends the text; this also makes a file saved with two bytes per character stop
  // after its first letter.
  if (const void* zero = text.empty() ? nullptr : std::memchr(text.data(), 0, text.size());
      zero != nullptr) {
    text = text.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - text.data()));
  }

  // Results are gathered apart and committed at the end without anything that can throw, so an
  // allocation failure leaves the state exactly as it was.
  const NameTable names = buildNameTable(state.measurementNames);

  double gain[inputCount];
  double offset[inputCount];
  std::optional<std::string_view> label[inputCount];
  for (int i = 0; i < inputCount; ++i) {
    gain[i] = state.gain[i];
    offset[i] = state.offset[i];
  }

  // Lines outer, inputs inner: each line is cut and searched once, and its numbers are read only
  // if some input matches it. For every input the effects still come in file order, which is all
  // that decides the outcome.
  LineScan lines = startLines(text);
  std::string_view line;
  while (nextLine(lines, line)) {
    const CalibrationFields fields = splitCalibrationLine(line);
    const std::uint32_t matched = inputsNamedIn(names, fields.name);
    if (matched == 0) continue;
    bool numbersRead = false;
    std::optional<double> lineGain;
    std::optional<double> lineOffset;
    std::optional<std::string_view> lineLabel;
    for (int i = 0; i < inputCount; ++i) {
      if ((matched & (1u << i)) == 0) continue;
      if (!numbersRead) {
        numbersRead = true;
        lineGain = readNumberField(fields.gain);
        lineOffset = readNumberField(fields.offset);
        if (const std::size_t marker = fields.name.find(labelMarker);
            marker != std::string_view::npos) {
          lineLabel = fields.name.substr(marker + labelMarker.size());
        }
      }
      if (lineGain) gain[i] = *lineGain;
      if (lineOffset) offset[i] = *lineOffset;
      if (lineLabel) label[i] = lineLabel;
    }
  }

  std::string newLabel[inputCount];
  for (int i = 0; i < inputCount; ++i) {
    if (label[i]) newLabel[i].assign(label[i]->data(), label[i]->size());
  }
  for (int i = 0; i < inputCount; ++i) {
    state.gain[i] = gain[i];
    state.offset[i] = offset[i];
    if (label[i]) {
      state.inputLabels[i].swap(newLabel[i]);
      keepPrefixedLabel(state.inputLabelTexts[i], i, state.inputLabels[i]);
    }
  }
}

void loadCalibrationFile() {
  // Runs inside the module's load handler: whatever goes wrong, the defaults stay and start-up
  // goes on.
  try {
    std::string contents;
    if (!readWholeFile("sens_dat.dat", contents)) return;
    applyCalibrationText(contents, driver);
  } catch (...) {
  }
}

}  // namespace modacq
