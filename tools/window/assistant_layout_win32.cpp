// The assistant's controls measured and moved where assistant_layout.h places them.
#include <windows.h>

#include "tools/view/assistant_layout.h"
#include "tools/window/assistant_panel_win32.h"
#include "tools/window/child_control_win32.h"
#include "tools/window/text_metrics_win32.h"
#include "tools/view/view_ids.h"

namespace modacq_view {

namespace {

int textWidthOf(const AssistantContext& c, int id) {
  const std::wstring label = withoutMnemonic(textOfControl(GetDlgItem(c.frame.window, id)));
  return textWidthIn(c.frame.window, c.frame.font, label);
}

AssistantMetrics metricsOf(const AssistantContext& c) {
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
  return m;
}

}  // namespace

int assistantMinimumHeight(const AssistantContext& c) { return assistantHeightNeeded(metricsOf(c)); }

int assistantMinimumWidth(const AssistantContext& c) { return assistantWidthNeeded(metricsOf(c)); }

void layoutAssistant(const AssistantContext& c, const RECT& area) {
  const Box box{area.left, area.top, area.right - area.left, area.bottom - area.top};
  for (const Placement& p : assistantPlacements(metricsOf(c), box)) {
    MoveWindow(GetDlgItem(c.frame.window, p.id), p.box.left, p.box.top, p.box.width, p.box.height,
               TRUE);
  }
}

}  // namespace modacq_view
