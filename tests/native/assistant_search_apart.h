// A search for the lines of a request apart from the planner's, for the tests and the fuzz
// target that check its refusals: every name field of a few pieces, each a byte of the names
// and labels, a byte none of them holds, "==>", a measurement name or a label some input must
// end with. The order is found from the end of the file backwards, one value at a time: a line
// may come before the lines placed when it gives every value it reaches that none of them sets
// the value that input must end with. Placing settles more and never less, so this finds lines
// whenever lines of these fields exist.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_assistant.h"

namespace modacq_assistant_test {

using namespace modacq_assistant;

struct Wanted {
  InputCalibrationNow of[inputCount];
  bool reachable[inputCount] = {};
};

inline Wanted wantedAfter(const ConnectedInputs& inputs, const std::string& oldText,
                          const CalibrationRequest& request) {
  Wanted wanted;
  calibrationOf(oldText, inputs, wanted.of);
  InputCalibrationNow& chosen = wanted.of[request.input];
  const std::string& name = inputs.measurementNames[request.input];
  chosen.gain = request.resetToDefaults ? 1.0 : request.gain;
  chosen.offset = request.resetToDefaults ? 0.0 : request.offset;
  chosen.label = request.resetToDefaults || request.label.empty() ? name : request.label;
  for (int i = 0; i < inputCount; ++i) {
    wanted.reachable[i] = inputs.present[i] && !inputs.measurementNames[i].empty();
  }
  return wanted;
}

inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::string numberText(double value) {
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The pieces of the fields, once each.
inline std::vector<std::string> fieldPieces(const ConnectedInputs& inputs, const Wanted& wanted) {
  std::vector<std::string> pieces = {"==>"};
  std::string bytes;
  for (int i = 0; i < inputCount; ++i) {
    if (wanted.reachable[i]) bytes += inputs.measurementNames[i] + wanted.of[i].label;
  }
  for (const char c : bytes) pieces.emplace_back(1, c);
  for (const char c : std::string_view("|~#\x7F")) {
    if (bytes.find(c) == std::string::npos) {
      pieces.emplace_back(1, c);
      break;
    }
  }
  for (int i = 0; i < inputCount; ++i) {
    if (!wanted.reachable[i]) continue;
    pieces.push_back(inputs.measurementNames[i]);
    pieces.push_back(wanted.of[i].label);
  }
  std::sort(pieces.begin(), pieces.end());
  pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
  return pieces;
}

// What a name field does, as far as the search needs: the inputs it reaches, whether it gives a
// label, the inputs that must end with that label. One field stands for all that do the same.
inline std::map<std::uint32_t, std::string> fieldsByEffect(const ConnectedInputs& inputs,
                                                           const Wanted& wanted, int depth) {
  const std::vector<std::string> pieces = fieldPieces(inputs, wanted);
  std::array<std::string, inputCount> names;
  for (int i = 0; i < inputCount; ++i) {
    if (wanted.reachable[i]) names[i] = inputs.measurementNames[i];
  }
  const modacq::NameTable table = modacq::buildNameTable(names);

  std::map<std::uint32_t, std::string> fields;
  std::string field;
  auto visit = [&](auto& self, int pieceCount) -> void {
    if (!field.empty() && field.find_first_of(std::string_view(":\r\n\0", 4)) == std::string::npos) {
      const std::string line = field + "::";
      const modacq::CalibrationLineEffect effect = modacq::calibrationLineEffect(table, line);
      if (effect.reached != 0) {
        std::uint32_t agreeing = 0;
        for (int i = 0; i < inputCount; ++i) {
          if (effect.label && *effect.label == wanted.of[i].label) agreeing |= 1u << i;
        }
        const std::uint32_t key =
            effect.reached | (effect.label ? 1u << 9 : 0u) | (effect.label ? agreeing << 10 : 0u);
        fields.emplace(key, field);
      }
    }
    if (pieceCount == depth) return;
    for (const std::string& piece : pieces) {
      const std::size_t size = field.size();
      field += piece;
      self(self, pieceCount + 1);
      field.resize(size);
    }
  };
  visit(visit, 0);
  return fields;
}

// Lines of fields of up to `depth` pieces that give the chosen input its values (and its label
// when it must change) and every other input what it had; no lines when none can and the old
// file gives all that already; or none. The chosen input must be reachable.
inline std::optional<std::vector<std::string>> searchedApart(const ConnectedInputs& inputs,
                                                             const std::string& oldText,
                                                             const CalibrationRequest& request,
                                                             int depth = 4) {
  const Wanted wanted = wantedAfter(inputs, oldText, request);
  InputCalibrationNow before[inputCount];
  calibrationOf(oldText, inputs, before);
  const std::map<std::uint32_t, std::string> fields = fieldsByEffect(inputs, wanted, depth);

  bool settledGain[inputCount] = {}, settledOffset[inputCount] = {},
       settledLabel[inputCount] = {};
  std::vector<std::string> fromTheEnd;
  for (bool placed = true; placed;) {
    placed = false;
    for (const auto& [key, field] : fields) {
      const std::uint32_t reached = key & 0x1FFu;
      const bool labels = (key & (1u << 9)) != 0;
      const std::uint32_t agreeing = key >> 10;
      bool allowed = true;
      bool settles = false;
      for (int i = 0; i < inputCount; ++i) {
        if ((reached & (1u << i)) == 0 || !labels || settledLabel[i]) continue;
        allowed = allowed && (agreeing & (1u << i)) != 0;
        settles = true;
      }
      if (!allowed) continue;
      // The gain, the offset: set when every input reached that is not settled wants the same.
      std::optional<double> gain, offset;
      bool sameGain = true, sameOffset = true;
      for (int i = 0; i < inputCount; ++i) {
        if ((reached & (1u << i)) == 0) continue;
        if (!settledGain[i]) {
          if (gain && !sameBits(*gain, wanted.of[i].gain)) sameGain = false;
          gain = wanted.of[i].gain;
        }
        if (!settledOffset[i]) {
          if (offset && !sameBits(*offset, wanted.of[i].offset)) sameOffset = false;
          offset = wanted.of[i].offset;
        }
      }
      if (!sameGain) gain.reset();
      if (!sameOffset) offset.reset();
      if (!settles && !gain && !offset) continue;
      for (int i = 0; i < inputCount; ++i) {
        if ((reached & (1u << i)) == 0) continue;
        if (labels) settledLabel[i] = true;
        if (gain) settledGain[i] = true;
        if (offset) settledOffset[i] = true;
      }
      fromTheEnd.push_back(field + ":" + (gain ? numberText(*gain) : "") + ":" +
                           (offset ? numberText(*offset) : ""));
      placed = true;
    }
  }
  const int c = request.input;
  const bool labelNeeded = before[c].label != wanted.of[c].label;
  if (!settledGain[c] || !settledOffset[c] || (labelNeeded && !settledLabel[c])) {
    if (sameBits(before[c].gain, wanted.of[c].gain) &&
        sameBits(before[c].offset, wanted.of[c].offset) && !labelNeeded) {
      return std::vector<std::string>{};
    }
    return std::nullopt;
  }
  return std::vector<std::string>(fromTheEnd.rbegin(), fromTheEnd.rend());
}

}  // namespace modacq_assistant_test
