/*
 * Shows a top-level window and runs its own message loop until that window is destroyed, then
 * returns the answer kept in a Consent on askConsent's stack, which the window procedure reaches
 * through GWLP_USERDATA. askConsent sizes the window from the work area and dpi, measures the
 * texts, asks consentPlaces for the controls' boxes and creates the heading, the read-only lines
 * and the two buttons. Each message passes dialogKey, then IsDialogMessageW, before normal
 * dispatch. The buttons and the window's cross end in answer(), whose DestroyWindow posts the quit
 * that ends the loop.
 */
#include "tools/window/consent_window_win32.h"

#include <windows.h>

#include <algorithm>

#include "tools/window/child_control_win32.h"
#include "tools/window/keyboard_win32.h"
#include "tools/view/consent_layout.h"
#include "tools/window/text_metrics_win32.h"
#include "tools/window/window_class_win32.h"
#include "tools/window/window_frame_win32.h"

namespace modacq_view {

namespace {

// The consent window's state, kept with the window (GWLP_USERDATA).
struct Consent {
  WindowFrame frame;
  // Stays Cancelled unless a click on Confirm sets it, so a window destroyed any other way reads
  // as a refusal.
  ConsentAnswer answer = ConsentAnswer::Cancelled;
  // Set by the first answer, so a later WM_CLOSE or IDCANCEL cannot overwrite a confirmation.
  bool done = false;
};

// The first answer counts: the window's destruction after it adds none.
void answer(HWND window, ConsentAnswer given) {
  // Null for messages that arrive before askConsent stores the Consent pointer; the window is
  // destroyed all the same.
  auto* consent = reinterpret_cast<Consent*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (consent != nullptr && !consent->done) {
    consent->answer = given;
    consent->done = true;
  }
  DestroyWindow(window);
}

LRESULT CALLBACK consentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Only the BN_CLICKED notification confirms; other IDOK notifications fall through to
      // DefWindowProcW.
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
        answer(window, ConsentAnswer::Confirmed);
        return 0;
      }
      // IDCANCEL with any notification: the Cancel button, or Escape as the dialog manager or
      // dialogKey sends it.
      if (LOWORD(wParam) == IDCANCEL) {
        answer(window, ConsentAnswer::Cancelled);
        return 0;
      }
      break;
    case WM_NEXTDLGCTL:
      nextControl(window, wParam, lParam);
      return 0;
    case DM_GETDEFID:
      // Confirm is the window's default, which showDefaultButton draws as such whenever the focus
      // is not on a push button.
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CLOSE:
      answer(window, ConsentAnswer::Cancelled);
      return 0;
    case WM_DESTROY:
      // GetMessageW then returns 0 and askConsent's loop ends.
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
  // The window class cannot be registered, so the caller learns no window was shown.
  if (!registerWindowClass(instance, consentProcedure, consentClassName,
                           reinterpret_cast<LPCWSTR>(IDI_SHIELD))) {
    return ConsentAnswer::NotShown;
  }
  Consent consent;
  WindowFrame& f = consent.frame;
  f.dpi = screenDpi();
  // A fallback area for when SPI_GETWORKAREA cannot fill it.
  RECT work{0, 0, 1024, 600};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const ConsentSize workArea{work.right - work.left, work.bottom - work.top};
  const ConsentSize asked = consentClientSize(f.dpi, workArea);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT outer{0, 0, asked.width, asked.height};
  AdjustWindowRectEx(&outer, style, FALSE, WS_EX_CONTROLPARENT);
  // The outer frame is clipped to the work area so the centring below never goes negative: a 1920
  // by 1040 area and an 800 pixel width put the left edge at 560.
  const int width = std::min<int>(outer.right - outer.left, workArea.width);
  const int height = std::min<int>(outer.bottom - outer.top, workArea.height);
  f.window = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_TOPMOST, consentClassName,
                             texts.title.c_str(), style, work.left + (workArea.width - width) / 2,
                             work.top + (workArea.height - height) / 2, width, height, nullptr,
                             nullptr, instance, nullptr);
  if (f.window == nullptr) return ConsentAnswer::NotShown;
  // The pointer stays valid because the window is destroyed, and the loop left, before askConsent
  // returns.
  SetWindowLongPtrW(f.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&consent));
  HWND window = f.window;
  f.font = messageFont();
  RECT client{};
  GetClientRect(window, &client);
  ConsentMetrics metrics;
  metrics.dpi = f.dpi;
  // The client rectangle starts at 0,0, so right and bottom are its width and height.
  metrics.client = {client.right, client.bottom};
  // The heading is wrapped at the width the layout gives it, so its height depends on the client
  // width just read.
  metrics.headingHeight = wrappedHeightIn(window, f.font, texts.heading,
                                          consentHeadingWidth(f.dpi, client.right));
  metrics.confirmText = textWidthIn(window, f.font, texts.confirm);
  metrics.cancelText = textWidthIn(window, f.font, texts.cancel);
  const ConsentPlaces places = consentPlaces(metrics);
  // Each control is created, then moved to its box without repainting, all before the window is
  // shown.
  auto make = [&](const wchar_t* className, const std::wstring& text, DWORD controlStyle, int id,
                  const Box& box, DWORD extendedStyle = 0) {
    HWND made = makeChildControl(window, f.font, className, text, controlStyle, id, extendedStyle);
    MoveWindow(made, box.left, box.top, box.width, box.height, FALSE);
    return made;
  };
  make(L"STATIC", texts.heading, SS_NOPREFIX | SS_LEFT, idConsentHeading, places.heading);
  HWND lines = make(L"EDIT", texts.lines,
                    ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL |
                        WS_TABSTOP | WS_GROUP,
                    idConsentLines, places.lines, WS_EX_CLIENTEDGE);
  make(L"BUTTON", texts.confirm, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, places.confirm);
  make(L"BUTTON", texts.cancel, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, places.cancel);

  // Shown only after every control is in place.
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  // The lines first: a screen reader reads what will be written before the buttons.
  SetFocus(lines);
  showKeyboardCues(window);
  MSG message;
  HWND focusSeen = nullptr;
  // GetMessageW returns -1 on error, which also ends the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Before the keys, so the default button follows a focus moved by a click or by the code.
    followFocus(window, focusSeen);
    // dialogKey goes first: the keys it takes never reach IsDialogMessageW.
    if (dialogKey(window, message)) continue;
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // The window and its controls are already destroyed here, so the font is no longer selected into
  // any of them.
  DeleteObject(f.font);
  return consent.answer;
}

}  // namespace modacq_view
