#include "tools/assistant/line_search.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace modacq_assistant {
namespace {

using modacq::labelMarker;

enum Attribute { gainAttribute = 0, offsetAttribute = 1, labelAttribute = 2 };
constexpr int attributeCount = 3;

// One bit per input and attribute: what a line touches, what is settled.
using PairSet = std::uint32_t;
static_assert(inputCount * attributeCount <= 32);

constexpr PairSet pairBit(int input, int attribute) {
  return 1u << (input * attributeCount + attribute);
}
constexpr int inputOfPair(int pair) { return pair / attributeCount; }
constexpr int attributeOfPair(int pair) { return pair % attributeCount; }

bool holdsMarker(std::string_view text) { return text.find(labelMarker) != std::string_view::npos; }

bool writableNameField(std::string_view field) {
  return field.find_first_of(std::string_view(":\r\n\0", 4)) == std::string_view::npos;
}

// A byte that no measurement name holds and that ends neither a marker nor a field: no name
// runs across it. Zero when the names hold them all.
char freeByte(const MatchedNames& names) {
  bool taken[256] = {};
  for (const std::string& name : names) {
    for (const char c : name) taken[static_cast<unsigned char>(c)] = true;
  }
  for (const char c : std::string_view(" |/;#~_-.,+*")) {
    if (!taken[static_cast<unsigned char>(c)]) return c;
  }
  for (int c = 1; c < 256; ++c) {
    if (!taken[c] && c != ':' && c != '\r' && c != '\n' && c != '=' && c != '>') {
      return static_cast<char>(c);
    }
  }
  return 0;
}

// A name field of the search, and what a line of it does.
struct Candidate {
  std::string nameField;
  InputSet reached = 0;
  bool labels = false;  // the field holds "==>"
  std::string label;    // then the label it gives
};

// Every name field of the search (the header says which and why), once each, in the order they
// are preferred: for the chosen input, then each other, its name alone and the fields that give
// it its own label; then those of every label. The text before "==>" is a name's, whole if it
// holds no marker, and the free byte comes last.
std::vector<Candidate> candidatesFor(const Planning& p) {
  std::vector<int> order{p.chosen};
  for (int i = 0; i < inputCount; ++i) {
    if (i != p.chosen) order.push_back(i);
  }
  std::erase_if(order, [&](int i) { return p.names[i].empty(); });
  const char free = freeByte(p.names);

  std::vector<std::string> labels;
  for (const int i : order) labels.push_back(p.expected[i].label);
  for (const int i : order) {
    if (const auto own = modacq::labelOf(p.names[i])) labels.emplace_back(*own);
  }

  std::vector<Candidate> candidates;
  std::unordered_set<std::string> seen;
  auto add = [&](std::string field) {
    if (!writableNameField(field) || !seen.insert(field).second) return;
    Candidate candidate;
    candidate.reached = modacq::inputsNamedIn(p.table, field);
    if (candidate.reached == 0) return;
    if (const auto label = modacq::labelOf(field)) {
      candidate.labels = true;
      candidate.label = *label;
    }
    candidate.nameField = std::move(field);
    candidates.push_back(std::move(candidate));
  };
  const std::string marker(labelMarker);
  auto addWithFreeByte = [&](int i, const std::string& label) {
    if (free != 0 && !holdsMarker(p.names[i])) add(p.names[i] + free + marker + label);
  };
  for (const int i : order) {
    const std::string& own = p.expected[i].label;
    if (!holdsMarker(p.names[i])) add(p.names[i]);
    add(std::string(modacq::nameBeforeLabel(p.names[i])) + marker + own);
    add(marker + own);
    addWithFreeByte(i, own);
  }
  for (const std::string& label : labels) {
    for (const int i : order) {
      add(std::string(modacq::nameBeforeLabel(p.names[i])) + marker + label);
    }
    add(marker + label);
    for (const int i : order) addWithFreeByte(i, label);
  }
  return candidates;
}

// A line of a candidate's name field: what it sets of gain, offset and label, and the numbers.
struct SearchLine {
  std::size_t candidate = 0;
  bool sets[attributeCount] = {};
  double value[2] = {};  // gain, offset
  int placed = -1;       // its place in Closure::placed, for a line taken from there
};

bool givesOwn(const Planning& p, const Candidate& field, const SearchLine& line, int attribute,
              int input) {
  const InputCalibrationNow& wanted = p.expected[input];
  switch (attribute) {
    case gainAttribute:
      return sameBits(line.value[0], wanted.gain);
    case offsetAttribute:
      return sameBits(line.value[1], wanted.offset);
    default:
      return field.label == wanted.label;
  }
}

PairSet touched(const Candidate& field, const SearchLine& line) {
  PairSet pairs = 0;
  for (int input = 0; input < inputCount; ++input) {
    if (!reaches(field.reached, input)) continue;
    for (int a = 0; a < attributeCount; ++a) {
      if (line.sets[a]) pairs |= pairBit(input, a);
    }
  }
  return pairs;
}

// What the line gives another value than the input must end with.
PairSet disturbed(const Planning& p, const Candidate& field, const SearchLine& line) {
  PairSet pairs = 0;
  for (int input = 0; input < inputCount; ++input) {
    if (!reaches(field.reached, input)) continue;
    for (int a = 0; a < attributeCount; ++a) {
      if (line.sets[a] && !givesOwn(p, field, line, a, input)) pairs |= pairBit(input, a);
    }
  }
  return pairs;
}

struct Closure {
  std::vector<SearchLine> placed;  // from the file's end backwards
  int settler[inputCount * attributeCount];  // by pair: the placed line that settled it, or -1
  PairSet settled = 0;
};

// The line a candidate's field may be placed as when `settled` is: the label if it gives one,
// which every input it reaches not yet settled must end with (else none), and the gain and the
// offset when the inputs not yet settled that it reaches must all end with the same.
std::optional<SearchLine> placeable(const Planning& p, const Candidate& field, std::size_t index,
                                    PairSet settled) {
  SearchLine line;
  line.candidate = index;
  if (field.labels) {
    for (int input = 0; input < inputCount; ++input) {
      if (reaches(field.reached, input) && (settled & pairBit(input, labelAttribute)) == 0 &&
          field.label != p.expected[input].label) {
        return std::nullopt;
      }
    }
    line.sets[labelAttribute] = true;
  }
  for (const int a : {gainAttribute, offsetAttribute}) {
    std::optional<double> common;
    bool same = true;
    for (int input = 0; input < inputCount && same; ++input) {
      if (!reaches(field.reached, input) || (settled & pairBit(input, a)) != 0) continue;
      const double wanted = a == gainAttribute ? p.expected[input].gain : p.expected[input].offset;
      if (!common) {
        common = wanted;
      } else {
        same = sameBits(*common, wanted);
      }
    }
    if (common && same) {
      line.sets[a] = true;
      line.value[a] = *common;
    }
  }
  return line;
}

// Places, from the end backwards, the line that settles most of what is not settled yet, the
// earlier candidate among equals, until none settles more.
Closure settleAll(const Planning& p, const std::vector<Candidate>& candidates) {
  Closure closure;
  std::fill(std::begin(closure.settler), std::end(closure.settler), -1);
  for (;;) {
    std::optional<SearchLine> best;
    int bestCount = 0;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const std::optional<SearchLine> line = placeable(p, candidates[k], k, closure.settled);
      if (!line) continue;
      const int count = std::popcount(touched(candidates[k], *line) & ~closure.settled);
      if (count > bestCount) {
        best = line;
        bestCount = count;
      }
    }
    if (!best) return closure;
    const PairSet added = touched(candidates[best->candidate], *best) & ~closure.settled;
    for (int pair = 0; pair < inputCount * attributeCount; ++pair) {
      if ((added & (1u << pair)) != 0) {
        closure.settler[pair] = static_cast<int>(closure.placed.size());
      }
    }
    closure.settled |= added;
    closure.placed.push_back(*best);
  }
}

// The placed lines a plan takes, after `first` when given: the settler of each pair `needed`,
// and of each pair a line taken gives another value than its own. A placed line is taken with
// the values it is taken for, and its label if it gives one. Each settler was placed before the
// lines that disturb what it settles, so the last line to touch any value gives it its own.
// None when a pair must be settled that no placed line settles.
std::optional<std::vector<SearchLine>> linesTaken(const Planning& p,
                                                  const std::vector<Candidate>& candidates,
                                                  const Closure& closure,
                                                  const SearchLine* first, PairSet needed) {
  std::vector<SearchLine> taken(closure.placed.size());
  for (std::size_t t = 0; t < taken.size(); ++t) {
    taken[t].candidate = closure.placed[t].candidate;
    std::copy(std::begin(closure.placed[t].value), std::end(closure.placed[t].value),
              taken[t].value);
    taken[t].placed = static_cast<int>(t);
  }
  PairSet wanted = 0;
  std::vector<int> pending;
  auto want = [&](PairSet pairs) {
    for (int pair = 0; pair < inputCount * attributeCount; ++pair) {
      if ((pairs & ~wanted & (1u << pair)) != 0) {
        wanted |= 1u << pair;
        pending.push_back(pair);
      }
    }
  };
  if (first != nullptr) want(disturbed(p, candidates[first->candidate], *first));
  want(needed);
  while (!pending.empty()) {
    const int pair = pending.back();
    pending.pop_back();
    const int settler = closure.settler[pair];
    if (settler < 0) return std::nullopt;
    SearchLine& line = taken[static_cast<std::size_t>(settler)];
    const Candidate& field = candidates[line.candidate];
    const PairSet before = touched(field, line);
    line.sets[attributeOfPair(pair)] = true;
    if (field.labels) line.sets[labelAttribute] = true;
    if (touched(field, line) != before) want(disturbed(p, field, line));
  }
  std::vector<SearchLine> lines;
  if (first != nullptr) lines.push_back(*first);
  for (std::size_t t = taken.size(); t-- > 0;) {
    if (std::any_of(std::begin(taken[t].sets), std::end(taken[t].sets), [](bool s) { return s; })) {
      lines.push_back(taken[t]);
    }
  }
  return lines;
}

void appendNumber(std::string& out, double value) {
  char digits[32];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, written.ptr);
}

// Shortest form that reads back to the same bits, as the writer of a line has it; a value not
// set is an empty field.
std::string lineText(const Candidate& field, const SearchLine& line) {
  std::string text = field.nameField;
  text.push_back(modacq::fieldSeparator);
  if (line.sets[gainAttribute]) appendNumber(text, line.value[0]);
  text.push_back(modacq::fieldSeparator);
  if (line.sets[offsetAttribute]) appendNumber(text, line.value[1]);
  return text;
}

// The inputs of the pairs that block one another: from what the chosen input needs and is not
// settled, for each line that would settle a pair with its own value, the pairs not settled it
// gives another (kept only where no other such line is blocked by fewer of them), and so on.
InputSet knotOf(const Planning& p, const std::vector<Candidate>& candidates,
                const Closure& closure, PairSet required) {
  PairSet knot = required & ~closure.settled;
  std::vector<int> pending;
  for (int pair = 0; pair < inputCount * attributeCount; ++pair) {
    if ((knot & (1u << pair)) != 0) pending.push_back(pair);
  }
  while (!pending.empty()) {
    const int pair = pending.back();
    pending.pop_back();
    const int input = inputOfPair(pair);
    const int attribute = attributeOfPair(pair);
    std::vector<PairSet> blockers;
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const Candidate& field = candidates[k];
      if (!reaches(field.reached, input)) continue;
      SearchLine line;
      line.candidate = k;
      line.value[0] = p.expected[input].gain;
      line.value[1] = p.expected[input].offset;
      if (attribute == labelAttribute &&
          (!field.labels || field.label != p.expected[input].label)) {
        continue;
      }
      line.sets[attribute] = true;
      if (field.labels) line.sets[labelAttribute] = true;
      const PairSet blocking = disturbed(p, field, line) & ~closure.settled;
      if (std::any_of(blockers.begin(), blockers.end(),
                      [&](PairSet b) { return (b & blocking) == b; })) {
        continue;
      }
      std::erase_if(blockers, [&](PairSet b) { return (b & blocking) == blocking; });
      blockers.push_back(blocking);
    }
    for (const PairSet blocking : blockers) {
      for (int other = 0; other < inputCount * attributeCount; ++other) {
        if ((blocking & ~knot & (1u << other)) != 0) {
          knot |= 1u << other;
          pending.push_back(other);
        }
      }
    }
  }
  InputSet inputs = 0;
  for (int pair = 0; pair < inputCount * attributeCount; ++pair) {
    if ((knot & (1u << pair)) != 0) inputs |= 1u << inputOfPair(pair);
  }
  return inputs;
}

}  // namespace

LineSearch searchLines(const Planning& p, bool chosenLabel) {
  const int c = p.chosen;
  const std::vector<Candidate> candidates = candidatesFor(p);
  const InputCalibrationNow& own = p.expected[c];
  LineSearch search;

  // A name with "==>" gets a label from every line that reaches it.
  if (holdsMarker(p.names[c]) &&
      std::none_of(candidates.begin(), candidates.end(), [&](const Candidate& field) {
        return reaches(field.reached, c) && field.label == own.label;
      })) {
    search.labelOutOfReach = true;
    return search;
  }

  const Closure closure = settleAll(p, candidates);
  PairSet required = pairBit(c, gainAttribute) | pairBit(c, offsetAttribute);
  if (chosenLabel) required |= pairBit(c, labelAttribute);
  if ((required & ~closure.settled) != 0) {
    search.knot = knotOf(p, candidates, closure, required);
    return search;
  }

  // One line for the chosen input, first, with the fewest lines after it.
  std::optional<std::vector<SearchLine>> best;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const Candidate& field = candidates[k];
    if (!reaches(field.reached, c)) continue;
    if (chosenLabel && !(field.labels && field.label == own.label)) continue;
    SearchLine first;
    first.candidate = k;
    first.sets[gainAttribute] = first.sets[offsetAttribute] = true;
    first.sets[labelAttribute] = field.labels;
    first.value[0] = own.gain;
    first.value[1] = own.offset;
    std::optional<std::vector<SearchLine>> lines = linesTaken(p, candidates, closure, &first, 0);
    if (lines && (!best || lines->size() < best->size())) best = std::move(lines);
  }
  const bool firstIsChosen = best.has_value();
  // Else the values and the label from lines apart: the settler of the gain is the chosen line.
  if (!best) best = linesTaken(p, candidates, closure, nullptr, required);
  if (!best) return search;  // not expected: every required pair is settled

  const int chosenLine = firstIsChosen ? -1 : closure.settler[c * attributeCount + gainAttribute];
  for (const SearchLine& line : *best) {
    search.lines.push_back({lineText(candidates[line.candidate], line), line.placed == chosenLine});
  }
  return search;
}

InputSet inputsGivenBack(const Planning& p, const std::vector<std::string>& lines) {
  InputSet given = 0;
  for (const std::string& line : lines) {
    const modacq::CalibrationLineEffect effect = modacq::calibrationLineEffect(p.table, line);
    for (int input = 0; input < inputCount; ++input) {
      if (input == p.chosen || !reaches(effect.reached, input)) continue;
      const InputCalibrationNow& wanted = p.expected[input];
      if ((effect.gain && !sameBits(*effect.gain, wanted.gain)) ||
          (effect.offset && !sameBits(*effect.offset, wanted.offset)) ||
          (effect.label && *effect.label != wanted.label)) {
        given |= 1u << input;
      }
    }
  }
  return given;
}

}  // namespace modacq_assistant
