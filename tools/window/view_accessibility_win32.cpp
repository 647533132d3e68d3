/*
 * Gives each main-window control the facts a screen reader asks for, through giveAccessibleFacts
 * and a lambda per control. The lambdas read the control's current text, or the state's history,
 * choice, labels and gains, when they run, so readings stay current; state is captured by
 * reference, which is why it must outlive the controls. Index cells become row headers, other
 * cells are named by their row and column heading, the plot column's boxes by their input, and the
 * outcome line is made a live region.
 */
#include "tools/window/view_accessibility_win32.h"

#include <oleacc.h>

#include "tools/view/accessible_texts.h"
#include "tools/view/assistant_layout.h"
#include "tools/window/accessibility_win32.h"
#include "tools/window/child_control_win32.h"

namespace modacq_view {

namespace {

// Indexed by column: the entry for a cell's column names it, so the order must match the column
// constants.
constexpr Text columnHeadings[columnCount] = {Text::columnInput,      Text::columnLiveLabel,
                                              Text::columnStoredLabel, Text::columnRaw,
                                              Text::columnCalibrated, Text::columnExpected,
                                              Text::columnPlot};

// A cell: named by its row and column, its text (the reading) as its value.
void makeCell(const ViewState& state, int input, int column) {
  HWND cell = control(state, inputCellId(input, column));
  const Language language = state.frame.language;
  // The first column's cell is the row's heading, with no value of its own.
  if (column == columnIndex) {
    giveAccessibleFacts(cell, [input, language] {
      return AccessibleFacts{tableRowName(input, language), ROLE_SYSTEM_ROWHEADER, {}};
    });
    return;
  }
  giveAccessibleFacts(cell, [cell, input, column, language] {
    return AccessibleFacts{tableCellName(input, columnHeadings[column], language), ROLE_SYSTEM_CELL,
                           textOfControl(cell)};
  });
}

}  // namespace

void makeViewAccessible(ViewState& state) {
  const Language language = state.frame.language;
  for (int column = 0; column < columnCount; ++column) {
    // Column headers get only their role.
    giveAccessibleFacts(control(state, idHeaderBase + column),
                        [] { return AccessibleFacts{{}, ROLE_SYSTEM_COLUMNHEADER, {}}; });
  }
  for (int input = 0; input < inputCount; ++input) {
    for (int column = 0; column < columnCount; ++column) {
      // The plot column holds check boxes, named below instead of as cells.
      if (column != columnPlot) makeCell(state, input, column);
    }
    giveAccessibleFacts(control(state, inputCellId(input, columnPlot)), [input, language] {
      return AccessibleFacts{plotBoxName(input, language), 0, {}};
    });
  }
  HWND caption = control(state, idPlotCaption);
  // The plot's gains are gathered from the kept rows each time, so the text alternative matches
  // the current calibration.
  giveAccessibleFacts(control(state, idPlot), [&state, caption] {
    double gains[inputCount];
    for (int input = 0; input < inputCount; ++input) gains[input] = state.kept.rows[input].gain;
    const PlotFacts facts{&state.history, state.chosen, state.plot.labels, gains};
    return AccessibleFacts{textOfControl(caption), ROLE_SYSTEM_CHART,
                           plotTextAlternative(facts, state.frame.language)};
  });
  // Named by its label and read as a list with its choice, as on Windows (Wine's standard
  // object names it by its choice and gives it no role of its own).
  HWND inputs = control(state, idAssistantInput);
  HWND inputsLabel = control(state, idAssistantInputCaption);
  giveAccessibleFacts(inputs, [inputs, inputsLabel] {
    return AccessibleFacts{withoutMnemonic(textOfControl(inputsLabel)), ROLE_SYSTEM_COMBOBOX, textOfControl(inputs)};
  });
  giveAccessibleFacts(control(state, idAssistantReport), [language] {
    return AccessibleFacts{std::wstring(textOf(Text::assistantDetailsName, language)), 0, {}};
  });
  // The assistant's outcome line is announced when its text changes.
  makeLiveRegion(control(state, idAssistantOutcome));
}

}  // namespace modacq_view
