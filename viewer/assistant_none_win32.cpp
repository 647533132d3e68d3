#include "viewer/assistant_panel_win32.h"
#include "viewer/view_ids.h"

namespace modacq_view {

void createAssistant(const AssistantContext& context) {
  HWND caption = CreateWindowExW(0, L"BUTTON", textOf(Text::AssistantCaption, context.language).data(),
                                 WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 10, 10, context.window,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(idAssistantCaption)),
                                 GetModuleHandleW(nullptr), nullptr);
  HWND report = CreateWindowExW(0, L"STATIC", textOf(Text::AssistantNotAvailable, context.language).data(),
                                WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0, 10, 10, context.window,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(idAssistantReport)),
                                GetModuleHandleW(nullptr), nullptr);
  SendMessageW(caption, WM_SETFONT, reinterpret_cast<WPARAM>(context.font), FALSE);
  SendMessageW(report, WM_SETFONT, reinterpret_cast<WPARAM>(context.font), FALSE);
}

// Three rows: the group box caption, the report one row below it, and one row under that.
int assistantMinimumHeight(const AssistantContext& context) { return 3 * context.line; }

void layoutAssistant(const AssistantContext& context, const RECT& area) {
  // The report sits inside the box by 10 pixels at 96 dpi, scaled to the window's dpi.
  const int pad = MulDiv(10, context.dpi, 96);
  MoveWindow(GetDlgItem(context.window, idAssistantCaption), area.left, area.top,
             area.right - area.left, area.bottom - area.top, TRUE);
  MoveWindow(GetDlgItem(context.window, idAssistantReport), area.left + pad, area.top + context.line,
             area.right - area.left - 2 * pad, context.line, TRUE);
}

void assistantLoaded(const AssistantContext&, const LoadReport&) {}
void assistantRound(const AssistantContext&, const RoundReport&) {}
// Claims no command, so the window handles every one itself.
bool assistantCommand(const AssistantContext&, int, int) { return false; }
int assistantDefaultButton() { return 0; }

}  // namespace modacq_view
