// What the assistant offers beyond calibration_assistant.h, whose declarations are shared with
// the window as they are: the ranges of raw readings, the rule for points too close and a
// steadiness rule to start from, the reasons of a refused plan in detail, and the writing of a
// planned file proved before and after.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/calibration_store.h"

namespace modacq_assistant {

static_assert(inputCount == modacq::inputCount);

// ---------------------------------------------------------------------------------------------
// Raw readings and reference points

// The driver's raw readings (`ea`): a signed 20-bit value for measurements 0 and 1 of a channel
// (inputs 0, 1, 3, 4, 6, 7), an unsigned 24-bit value for measurement 2 (inputs 2, 5, 8).
struct RawRange {
  double lowest;
  double highest;
};
inline constexpr RawRange signedRawRange{-524288.0, 524287.0};
inline constexpr RawRange unsignedRawRange{0.0, 16777215.0};

// The range of the input's raw readings; the signed one for an index outside 0 to 8.
RawRange rawRangeOf(int input);
// A reading (or a mean of readings) the input can give: finite and within its range.
bool rawReadingInRange(int input, double raw);

// Points too close (TwoPointFault::RawTooClose): the raw readings differ by less than 100
// counts. The gain is (value2 - value1) / (raw2 - raw1), so one count of noise on either reading
// changes it by about 1 / |raw2 - raw1|: more than 1 % per count below 100 counts.
inline constexpr double minimumRawSpan = 100.0;

// A steadiness rule to start from (SteadinessRule's own defaults, a spread of 0, want readings
// that do not move at all): the last 10 readings within 16 counts. Each reading of the driver is
// an acquisition of its own (at least 60 ms), so 10 readings span more than half a second, about
// two or three at a window's few readings a second: long enough to see a sensor still settling
// in its reference. 16 counts are 1/65536 of the 20-bit range; the mean of readings that close
// is within 16 counts of each, which at a span of 10,000 counts between the two points moves
// the gain by at most 0.3 %. A noisier sensor never shows steady under it: the window shows the
// spread and may take a wider rule.
SteadinessRule defaultSteadinessRule();

// ---------------------------------------------------------------------------------------------
// Plans in detail

// The names the calibration library matches: the measurement name of each present input, empty
// for an input without sensor.
std::array<std::string, inputCount> matchedNames(const ConnectedInputs& inputs);

// Why a plan is refused, finer than PlanFault (the mapping is in brackets).
enum class PlanRefusal {
  None,
  InputOutOfRange,     // not an input 0 to 8 [InputAbsent]
  InputAbsent,         // no sensor, or an empty measurement name: no line reaches it [InputAbsent]
  SameNameElsewhere,   // `inputs`: the other present inputs of the same name, which every line
                       // that reaches the chosen one reaches too: refused when the request
                       // changes what the chosen input has [SameNameElsewhere]
  GainNotFinite,       // [NotFinite]
  OffsetNotFinite,     // [NotFinite]
  LabelNotWritable,    // `lineFault`: a colon, a line end or a zero byte in the label
                       // [LabelCannotBeWritten]
  NameNotWritable,     // `inputs`: the chosen input; `lineFault`: a colon, line end or zero byte
                       // in its name, which no line's name field holds [InputAbsent], or "==>":
                       // every line that reaches the input gives it a label X that begins with
                       // the name's text after its "==>" or where "==>" X holds the name, and
                       // the label the input must show is not one [LabelCannotBeWritten]
  NoOrderKeepsOthers,  // `inputs`: the chosen input and the inputs that block it: no lines, of
                       // whatever name field and order, give the chosen input what is asked and
                       // every other present input what it had, and with these inputs alone it
                       // is so already; never when the file gives the chosen input what is asked
                       // already. Always a matter of labels, e.g. a label holding the name
                       // of an input whose own name holds the chosen one's
                       // [LabelCannotBeWritten, sharedWith]
  NotProved,           // `inputs`: what the planned text disproves; a fault of this library,
                       // never expected [LabelCannotBeWritten, sharedWith]
};

struct PlanDetail {
  PlanRefusal refusal = PlanRefusal::None;
  modacq::LineWriteFault lineFault = modacq::LineWriteFault::none;
  std::vector<int> inputs;    // as the refusal says
  std::vector<int> restored;  // planned: the other inputs the added lines give their values back
};

struct DetailedPlan {
  CalibrationPlan plan;
  PlanDetail detail;
};

// planCalibration, with the reasons. The chosen input's line comes first among the added lines:
// its measurement name, "==>" and the label if one is given (with an empty label or on a reset,
// "==>" and the measurement name only if an earlier line gave it another label), its gain and
// offset. Lines of other inputs follow where it reaches them (their name occurs in its name
// field, label included), each giving back exactly the gain, offset and label the old file gave
// (a label only where a line before it disturbs it); they may reach further inputs, the chosen
// one included, which then get lines too.
//
// The order is found from the end backwards: a line can come last when it gives every input it
// reaches the value that input must end with; once it is placed those values are settled, and
// the lines before it may touch them. Placing a line only settles more, so this finds an order
// whenever one exists for the lines chosen. Lines carry gain, offset and label together first;
// failing that, values and labels go on separate lines, where a line of values reaches only the
// inputs whose names occur in the measurement name and so always finds its order by name
// containment, leaving only labels to conflict.
//
// When no order of these lines keeps the others, or a name the lines must carry holds "==>" (a
// name field that is the name would start its label there), the lines are searched among the
// other forms a name field can take (line_search.h): "==>" and a label alone, a name followed by
// a byte that no name holds, the text of a name before its own "==>"; gain, offset and label
// settled apart, from the end backwards again. The fields searched stand for every field, so
// this finds lines whenever any exist (unless the names hold every byte a field may, leaving
// none free), and a refusal says what no lines can do. A label given that the input shows
// already needs no line: where every line that gives it would change another input for good,
// the lines that leave the label alone are searched. Where no lines can do and the old file
// gives the input what is asked already, the plan adds nothing and its new text is the old. The
// chosen input's line still comes first when one line can. A restoring line that a later one
// makes needless is then left out, and every plan is proved with inputsDisproved.
DetailedPlan planCalibrationInDetail(std::string_view oldText, const ConnectedInputs& inputs,
                                     const CalibrationRequest& request);

// ---------------------------------------------------------------------------------------------
// Writing a plan, proved

enum class ProvenWriteFault {
  None,
  PlanRefused,      // the plan has a fault: nothing written
  NotProvedBefore,  // the plan's text does not prove against the old text: nothing written
  StoreFailed,      // `store` says which step and why; CheckUnchanged: the file changed since
                    // it was planned, nothing written, plan again
  ReadBackDiffers,  // written, but what reads back is not the planned text (`readBack` holds
                    // the reason if it could not be read)
};

struct ProvenWrite {
  ProvenWriteFault fault = ProvenWriteFault::None;
  StoreResult store;
  FileError readBack;
  std::vector<int> disproved;
};

// Stores `newText` (nullopt: no file) in place of the folder's file, which must still be
// `expected`, keeping the copies, then reads it back and checks it is that text.
ProvenWrite writeProvenText(const FileSystem& files, const std::string& folder,
                            const FileState& expected, const std::optional<std::string>& newText);

// Proves the plan made from `old`, then writeProvenText: what reads back is the proved text.
ProvenWrite writeProvenCalibration(const FileSystem& files, const std::string& folder,
                                   const FileState& old, const CalibrationPlan& plan,
                                   const ConnectedInputs& inputs,
                                   const CalibrationRequest& request);

}  // namespace modacq_assistant
