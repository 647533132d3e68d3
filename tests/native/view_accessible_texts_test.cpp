// What a screen reader reads of the window where a control has no text to say it: the table's
// cells with their headings, the plot's check boxes, the plot's text alternative; and the
// mnemonics that must not repeat in a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/view/accessible_texts.h"

namespace modacq_view {
namespace {

constexpr auto en = Language::English;
constexpr auto fr = Language::French;

TEST(AccessibleTexts, CellsAndBoxesSayTheirRowAndColumn) {
  EXPECT_EQ(tableCellName(3, Text::columnRaw, en), L"Input 3, Raw reading");
  EXPECT_EQ(tableCellName(8, Text::columnCalibrated, fr), L"Entr\u00E9e 8, \u00C9talonn\u00E9e (pilote)");
  EXPECT_EQ(tableRowName(0, fr), L"Entr\u00E9e 0");
  EXPECT_EQ(plotBoxName(5, en), L"Plot input 5");
  EXPECT_EQ(plotBoxName(5, fr), L"Tracer l'entr\u00E9e 5");
}

// Three inputs ticked, one of them without readings yet, and one with readings not ticked.
struct PlotFixture {
  History history;
  bool chosen[inputCount] = {};
  std::wstring labels[inputCount];
  double gains[inputCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  PlotFixture() {
    for (const double value : {1.5, 3.25, -0.5, 2.0}) addSample(history, 0, 1, value);
    addSample(history, 2, 1, 7.0);
    addSample(history, 4, 1, 99.0);
    chosen[0] = chosen[1] = chosen[2] = true;
    labels[0] = L"C0:Voltage";
    gains[0] = 0.001;  // three decimals, as the table shows them
  }
  PlotFacts facts() const { return PlotFacts{&history, chosen, labels, gains}; }
};

TEST(AccessibleTexts, PlotSaysEachTickedStripLatestValueAndRange) {
  const PlotFixture plot;
  EXPECT_EQ(plotTextAlternative(plot.facts(), en),
            L"Input 0, C0:Voltage: latest value 2.000, from -0.500 to 3.250. "
            L"Input 2: latest value 7, from 7 to 7.");
  EXPECT_EQ(plotTextAlternative(plot.facts(), fr),
            L"Entr\u00E9e 0, C0:Voltage : derni\u00E8re valeur 2,000, de -0,500 \u00E0 3,250. "
            L"Entr\u00E9e 2 : derni\u00E8re valeur 7, de 7 \u00E0 7.");
}

TEST(AccessibleTexts, PlotWithNothingTickedSaysSo) {
  PlotFixture plot;
  for (bool& chosen : plot.chosen) chosen = false;
  EXPECT_EQ(plotTextAlternative(plot.facts(), en), textOf(Text::plotNothingChosen, en));
  plot.chosen[1] = true;  // ticked, but no reading yet: nothing drawn either
  EXPECT_EQ(plotTextAlternative(plot.facts(), fr), textOf(Text::plotNothingChosen, fr));
}

TEST(AccessibleTexts, MnemonicIsTheMarkedLetterUpperCased) {
  const struct {
    const wchar_t* text;
    wchar_t mark;
  } cases[] = {
      {L"&Close", L'C'},       {L"Cop&y table", L'Y'},  {L"\u00C9&crire", L'C'},
      {L"Aper\u00E7&u", L'U'}, {L"&\u00E9tape", 0xC9},  {L"Salt && pepper", 0},
      {L"A && &b", L'B'},      {L"ends with &", 0},     {L"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(mnemonicOf(c.text), c.mark) << std::wstring(c.text);
}

TEST(AccessibleTexts, RepeatedMnemonicsAreFoundOnceEach) {
  EXPECT_TRUE(repeatedMnemonics({L"&Write", L"&Undo", L"Text", L"Un&do"}).empty());
  EXPECT_EQ(repeatedMnemonics({L"&Write", L"&Undo", L"&write again", L"&Use", L"&Wait"}),
            (std::vector<wchar_t>{L'W', L'U'}));
}

}  // namespace
}  // namespace modacq_view
