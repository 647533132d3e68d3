// The assistant's planner on any measurement names, labels and old files: every plan it accepts
// is proved by the calibration library's own reading and keeps the old file's bytes, and every
// refusal holds: a name or label with a byte no line can carry, or no lines at all, as a search
// apart from the planner's finds (tests/native/assistant_search_apart.h).
//
// Input layout: byte 0 picks the chosen input, byte 1 the gain (bits 0 to 2), the offset (bits 3
// to 5), a reset (bit 6); the rest is cut at each 0x01 byte into the measurement names of inputs
// 0, 1, ... (at most 5, each at most 6 bytes), then the label, then the old file's text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/native/assistant_search_apart.h"

namespace {

using namespace modacq_assistant;

constexpr double values[] = {0.0,
                             -0.0,
                             1.0,
                             2.0,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -0.1};

bool holdsByteNoLineCarries(std::string_view text) {
  return text.find_first_of(std::string_view(":\r\n\0", 4)) != std::string_view::npos;
}

// The fields of up to four pieces while that stays small, else of three.
int searchDepth(const modacq_assistant_test::Wanted& wanted, const ConnectedInputs& inputs) {
  const std::size_t pieces = modacq_assistant_test::fieldPieces(inputs, wanted).size();
  return pieces * pieces * pieces * pieces <= 200000 ? 4 : 3;
}

std::string described(const ConnectedInputs& inputs, int count, const std::string& oldText,
                      const CalibrationRequest& request) {
  std::string text = "names";
  for (int i = 0; i < count; ++i) text += " " + fuzz::shown(inputs.measurementNames[i]);
  text += "\nold " + fuzz::shown(oldText) + "\ninput " + std::to_string(request.input) +
          " gain " + fuzz::bitsText(request.gain) + " offset " + fuzz::bitsText(request.offset) +
          (request.resetToDefaults ? " reset" : "") + " label " + fuzz::shown(request.label);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t k = 2; k < size; ++k) {
    if (data[k] == 1) {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(static_cast<char>(data[k]));
    }
  }
  parts.push_back(part);
  if (parts.size() < 3 || parts.size() > 7) return 0;
  const int count = static_cast<int>(parts.size()) - 2;
  ConnectedInputs inputs;
  for (int i = 0; i < count; ++i) {
    if (parts[static_cast<std::size_t>(i)].size() > 6) return 0;
    inputs.present[i] = true;
    inputs.measurementNames[i] = parts[static_cast<std::size_t>(i)];
  }
  if (parts[parts.size() - 2].size() > 12) return 0;
  CalibrationRequest request;
  request.input = data[0] % count;
  request.gain = values[data[1] & 7];
  request.offset = values[(data[1] >> 3) & 7];
  request.resetToDefaults = (data[1] & 0x40) != 0;
  request.label = parts[parts.size() - 2];
  const std::string& oldText = parts.back();
  const std::string about = described(inputs, count, oldText, request);

  const DetailedPlan detailed = planCalibrationInDetail(oldText, inputs, request);
  const CalibrationPlan& plan = detailed.plan;
  const int c = request.input;
  const std::string& name = inputs.measurementNames[c];

  if (detailed.detail.refusal == PlanRefusal::None) {
    FUZZ_CHECK(plan.fault == PlanFault::None, about);
    FUZZ_CHECK(inputsDisproved(oldText, plan.newText, inputs, request).empty(),
               about + "\nplanned " + fuzz::shown(plan.newText));
    if (plan.addedLines.empty()) {
      FUZZ_CHECK(plan.newText == oldText, about);
    } else {
      // The old bytes kept: what the library reads first, and what it never reads last.
      const std::string_view readable = modacq::readableCalibrationText(oldText);
      const std::string_view rest = std::string_view(oldText).substr(readable.size());
      const std::string_view text = plan.newText;
      FUZZ_CHECK(text.size() > oldText.size() && text.substr(0, readable.size()) == readable &&
                     text.substr(text.size() - rest.size()) == rest,
                 about + "\nplanned " + fuzz::shown(plan.newText));
    }
    return 0;
  }

  FUZZ_CHECK(plan.fault != PlanFault::None && plan.newText.empty() && plan.addedLines.empty(),
             about);
  switch (detailed.detail.refusal) {
    case PlanRefusal::InputAbsent:
      FUZZ_CHECK(name.empty(), about);
      return 0;
    case PlanRefusal::SameNameElsewhere:
      for (const int other : detailed.detail.inputs) {
        FUZZ_CHECK(other != c && inputs.measurementNames[other] == name, about);
      }
      return 0;
    case PlanRefusal::LabelNotWritable:
      FUZZ_CHECK(holdsByteNoLineCarries(request.label), about);
      break;
    case PlanRefusal::NameNotWritable:
      FUZZ_CHECK(holdsByteNoLineCarries(name) || name.find(modacq::labelMarker) != std::string::npos,
                 about);
      break;
    case PlanRefusal::NoOrderKeepsOthers:
      break;
    default:
      fuzz::fail("a refusal the requests here never call for", about);
  }
  // What the planner refuses, no lines of the search apart do, and the file does not give the
  // input what is asked already.
  const modacq_assistant_test::Wanted wanted =
      modacq_assistant_test::wantedAfter(inputs, oldText, request);
  const auto apart = modacq_assistant_test::searchedApart(inputs, oldText, request,
                                                          searchDepth(wanted, inputs));
  std::string found;
  if (apart) {
    for (const std::string& line : *apart) found += "\n  " + fuzz::shown(line);
  }
  FUZZ_CHECK(!apart, about + "\nrefused " +
                         std::to_string(static_cast<int>(detailed.detail.refusal)) +
                         ", yet these lines do:" + found);
  return 0;
}
