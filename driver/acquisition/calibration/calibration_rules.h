// The rules of the calibration file "sens_dat.dat", for every program that reads or writes one:
// the module's loader, the probe's report, a window that edits the file. How a text is cut into
// lines, how a line is cut into fields, what its numbers and its label are, which inputs it
// reaches by their measurement names, and how a line is written so that it reads back the same.
// Portable, and free of the module's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "contract/driver_contract.h"

namespace modacq {

inline constexpr std::string_view calibrationFileName = "sens_dat.dat";
inline constexpr std::string_view labelMarker = "==>";
inline constexpr char fieldSeparator = ':';
inline constexpr double defaultGain = 1.0;
inline constexpr double defaultOffset = 0.0;

// ---------------------------------------------------------------------------------------------
// Lines

// The part of a file's text that is read: all of it up to its first zero byte, which also makes
// a file saved with two bytes per character stop after its first letter.
std::string_view readableCalibrationText(std::string_view fileText);

// Where the cutting of a text into lines stands. The next CR and the next LF are searched with
// memchr and kept until passed, so the text is scanned once for each of the two bytes whatever
// the mix of line ends.
struct LineScan {
  std::string_view text;  // the readable text
  std::size_t pos = 0;
  std::size_t nextCr = 0;  // the text's size when there is none further
  std::size_t nextLf = 0;
};

// Starts cutting a file's text, from its beginning to its first zero byte.
LineScan startLines(std::string_view fileText);

// The next line, without its end, as a view into the text. A line ends at CR LF, at LF or at CR,
// so LF CR is two ends with an empty line between; a line end at the very end of the text opens
// no further line.
bool nextLine(LineScan& scan, std::string_view& line);

// ---------------------------------------------------------------------------------------------
// Fields of a line

struct CalibrationFields {
  std::string_view name;
  std::string_view gain;
  std::string_view offset;
};

// Cuts one line into its name, gain and offset fields at its colons: without a colon the whole
// line is the offset field; with one, the text after it; from the third colon on, the colons
// stay in the offset field. The fields are views into the line.
CalibrationFields splitCalibrationLine(std::string_view line);

// A line's cut by the number of its colons, for explaining it.
enum class LineShape {
  noColon,     // empty name field: the line reaches no input
  oneColon,    // no gain field: the line never sets a gain
  twoColons,   // the full form name:gain:offset
  moreColons,  // the offset field holds a colon: the line never sets the offset
};
LineShape lineShape(std::string_view line);

// The bytes stripped from both ends of a number field: codes 0 to 32.
bool isFieldBlank(char c);
std::string_view stripFieldBlanks(std::string_view field);

// How a gain or offset field reads.
struct NumberFieldReading {
  // Set when the field, without its blanks, reads whole as a finite number. A value beyond the
  // range of a double would make every calibrated read meaningless, so it leaves the target
  // alone like an unreadable field.
  std::optional<double> value;
  std::string_view number;          // the field without its blanks, a view into it
  std::size_t failurePosition = 0;  // parseDecimal's on `number`: 0 when it reads whole
};
NumberFieldReading readNumberField(std::string_view field);

// The label a name field gives: the text after its first "==>" up to the field's end, untrimmed;
// none without a marker.
std::optional<std::string_view> labelOf(std::string_view nameField);

// The name field before its first "==>", or all of it.
std::string_view nameBeforeLabel(std::string_view nameField);

// What one line says, whatever the inputs.
struct CalibrationEntry {
  std::string_view name;                 // the name field before the label
  std::optional<double> gain;            // none: the line leaves the gain as it was
  std::optional<double> offset;          // none: the line leaves the offset as it was
  std::optional<std::string_view> label;  // none: the line leaves the label as it was
};
CalibrationEntry readCalibrationLine(std::string_view line);

// ---------------------------------------------------------------------------------------------
// Writing a line

enum class LineWriteFault {
  none,
  emptyName,         // the line would reach inputs only through names inside its label
  colonInName,       // ':' ends the name field
  colonInLabel,      // the label sits in the name field, which ':' ends
  lineEndInName,     // CR or LF ends the line
  lineEndInLabel,
  zeroByteInName,    // a zero byte ends the file's text
  zeroByteInLabel,
  markerInName,      // "==>" in the name would start the label there
  gainNotFinite,     // the reader takes finite numbers only
  offsetNotFinite,
};

// Appends to `out` the line (without line end) that reads back as the entry: the same name and
// label byte for byte, the same gain and offset bit for bit (shortest round-trip form, point
// decimals), an absent value as an empty field. Blanks and other control bytes in the name and
// the label are written as they are: the reader strips nothing there, so they come back. A
// refused entry leaves `out` as it was.
//
// The line reaches every input whose measurement name occurs in its name field, the label
// included: check with inputsNamedIn which inputs that is.
LineWriteFault writeCalibrationLine(const CalibrationEntry& entry, std::string& out);

// ---------------------------------------------------------------------------------------------
// Matching lines to inputs

// One bit per input, bit i for input i.
using InputSet = std::uint32_t;

// All nine measurement names at once as a search automaton (Aho-Corasick, made into a table):
// one table step per byte of a name field whatever the names and the text, so neither many near
// misses nor long partial matches can make matching slower than linear. Bytes that occur in no
// name share column 0; the last slot of each row holds the inputs whose name ends there. The
// table has (name bytes + 1) rows of (distinct name bytes + 2) slots.
struct NameTable {
  std::uint16_t columnOf[256] = {};
  std::uint32_t width = 0;
  std::vector<std::uint32_t> steps;  // the row reached from a row and a column, as an offset
  InputSet allInputs = 0;            // the inputs with a non-empty name
};

// Throws std::length_error or std::bad_alloc when the names are too long for memory.
NameTable buildNameTable(std::span<const std::string, inputCount> measurementNames);

// The inputs whose measurement name occurs in the name field as a contiguous run of bytes: exact
// bytes, case and accents included, anywhere in the field, label included. An empty name
// matches nothing.
InputSet inputsNamedIn(const NameTable& names, std::string_view nameField);

// What one line does: the inputs it reaches, and the values it gives each of them. A line that
// reaches no input has its numbers not even read.
struct CalibrationLineEffect {
  InputSet reached = 0;
  std::optional<double> gain;
  std::optional<double> offset;
  std::optional<std::string_view> label;
};
CalibrationLineEffect calibrationLineEffect(const NameTable& names, std::string_view line);

// ---------------------------------------------------------------------------------------------
// A whole file

// The calibration of the nine inputs: what a file changes, over what was there before.
struct InputCalibration {
  double gain[inputCount];
  double offset[inputCount];
  std::optional<std::string_view> label[inputCount];  // views into the file's text
};

// Gain 1 and offset 0 for every input and no label given: what a file is applied over.
InputCalibration uncalibratedInputs();

// Applies every line of the file's text in order to the inputs it reaches: for each input, the
// last reaching line with a readable gain field sets the gain, the same for the offset, and the
// last reaching line with "==>" sets the label. Values no line sets stay as they came.
void applyCalibrationLines(std::string_view fileText,
                           std::span<const std::string, inputCount> measurementNames,
                           InputCalibration& calibration);

}  // namespace modacq
