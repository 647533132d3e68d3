// What a screen reader reads of the window's controls that have no text of their own to say
// it: the table's cells with their row and column headings, the plot's check boxes by their
// input, the plot's text alternative; and the mnemonics of a window's texts. Portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/view/reading_history.h"
#include "tools/view/view_format.h"

namespace modacq_view {

// "Input 3": the heading of an input's row.
std::wstring tableRowName(int input, Language language);
// "Input 3, Raw reading": a cell by its row and its column's heading.
std::wstring tableCellName(int input, Text columnHeading, Language language);
// "Plot input 3": the check box that plots an input.
std::wstring plotBoxName(int input, Language language);

// What the plot shows, said: for each ticked input with readings, its number and label, its
// latest value and the lowest and highest of those kept, with the decimals its gain gives (as
// the table shows them); the plot's own sentence when nothing is ticked.
struct PlotFacts {
  const History* history = nullptr;
  const bool* chosen = nullptr;      // inputCount flags
  const std::wstring* labels = nullptr;  // inputCount labels (nead), each may be empty
  const double* gains = nullptr;     // inputCount gains in force, for the decimals
};
std::wstring plotTextAlternative(const PlotFacts& facts, Language language);

// The letter a text's '&' marks, upper-cased ("&&" is an ampersand, not a mark); 0 when none.
wchar_t mnemonicOf(std::wstring_view text);
// The letters marked by more than one of a window's texts, each once, in the order met.
std::vector<wchar_t> repeatedMnemonics(const std::vector<std::wstring>& texts);

}  // namespace modacq_view
