#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/calibration_rules.h"
#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"
#include "assistant/calibration_outcome.h"
#include "assistant/line_merge.h"

namespace modacq_assistant {
namespace {

using modacq::InputSet;
using modacq::LineWriteFault;

// What a line sets, for ordering: its gain and offset (always both), or its label.
enum Kind { valuesKind = 0, labelKind = 1 };
constexpr int kindCount = 2;

bool reaches(InputSet set, int input) { return (set & (1u << input)) != 0; }

struct Planning {
  MatchedNames names;
  modacq::NameTable table;
  InputTable expected;  // what every input must end with
  int chosen = 0;
  int group[inputCount] = {};  // the lowest input of the same name: one line serves all of them
};

// An added line: the gain, offset and label its owner must end with, the kinds it carries.
struct PlannedLine {
  int owner = 0;
  bool carries[kindCount] = {};
  std::string text;
  InputSet reached = 0;
};

// The line gives the input something else than the input must end with.
bool disturbs(const Planning& p, const PlannedLine& line, int input, int kind) {
  if (!line.carries[kind] || !reaches(line.reached, input)) return false;
  const InputCalibrationNow& given = p.expected[line.owner];
  const InputCalibrationNow& wanted = p.expected[input];
  if (kind == labelKind) return given.label != wanted.label;
  return !sameBits(given.gain, wanted.gain) || !sameBits(given.offset, wanted.offset);
}

struct WriteFailure {
  LineWriteFault fault = LineWriteFault::none;
  int input = -1;
};

WriteFailure writeLine(const Planning& p, int owner, bool values, bool label, PlannedLine& line) {
  const InputCalibrationNow& wanted = p.expected[owner];
  modacq::CalibrationEntry entry;
  entry.name = p.names[owner];
  if (values) {
    entry.gain = wanted.gain;
    entry.offset = wanted.offset;
  }
  if (label) entry.label = wanted.label;
  line.owner = owner;
  line.carries[valuesKind] = values;
  line.carries[labelKind] = label;
  line.text.clear();
  const LineWriteFault fault = modacq::writeCalibrationLine(entry, line.text);
  if (fault != LineWriteFault::none) return {fault, owner};
  line.reached = modacq::inputsNamedIn(p.table, modacq::splitCalibrationLine(line.text).name);
  return {};
}

using Needs = bool[inputCount][kindCount];  // by group: the kinds its own line(s) must carry

// The lines the needs ask for: the chosen input's first, then by input; one line per group, or
// in `split` one per group and kind.
WriteFailure writeLines(const Planning& p, const Needs& needs, bool split,
                        std::vector<PlannedLine>& lines) {
  lines.clear();
  std::vector<int> owners{p.chosen};
  for (int i = 0; i < inputCount; ++i) {
    if (i != p.chosen && p.group[i] == i) owners.push_back(i);
  }
  for (const int owner : owners) {
    const bool values = needs[owner][valuesKind];
    const bool label = needs[owner][labelKind];
    if (!values && !label) continue;
    if (split && values && label) {
      for (const int kind : {valuesKind, labelKind}) {
        PlannedLine& line = lines.emplace_back();
        if (WriteFailure f = writeLine(p, owner, kind == valuesKind, kind == labelKind, line);
            f.fault != LineWriteFault::none) {
          return f;
        }
      }
    } else {
      PlannedLine& line = lines.emplace_back();
      if (WriteFailure f = writeLine(p, owner, values, label, line);
          f.fault != LineWriteFault::none) {
        return f;
      }
    }
  }
  return {};
}

// Adds lines of their own for every input a line disturbs, and again for what those disturb,
// until nothing more is disturbed without a line of its own to give it back.
WriteFailure closeLines(const Planning& p, Needs& needs, bool split,
                        std::vector<PlannedLine>& lines) {
  for (;;) {
    if (WriteFailure f = writeLines(p, needs, split, lines); f.fault != LineWriteFault::none) {
      return f;
    }
    bool grown = false;
    for (const PlannedLine& line : lines) {
      for (int input = 0; input < inputCount; ++input) {
        for (int kind = 0; kind < kindCount; ++kind) {
          bool& need = needs[p.group[input]][kind];
          if (!need && disturbs(p, line, input, kind)) need = grown = true;
        }
      }
    }
    if (!grown) return {};
  }
}

struct LineOrder {
  std::vector<std::size_t> inFile;  // indices into the lines, first to last
  InputSet stuck = 0;               // when no order: the inputs left disturbed, and the owners
};

// From the last line backwards: a line may come after all the others left when every value it
// gives an input not yet settled is that input's own; placing it settles what it reaches.
// Placing settles more and never less, so taking any line that may come last loses no order.
LineOrder orderLines(const Planning& p, const std::vector<PlannedLine>& lines) {
  bool settled[inputCount][kindCount] = {};
  std::vector<bool> placed(lines.size(), false);
  auto mayComeLast = [&](const PlannedLine& line) {
    for (int input = 0; input < inputCount; ++input) {
      for (int kind = 0; kind < kindCount; ++kind) {
        if (!settled[input][kind] && disturbs(p, line, input, kind)) return false;
      }
    }
    return true;
  };
  LineOrder order;
  while (order.inFile.size() < lines.size()) {
    // The latest line that may come last, so that the file keeps the lines' own order where
    // the order leaves a choice.
    std::size_t pick = lines.size();
    for (std::size_t k = lines.size(); k-- > 0;) {
      if (!placed[k] && mayComeLast(lines[k])) {
        pick = k;
        break;
      }
    }
    if (pick == lines.size()) {
      for (std::size_t k = 0; k < lines.size(); ++k) {
        if (placed[k]) continue;
        order.stuck |= 1u << lines[k].owner;
        for (int input = 0; input < inputCount; ++input) {
          for (int kind = 0; kind < kindCount; ++kind) {
            if (!settled[input][kind] && disturbs(p, lines[k], input, kind)) {
              order.stuck |= 1u << input;
            }
          }
        }
      }
      order.inFile.clear();
      return order;
    }
    placed[pick] = true;
    order.inFile.push_back(pick);
    for (int input = 0; input < inputCount; ++input) {
      for (int kind = 0; kind < kindCount; ++kind) {
        if (lines[pick].carries[kind] && reaches(lines[pick].reached, input)) {
          settled[input][kind] = true;
        }
      }
    }
  }
  std::reverse(order.inFile.begin(), order.inFile.end());
  return order;
}

std::vector<int> inputsOf(InputSet set) {
  std::vector<int> inputs;
  for (int i = 0; i < inputCount; ++i) {
    if (reaches(set, i)) inputs.push_back(i);
  }
  return inputs;
}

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

}  // namespace

DetailedPlan planCalibrationInDetail(std::string_view oldText, const ConnectedInputs& inputs,
                                     const CalibrationRequest& request) {
  const int c = request.input;
  if (c < 0 || c >= inputCount) return refused(request, PlanRefusal::InputOutOfRange);
  Planning p;
  p.names = matchedNames(inputs);
  if (!requestReachable(p.names, request)) return refused(request, PlanRefusal::InputAbsent);
  if (!request.resetToDefaults) {
    if (!std::isfinite(request.gain)) return refused(request, PlanRefusal::GainNotFinite);
    if (!std::isfinite(request.offset)) return refused(request, PlanRefusal::OffsetNotFinite);
  }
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
  if (!sharing.empty()) return refused(request, PlanRefusal::SameNameElsewhere, sharing);

  p.chosen = c;
  p.table = modacq::buildNameTable(p.names);
  const InputTable before = calibrationTable(oldText, p.names);
  p.expected = expectedAfter(before, p.names, request);

  // The chosen input's line carries its values always, and its label when one is given or when
  // the label it shows must change back to its name.
  const bool labelGiven = !request.resetToDefaults && !request.label.empty();
  std::vector<PlannedLine> lines;
  LineOrder order;
  InputSet stuck = 0;
  bool ordered = false;
  for (const bool split : {false, true}) {
    Needs needs = {};
    needs[c][valuesKind] = true;
    needs[c][labelKind] = labelGiven || before[c].label != p.expected[c].label;
    if (WriteFailure f = closeLines(p, needs, split, lines); f.fault != LineWriteFault::none) {
      return refusedLine(request, f);
    }
    order = orderLines(p, lines);
    if (!order.inFile.empty()) {
      ordered = true;
      break;
    }
    stuck = order.stuck;
  }
  if (!ordered) return refused(request, PlanRefusal::NoOrderKeepsOthers, inputsOf(stuck));

  // A line that a later one makes needless goes: each restoring line in turn, kept only if the
  // file does not prove without it.
  std::vector<std::size_t> kept = order.inFile;
  for (std::size_t at = 0; at < kept.size();) {
    if (lines[kept[at]].owner == c) {
      ++at;
      continue;
    }
    std::vector<std::string> without;
    for (std::size_t k = 0; k < kept.size(); ++k) {
      if (k != at) without.push_back(lines[kept[k]].text);
    }
    if (inputsDisproved(oldText, withAddedLines(oldText, without), inputs, request).empty()) {
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      ++at;
    }
  }

  DetailedPlan result;
  InputSet restored = 0;
  for (const std::size_t k : kept) {
    result.plan.addedLines.push_back(lines[k].text);
    if (lines[k].owner == c) continue;
    for (int i = 0; i < inputCount; ++i) {
      if (p.group[i] == lines[k].owner) restored |= 1u << i;
    }
  }
  result.plan.newText = withAddedLines(oldText, result.plan.addedLines);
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
