// The assistant's controls measured and moved where assistant_layout.h places them.
#include <windows.h>

#include <algorithm>

#include "tools/view/assistant_layout.h"
#include "tools/window/assistant_panel_win32.h"
#include "tools/window/child_control_win32.h"
#include "tools/window/text_metrics_win32.h"
#include "tools/view/view_ids.h"

namespace modacq_view {

namespace {

// The width of the control's current text in the frame's font, after withoutMnemonic, so the
// layout follows the text the controls hold in the chosen language.
int textWidthOf(const AssistantContext& c, int id) {
  const std::wstring label = withoutMnemonic(textOfControl(GetDlgItem(c.frame.window, id)));
  return textWidthIn(c.frame.window, c.frame.font, label);
}

// The rows the steadiness's sentence takes across the panel's `width`, two at least.
int steadinessRowsIn(const AssistantContext& c, int width) {
  // Ten scaled units of padding come off each side before the sentence is wrapped.
  const int inside = width - 2 * scaled(c.frame, 10);
  const int height = wrappedHeightIn(c.frame.window, c.frame.font,
                                     textOfControl(GetDlgItem(c.frame.window, idAssistantSteadiness)),
                                     inside);
  const int line = std::max(c.frame.line, 1);
  // Rounds up to whole lines with a few scaled pixels of slack; with a height of 30, a slack of 3
  // and a line of 16, (30 + 3 + 15) / 16 = 3 rows. The max with 1 keeps a zero line height from
  // dividing by zero.
  return std::max(2, (height + scaled(c.frame, 3) + line - 1) / line);
}

// The default of 2 rows is the least steadinessRowsIn ever returns.
AssistantMetrics metricsOf(const AssistantContext& c, int steadinessRows = 2) {
  AssistantMetrics m;
  m.dpi = c.frame.dpi;
  m.line = c.frame.line;
  m.texts.take1 = textWidthOf(c, idAssistantTake1);
  m.texts.take2 = textWidthOf(c, idAssistantTake2);
  m.texts.setAside = textWidthOf(c, idAssistantSetAside);
  m.texts.preview = textWidthOf(c, idAssistantPreview);
  m.texts.write = textWidthOf(c, idAssistantWrite);
  m.texts.undo = textWidthOf(c, idAssistantUndo);
  m.texts.elevate = textWidthOf(c, idAssistantElevate);
  m.texts.inputCaption = textWidthOf(c, idAssistantInputCaption);
  m.texts.folderCaption = textWidthOf(c, idAssistantFolderCaption);
  // Both reference captions share one column, so the wider of the two sets it.
  m.texts.valueCaption =
      std::max(textWidthOf(c, idAssistantValue1Caption), textWidthOf(c, idAssistantValue2Caption));
  m.texts.labelCaption = textWidthOf(c, idAssistantLabelCaption);
  m.texts.reset = textWidthOf(c, idAssistantReset);
  m.steadinessRows = steadinessRows;
  return m;
}

}  // namespace

int assistantMinimumHeight(const AssistantContext& c, int steadinessRows) {
  return assistantHeightNeeded(metricsOf(c, steadinessRows));
}

int assistantSteadinessRows(const AssistantContext& c, int width) {
  return steadinessRowsIn(c, width);
}

int assistantMinimumWidth(const AssistantContext& c) { return assistantWidthNeeded(metricsOf(c)); }

void layoutAssistant(const AssistantContext& c, const RECT& area, int steadinessRows) {
  // RECT edges become an origin and a size: a left of 10 and a right of 210 give a width of 200.
  const Box box{area.left, area.top, area.right - area.left, area.bottom - area.top};
  for (const Placement& p : assistantPlacements(metricsOf(c, steadinessRows), box)) {
    // Each control is moved with a repaint so that it redraws at its new place.
    MoveWindow(GetDlgItem(c.frame.window, p.id), p.box.left, p.box.top, p.box.width, p.box.height,
               TRUE);
  }
}

}  // namespace modacq_view
