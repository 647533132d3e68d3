/*
 * Shows a topmost window listing what will be written, with confirm and cancel buttons, and runs
 * its own message loop until the window is destroyed. askConsent registers the class, sizes the
 * window to the DPI and the work area, lays out the controls, and points the file-scope current at
 * a Consent on its stack. consentProcedure records the first answer through answer and destroys
 * the window, whose WM_DESTROY posts the quit that ends the loop. Closing the window counts as
 * cancelling, and NotShown means the class or window could not be made.
 */
#include "viewer/consent_window_win32.h"

#include <windows.h>

#include <algorithm>

#include "viewer/child_control_win32.h"
#include "viewer/text_metrics_win32.h"
#include "viewer/window_class_win32.h"

namespace modacq_view {

namespace {

struct Consent {
  ConsentAnswer answer = ConsentAnswer::Cancelled;
  bool done = false;
};

// Set only while askConsent's loop runs, so the procedure records into the Consent on that stack.
Consent* current = nullptr;

void answer(HWND window, ConsentAnswer given) {
  // Only the first answer is kept, and none when current is null; the window is destroyed either
  // way.
  if (current != nullptr && !current->done) {
    current->answer = given;
    current->done = true;
  }
  DestroyWindow(window);
}

LRESULT CALLBACK consentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        answer(window, ConsentAnswer::Confirmed);
        return 0;
      }
      // IDCANCEL is taken with any notification code, so Escape, which IsDialogMessage turns into
      // IDCANCEL, cancels.
      if (LOWORD(wParam) == IDCANCEL) {
        answer(window, ConsentAnswer::Cancelled);
        return 0;
      }
      break;
    case DM_GETDEFID:
      // Tells IsDialogMessage that Enter means the confirm button.
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
      answer(window, ConsentAnswer::Cancelled);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

ConsentAnswer askConsent(const ConsentTexts& texts) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!registerWindowClass(instance, consentProcedure, consentClassName,
                           reinterpret_cast<LPCWSTR>(IDI_SHIELD))) {
    return ConsentAnswer::NotShown;
  }
  const int dpi = screenDpi();
  // Scales 96-dpi pixels: at 144 dpi, 560 becomes 840.
  auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  // Kept as it is if the work area cannot be read.
  RECT work{0, 0, 1024, 600};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // At most the screen's work area: at 200 % on 1024 x 600 the lines scroll.
  RECT frame{0, 0, std::min<LONG>(scaled(560), work.right - work.left),
             std::min<LONG>(scaled(360), work.bottom - work.top)};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT outer = frame;
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
  // The frame with caption and borders is clamped again to the work area, then centred in it.
  const int width = std::min<int>(outer.right - outer.left, work.right - work.left);
  const int height = std::min<int>(outer.bottom - outer.top, work.bottom - work.top);
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_TOPMOST, consentClassName,
                                texts.title.c_str(), style,
                                work.left + (work.right - work.left - width) / 2,
                                work.top + (work.bottom - work.top - height) / 2, width, height,
                                nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return ConsentAnswer::NotShown;
  HFONT font = messageFont();
  RECT client{};
  GetClientRect(window, &client);
  const int pad = scaled(10), gap = scaled(8);
  const int inner = client.right - 2 * pad;
  const int buttonHeight = scaled(26);
  int buttonWidth = scaled(110);
  for (const std::wstring* label : {&texts.confirm, &texts.cancel}) {
    // Both buttons share one width: at least 110 scaled, or the wider label plus 24 scaled.
    buttonWidth = std::max(buttonWidth, textWidthIn(window, font, *label) + scaled(24));
  }
  const int headingHeight =
      std::min<int>(wrappedHeightIn(window, font, texts.heading, inner) + scaled(4), client.bottom / 2);
  HWND heading = makeChildControl(window, font, L"STATIC", texts.heading, SS_NOPREFIX | SS_LEFT,
                                  idConsentHeading);
  HWND lines = makeChildControl(window, font, L"EDIT", texts.lines,
                                ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL |
                                    WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                                idConsentLines, WS_EX_CLIENTEDGE);
  HWND confirm = makeChildControl(window, font, L"BUTTON", texts.confirm,
                                  BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK);
  HWND cancel = makeChildControl(window, font, L"BUTTON", texts.cancel, BS_PUSHBUTTON | WS_TABSTOP,
                                 IDCANCEL);
  const int buttonsTop = client.bottom - pad - buttonHeight;
  MoveWindow(heading, pad, pad, inner, headingHeight, FALSE);
  const int linesTop = pad + headingHeight + gap;
  // The lines fill the space between the heading and the buttons, never less than 24 scaled.
  MoveWindow(lines, pad, linesTop, inner, std::max(scaled(24), buttonsTop - gap - linesTop), FALSE);
  // Cancel sits at the right edge, and confirm sits one button width and a gap to its left.
  MoveWindow(cancel, client.right - pad - buttonWidth, buttonsTop, buttonWidth, buttonHeight, FALSE);
  MoveWindow(confirm, client.right - pad - 2 * buttonWidth - gap, buttonsTop, buttonWidth,
             buttonHeight, FALSE);

  Consent consent;
  // Set before the window is shown, so any answer message already finds it.
  current = &consent;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  // The lines first: a screen reader reads what will be written before the buttons.
  SetFocus(lines);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // IsDialogMessage gives Tab, Enter and Escape their meaning among the window's controls.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Cleared before consent leaves scope; the font is deleted only after the window and its
  // controls are gone.
  current = nullptr;
  DeleteObject(font);
  return consent.answer;
}

}  // namespace modacq_view
