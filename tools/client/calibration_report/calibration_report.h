// The probe's check of a calibration file: how the module reads the file against the measurement
// names of the connected sensors, line by line, and what each input ends up with. The rules are
// the calibration library's; this only puts them into words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/driver_contract.h"
#include "tools/client/language/ui_language.h"

namespace modacq_client {

constexpr int reportInputCount = modacq::inputCount;

// What one line of the file does to one input it matches; an effect that is absent leaves that
// value as it was.
struct LineEffect {
  int input = 0;
  std::optional<double> gain;
  std::optional<double> offset;
  std::optional<std::string> label;
};

struct LineAnalysis {
  std::size_t number = 0;  // 1-based
  std::string_view text;   // the line without its end
  std::vector<LineEffect> effects;
};

// What an input is left with after the whole file, and the line that set each value (0 when the
// value is the default).
struct InputOutcome {
  double gain = 1.0;
  double offset = 0.0;
  std::string label;
  std::size_t gainLine = 0;
  std::size_t offsetLine = 0;
  std::size_t labelLine = 0;
};

struct CalibrationAnalysis {
  std::vector<LineAnalysis> lines;
  std::optional<std::size_t> zeroByteAt;  // 0-based place of the zero byte that ends the text
  InputOutcome inputs[reportInputCount];  // the whole text applied as the module applies it
};

// The lines of a file text as the module cuts them: a line ends at CR LF, LF or CR (LF CR is two
// ends), a line end at the very end opens no further line, and a zero byte ends the text.
std::vector<std::string_view> calibrationLines(std::string_view fileText);

// The effects of each line and the final values of the nine inputs. The views point into
// fileText.
CalibrationAnalysis analyseCalibration(std::string_view fileText,
                                       const std::string (&measurementNames)[reportInputCount]);

// The report printed by "modacq-probe --check-calibration", in the language: Windows-1252 text,
// lines ended by "\n".
std::string explainCalibration(std::string_view fileText,
                               const std::string (&measurementNames)[reportInputCount],
                               modacq_client::Language language);

}  // namespace modacq_client
