// The lines of any name field, for when the lines of measurement names and labels (line_order.h)
// find none: a name field is any text without colon, line end or zero byte, so a line can reach
// an input through its label, give a label that holds names, or reach one name alone with a
// byte no name holds after it. Internal to the assistant.
//
// A line that works can be cut down to one of a few name fields that reaches no more inputs and
// gives the same label, so searching those finds lines whenever any exist. In a field P "==>" X,
// whose first marker starts the label X (P holds no "==>"), a name is reached
//   - inside P, or ending in the "=" or "==" the marker begins: the name, a byte no name holds
//     and "==>" X reach no name the field does not (no name runs across that byte); a line of
//     values only reaches less with the name alone;
//   - holding the marker, so that X begins with the name's own label: the name's text before
//     its "==>", then "==>" X, is the end of the field;
//   - from inside the marker on: "==>" X alone is the end of the field.
// The labels that matter are those some input must end with, and each name's own after its
// "==>" (a line whose label no input reached must end with can only settle values, and the name
// alone does that). So the fields are, for each such label X: "==>" X, each name without "==>"
// and then the free byte, then "==>" X, and each name's text before its "==>", then "==>" X;
// and each name without "==>" alone. Each name without "==>" followed by "==>" X, the form the
// lines of line_order.h have, is tried before the others. This is complete but when the names
// hold every byte a field may, so that no byte is free: then a name reached inside P is looked
// for only as "name==>X".
#pragma once

#include <string>
#include <vector>

#include "tools/assistant/line_order.h"

namespace modacq_assistant {

struct SearchedLine {
  std::string text;
  bool chosen = false;  // the line that gives the chosen input its gain and offset
};

struct LineSearch {
  std::vector<SearchedLine> lines;  // in file order; empty when there are none
  // When there are none, why: the chosen input's name holds "==>", so every line that reaches
  // it gives it a label, and no name field that holds the name gives the label it must show.
  bool labelOutOfReach = false;
  // Else the inputs whose values and labels block one another: the chosen input, and those
  // that every line that would settle one of them gives another value or label than they must
  // end with, before a line could give theirs back.
  InputSet knot = 0;
};

// From the end of the file backwards, as line_order does for its lines, but over every name
// field above and with gain, offset and label apart: a line may come before those placed when
// it gives every value it reaches that none of them settles the value that input must end
// with. Placing settles more and never less, so what can be settled at all is settled; then the
// lines a plan needs are taken from those placed: the chosen input's line (values, and its label
// when `chosenLabel` or when its name field gives one), and for whatever a line needed gives a
// value other than the input's own, the line that settled it. The fewest lines that begin with
// one chosen line, else any that give the chosen input its values and label.
LineSearch searchLines(const Planning& p, bool chosenLabel);

// The inputs other than the chosen one that one of these lines gives a gain, offset or label
// other than they must end with: a later one gives it back.
InputSet inputsGivenBack(const Planning& p, const std::vector<std::string>& lines);

}  // namespace modacq_assistant
