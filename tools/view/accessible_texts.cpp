/*
 * Builds the names a screen reader says for table rows, cells and plot check boxes by filling each
 * language's text with the input number and column heading. It also builds the plot's spoken
 * summary from the reading history, and finds the letter each text marks with '&' and the marks
 * that several texts share.
 */
#include "tools/view/accessible_texts.h"

#include <algorithm>

namespace modacq_view {

std::wstring tableRowName(int input, Language language) {
  return fillIn(textOf(Text::tableRowName, language), {std::to_wstring(input)});
}

std::wstring tableCellName(int input, Text columnHeading, Language language) {
  return fillIn(textOf(Text::tableCellName, language),
                {std::to_wstring(input), textOf(columnHeading, language)});
}

std::wstring plotBoxName(int input, Language language) {
  return fillIn(textOf(Text::plotBoxName, language), {std::to_wstring(input)});
}

std::wstring plotTextAlternative(const PlotFacts& facts, Language language) {
  std::wstring said;
  // Without a history or the ticked flags the result is empty, not the nothing-chosen sentence.
  if (facts.history == nullptr || facts.chosen == nullptr) return said;
  for (int input = 0; input < inputCount; ++input) {
    const std::deque<Sample>& samples = facts.history->inputs[input];
    if (!facts.chosen[input] || samples.empty()) continue;
    // Compares by value only: among equal values, lowest is the first met and highest the last.
    const auto [lowest, highest] = std::minmax_element(
        samples.begin(), samples.end(),
        [](const Sample& a, const Sample& b) { return a.value < b.value; });
    // With no gains given, a gain of 1 sets the decimals.
    const double gain = facts.gains == nullptr ? 1 : facts.gains[input];
    std::wstring who = tableRowName(input, language);
    if (facts.labels != nullptr && !facts.labels[input].empty()) who += L", " + facts.labels[input];
    // The summaries of several inputs are joined by one space.
    if (!said.empty()) said += L' ';
    said += fillIn(textOf(Text::plotStripSummary, language),
                   {who, readingText(samples.back().value, gain, language),
                    readingText(lowest->value, gain, language),
                    readingText(highest->value, gain, language)});
  }
  // The nothing-chosen sentence appears only when no ticked input has samples.
  return said.empty() ? std::wstring(textOf(Text::plotNothingChosen, language)) : said;
}

namespace {

wchar_t upperCased(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - L'a' + L'A');
  // Latin-1's small accented letters sit 0x20 above their capitals (but for the division sign).
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
  return c;
}

}  // namespace

wchar_t mnemonicOf(std::wstring_view text) {
  // Stops one short of the end, so a trailing '&' marks nothing. For example, "Save && &Quit"
  // skips the pair and gives 'Q'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return upperCased(text[i + 1]);
    ++i;  // "&&" shows one ampersand
  }
  return 0;
}

std::vector<wchar_t> repeatedMnemonics(const std::vector<std::wstring>& texts) {
  std::vector<wchar_t> seen, repeated;
  for (const std::wstring& text : texts) {
    const wchar_t mark = mnemonicOf(text);
    if (mark == 0) continue;
    // For example, marks A, B, A, A give {A}: a mark is added on its second sighting and never
    // again.
    if (std::find(seen.begin(), seen.end(), mark) == seen.end()) {
      seen.push_back(mark);
    } else if (std::find(repeated.begin(), repeated.end(), mark) == repeated.end()) {
      repeated.push_back(mark);
    }
  }
  return repeated;
}

}  // namespace modacq_view
