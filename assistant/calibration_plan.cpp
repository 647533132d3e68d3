/*
 * Turns a calibration request into the lines to append to the calibration file, and refuses when
 * that cannot be done without changing what the other inputs get. planCalibrationInDetail checks
 * the request and groups inputs that share a measurement name. It then has planLines propose
 * lines, drops restoring lines that turn out needless, rebuilds the text and proves it with
 * inputsDisproved before accepting it. Every refusal goes through refused, which records the
 * detailed reason and lets summarise set the coarser PlanFault and sharedWith that planCalibration
 * hands back.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/calibration_rules.h"
#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"
#include "assistant/calibration_outcome.h"
#include "assistant/line_merge.h"
#include "assistant/line_order.h"

namespace modacq_assistant {
namespace {

// Lists, in ascending order, the inputs the set reaches, for the refusal lists and for the
// restored list.
std::vector<int> inputsOf(InputSet set) {
  std::vector<int> inputs;
  for (int i = 0; i < inputCount; ++i) {
    if (reaches(set, i)) inputs.push_back(i);
  }
  return inputs;
}

// These are the line faults caused by the label's own bytes; every other line fault lies in the
// measurement name.
bool isLabelFault(LineWriteFault fault) {
  return fault == LineWriteFault::colonInLabel || fault == LineWriteFault::lineEndInLabel ||
         fault == LineWriteFault::zeroByteInLabel;
}

// The header's fault for a refusal.
void summarise(const CalibrationRequest& request, DetailedPlan& result) {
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
      // sharedWith names only the other inputs with the same name, never the chosen one, as
      // planCalibrationInDetail collects them.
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
      // "==>" is, but every line of that name gives it a label of the name's own.
      plan.fault = d.lineFault != LineWriteFault::markerInName && d.inputs.size() == 1 &&
                           d.inputs[0] == request.input
                       ? PlanFault::InputAbsent
                       : PlanFault::LabelCannotBeWritten;
      // d.inputs holds the single input of the failed line, as refusedLine puts it there; it is
      // reported in sharedWith only when that input is not the chosen one.
      if (plan.fault == PlanFault::LabelCannotBeWritten && d.inputs[0] != request.input) {
        plan.sharedWith = d.inputs;
      }
      break;
    case PlanRefusal::NoOrderKeepsOthers:
    case PlanRefusal::NotProved:
      plan.fault = PlanFault::LabelCannotBeWritten;
      plan.sharedWith = d.inputs;
      break;
  }
}

DetailedPlan refused(const CalibrationRequest& request, PlanRefusal refusal,
                     std::vector<int> inputs = {},
                     LineWriteFault lineFault = LineWriteFault::none) {
  DetailedPlan result;
  result.detail.refusal = refusal;
  result.detail.inputs = std::move(inputs);
  result.detail.lineFault = lineFault;
  summarise(request, result);
  return result;
}

DetailedPlan refusedLine(const CalibrationRequest& request, const WriteFailure& failure) {
  if (isLabelFault(failure.fault)) {
    return refused(request, PlanRefusal::LabelNotWritable, {failure.input}, failure.fault);
  }
  return refused(request, PlanRefusal::NameNotWritable, {failure.input}, failure.fault);
}

// A restoring line that a later one makes needless goes: each in turn, kept only if the file
// does not prove without it.
std::vector<PlannedLine> withoutNeedlessLines(std::string_view oldText,
                                              const ConnectedInputs& inputs,
                                              const CalibrationRequest& request,
                                              const LinePlan& planned) {
  std::vector<PlannedLine> kept = planned.lines;
  // at advances only when a line is kept, since erasing shifts the next line into place; the
  // chosen input's own lines are never tried. Each trial rebuilds from the old text with all other
  // kept lines, so a removal is judged against the lines already dropped.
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
  // The index is checked first, so an out-of-range input is refused before any array is indexed
  // with it.
  if (c < 0 || c >= inputCount) return refused(request, PlanRefusal::InputOutOfRange);
  Planning p;
  p.names = matchedNames(inputs);
  if (!requestReachable(p.names, request)) return refused(request, PlanRefusal::InputAbsent);
  if (!request.resetToDefaults) {
    // A reset request carries no values of its own, so its gain and offset are not checked.
    if (!std::isfinite(request.gain)) return refused(request, PlanRefusal::GainNotFinite);
    if (!std::isfinite(request.offset)) return refused(request, PlanRefusal::OffsetNotFinite);
  }
  std::vector<int> sharing;
  // Each input's group is the lowest input with the same non-empty name: names A, B, A give groups
  // 0, 1, 0. An empty name always forms its own group.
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
  // Two inputs of one name match the same lines, so no line could change one of them alone.
  if (!sharing.empty()) return refused(request, PlanRefusal::SameNameElsewhere, sharing);

  p.chosen = c;
  p.table = modacq::buildNameTable(p.names);
  const InputTable before = calibrationTable(oldText, p.names);
  p.expected = expectedAfter(before, p.names, request);

  // The chosen input's line carries its values always, and its label when one is given or when
  // the label it shows must change back to its name.
  const bool labelGiven = !request.resetToDefaults && !request.label.empty();
  LinePlan planned = planLines(p, labelGiven || before[c].label != p.expected[c].label);
  if (planned.failure.fault != LineWriteFault::none) return refusedLine(request, planned.failure);
  if (planned.lines.empty()) {
    // No order of lines was found that keeps the other inputs as they were; the stuck set names
    // those inputs.
    return refused(request, PlanRefusal::NoOrderKeepsOthers, inputsOf(planned.stuck));
  }
  const std::vector<PlannedLine> lines = withoutNeedlessLines(oldText, inputs, request, planned);

  DetailedPlan result;
  InputSet restored = 0;
  // Every line goes into the file, but only lines owned by other inputs count as restoring. Each
  // such line restores its owner's whole group, since a line for one name reaches every input of
  // that name.
  for (const PlannedLine& line : lines) {
    result.plan.addedLines.push_back(line.text);
    if (line.owner == c) continue;
    for (int i = 0; i < inputCount; ++i) {
      if (p.group[i] == line.owner) restored |= 1u << i;
    }
  }
  result.plan.newText = withAddedLines(oldText, result.plan.addedLines);
  // The final text is proved again with only the lines that survived, so no plan is returned that
  // inputsDisproved rejects.
  if (std::vector<int> disproved = inputsDisproved(oldText, result.plan.newText, inputs, request);
      !disproved.empty()) {
    return refused(request, PlanRefusal::NotProved, std::move(disproved));
  }
  result.detail.restored = inputsOf(restored);
  summarise(request, result);
  return result;
}

CalibrationPlan planCalibration(std::string_view oldText, const ConnectedInputs& inputs,
                                const CalibrationRequest& request) {
  return planCalibrationInDetail(oldText, inputs, request).plan;
}

}  // namespace modacq_assistant
