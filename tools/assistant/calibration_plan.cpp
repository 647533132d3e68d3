#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/calibration_outcome.h"
#include "tools/assistant/line_merge.h"
#include "tools/assistant/line_order.h"
#include "tools/assistant/line_search.h"

namespace modacq_assistant {
namespace {

std::vector<int> inputsOf(InputSet set) {
  std::vector<int> inputs;
  for (int i = 0; i < inputCount; ++i) {
    if (reaches(set, i)) inputs.push_back(i);
  }
  return inputs;
}

// What the writer says of a label, whatever the name before it.
LineWriteFault labelFault(const std::string& label) {
  modacq::CalibrationEntry entry;
  entry.name = "x";
  entry.label = label;
  std::string line;
  return modacq::writeCalibrationLine(entry, line);
}

bool isLabelFault(LineWriteFault fault) {
  return fault == LineWriteFault::colonInLabel || fault == LineWriteFault::lineEndInLabel ||
         fault == LineWriteFault::zeroByteInLabel;
}

// The header's fault for a refusal.
void summarise(DetailedPlan& result) {
  const PlanDetail& d = result.detail;
  CalibrationPlan& plan = result.plan;
  switch (d.refusal) {
    case PlanRefusal::None:
      plan.fault = PlanFault::None;
      break;
    case PlanRefusal::InputOutOfRange:
    case PlanRefusal::InputAbsent:
      plan.fault = PlanFault::InputAbsent;
      break;
    case PlanRefusal::SameNameElsewhere:
      plan.fault = PlanFault::SameNameElsewhere;
      plan.sharedWith = d.inputs;
      break;
    case PlanRefusal::GainNotFinite:
    case PlanRefusal::OffsetNotFinite:
      plan.fault = PlanFault::NotFinite;
      break;
    case PlanRefusal::LabelNotWritable:
      plan.fault = PlanFault::LabelCannotBeWritten;
      break;
    case PlanRefusal::NameNotWritable:
      // A name with a colon, a line end or a zero byte is in no line's name field; one with
      // "==>" is, but every line that reaches it gives it a label of few forms.
      plan.fault = d.lineFault == LineWriteFault::markerInName ? PlanFault::LabelCannotBeWritten
                                                               : PlanFault::InputAbsent;
      break;
    case PlanRefusal::NoOrderKeepsOthers:
    case PlanRefusal::NotProved:
      plan.fault = PlanFault::LabelCannotBeWritten;
      plan.sharedWith = d.inputs;
      break;
  }
}

DetailedPlan refused(PlanRefusal refusal, std::vector<int> inputs = {},
                     LineWriteFault lineFault = LineWriteFault::none) {
  DetailedPlan result;
  result.detail.refusal = refusal;
  result.detail.inputs = std::move(inputs);
  result.detail.lineFault = lineFault;
  summarise(result);
  return result;
}

// A plan that adds nothing: the file as it is.
DetailedPlan unchanged(std::string_view oldText) {
  DetailedPlan result;
  result.plan.newText = oldText;
  summarise(result);
  return result;
}

DetailedPlan refusedLine(const WriteFailure& failure) {
  if (isLabelFault(failure.fault)) {
    return refused(PlanRefusal::LabelNotWritable, {failure.input}, failure.fault);
  }
  return refused(PlanRefusal::NameNotWritable, {failure.input}, failure.fault);
}

// A restoring line that a later one makes needless goes: each in turn, kept only if the file
// does not prove without it.
std::vector<PlannedLine> withoutNeedlessLines(std::string_view oldText,
                                              const ConnectedInputs& inputs,
                                              const CalibrationRequest& request,
                                              const LinePlan& planned) {
  std::vector<PlannedLine> kept = planned.lines;
  for (std::size_t at = 0; at < kept.size();) {
    if (kept[at].owner == request.input) {
      ++at;
      continue;
    }
    std::vector<std::string> without;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (k != at) without.push_back(kept[k].text);
    }
    if (inputsDisproved(oldText, withAddedLines(oldText, without), inputs, request).empty()) {
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      ++at;
    }
  }
  return kept;
}

}  // namespace

DetailedPlan planCalibrationInDetail(std::string_view oldText, const ConnectedInputs& inputs,
                                     const CalibrationRequest& request) {
  const int c = request.input;
  if (c < 0 || c >= inputCount) return refused(PlanRefusal::InputOutOfRange);
  Planning p;
  p.names = matchedNames(inputs);
  if (!requestReachable(p.names, request)) return refused(PlanRefusal::InputAbsent);
  if (!request.resetToDefaults) {
    if (!std::isfinite(request.gain)) return refused(PlanRefusal::GainNotFinite);
    if (!std::isfinite(request.offset)) return refused(PlanRefusal::OffsetNotFinite);
  }
  p.chosen = c;
  p.table = modacq::buildNameTable(p.names);
  const InputTable before = calibrationTable(oldText, p.names);
  p.expected = expectedAfter(before, p.names, request);

  // Every line that reaches the input reaches the others of its name: they can only be given
  // the same, so a request that changes nothing is the only one that keeps them.
  std::vector<int> sharing;
  for (int i = 0; i < inputCount; ++i) {
    p.group[i] = i;
    for (int j = 0; j < i; ++j) {
      if (!p.names[i].empty() && p.names[j] == p.names[i]) {
        p.group[i] = j;
        break;
      }
    }
    if (i != c && !p.names[i].empty() && p.names[i] == p.names[c]) sharing.push_back(i);
  }
  if (!sharing.empty() && !sameCalibration(before[c], p.expected[c])) {
    return refused(PlanRefusal::SameNameElsewhere, sharing);
  }

  // The chosen input's line carries its values always, and its label when one is given or when
  // the label it shows must change back to its name.
  const bool labelGiven = !request.resetToDefaults && !request.label.empty();
  const bool labelChanges = before[c].label != p.expected[c].label;
  const bool chosenLabel = labelGiven || labelChanges;
  // Where no line can carry the request, none is needed when the file gives it already.
  const bool givenAlready = sameCalibration(before[c], p.expected[c]);
  auto refusedUnlessGiven = [&](DetailedPlan refusal) {
    return givenAlready ? unchanged(oldText) : refusal;
  };
  LinePlan planned = planLines(p, chosenLabel);
  // A name with "==>" cannot be a line's name field as it is, but fields of other forms reach it.
  const bool nameWithMarker = planned.failure.fault == LineWriteFault::markerInName;
  if (planned.failure.fault != LineWriteFault::none && !nameWithMarker) {
    return refusedUnlessGiven(refusedLine(planned.failure));
  }
  const bool searched = nameWithMarker || planned.lines.empty();
  if (searched) {
    if (const LineWriteFault fault = labelFault(p.expected[c].label);
        chosenLabel && fault != LineWriteFault::none) {
      return refusedUnlessGiven(refused(PlanRefusal::LabelNotWritable, {c}, fault));
    }
    LineSearch search = searchLines(p, chosenLabel);
    // A label given that the input shows already needs no line: where none can give it without
    // changing another input, lines that leave it as it is.
    if (search.lines.empty() && !search.labelOutOfReach && chosenLabel && !labelChanges) {
      search = searchLines(p, false);
    }
    if (search.labelOutOfReach) {
      return refusedUnlessGiven(
          refused(PlanRefusal::NameNotWritable, {c}, LineWriteFault::markerInName));
    }
    if (search.lines.empty()) {
      return refusedUnlessGiven(refused(PlanRefusal::NoOrderKeepsOthers, inputsOf(search.knot)));
    }
    planned.lines.clear();
    for (const SearchedLine& line : search.lines) {
      PlannedLine& kept = planned.lines.emplace_back();
      kept.owner = line.chosen ? c : -1;
      kept.text = line.text;
    }
  }
  const std::vector<PlannedLine> lines = withoutNeedlessLines(oldText, inputs, request, planned);

  DetailedPlan result;
  InputSet restored = 0;
  for (const PlannedLine& line : lines) {
    result.plan.addedLines.push_back(line.text);
    if (line.owner == c) continue;
    for (int i = 0; i < inputCount; ++i) {
      if (p.group[i] == line.owner) restored |= 1u << i;
    }
  }
  if (searched) restored = inputsGivenBack(p, result.plan.addedLines);
  result.plan.newText = withAddedLines(oldText, result.plan.addedLines);
  if (std::vector<int> disproved = inputsDisproved(oldText, result.plan.newText, inputs, request);
      !disproved.empty()) {
    return refused(PlanRefusal::NotProved, std::move(disproved));
  }
  result.detail.restored = inputsOf(restored);
  summarise(result);
  return result;
}

CalibrationPlan planCalibration(std::string_view oldText, const ConnectedInputs& inputs,
                                const CalibrationRequest& request) {
  return planCalibrationInDetail(oldText, inputs, request).plan;
}

}  // namespace modacq_assistant
