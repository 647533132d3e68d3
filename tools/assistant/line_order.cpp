#include "tools/assistant/line_order.h"

#include <algorithm>

namespace modacq_assistant {
namespace {

// The line gives the input something else than the input must end with.
bool disturbs(const Planning& p, const PlannedLine& line, int input, int kind) {
  if (!line.carries[kind] || !reaches(line.reached, input)) return false;
  const InputCalibrationNow& given = p.expected[line.owner];
  const InputCalibrationNow& wanted = p.expected[input];
  if (kind == labelKind) return given.label != wanted.label;
  return !sameBits(given.gain, wanted.gain) || !sameBits(given.offset, wanted.offset);
}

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

// From the last line backwards: a line may come after all the others left when every value it
// gives an input not yet settled is that input's own; placing it settles what it reaches.
// Placing settles more and never less, so taking any line that may come last loses no order.
// The indices into the lines, first to last; none when no order keeps every input.
std::vector<std::size_t> orderLines(const Planning& p, const std::vector<PlannedLine>& lines) {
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
  std::vector<std::size_t> inFile;
  while (inFile.size() < lines.size()) {
    // The latest line that may come last, so that the file keeps the lines' own order where
    // the order leaves a choice.
    std::size_t pick = lines.size();
    for (std::size_t k = lines.size(); k-- > 0;) {
      if (!placed[k] && mayComeLast(lines[k])) {
        pick = k;
        break;
      }
    }
    if (pick == lines.size()) return {};
    placed[pick] = true;
    inFile.push_back(pick);
    for (int input = 0; input < inputCount; ++input) {
      for (int kind = 0; kind < kindCount; ++kind) {
        if (lines[pick].carries[kind] && reaches(lines[pick].reached, input)) {
          settled[input][kind] = true;
        }
      }
    }
  }
  std::reverse(inFile.begin(), inFile.end());
  return inFile;
}

}  // namespace

LinePlan planLines(const Planning& p, bool chosenLabel) {
  LinePlan plan;
  for (const bool split : {false, true}) {
    Needs needs = {};
    needs[p.chosen][valuesKind] = true;
    needs[p.chosen][labelKind] = chosenLabel;
    std::vector<PlannedLine> lines;
    plan.failure = closeLines(p, needs, split, lines);
    if (plan.failure.fault != LineWriteFault::none) return plan;
    const std::vector<std::size_t> order = orderLines(p, lines);
    if (!order.empty()) {
      for (const std::size_t k : order) plan.lines.push_back(lines[k]);
      return plan;
    }
  }
  return plan;
}

}  // namespace modacq_assistant
