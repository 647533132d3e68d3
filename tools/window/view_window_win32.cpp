#include "tools/window/view_window_win32.h"

#include <commctrl.h>
#include <objbase.h>

#include <string>
#include <string_view>

#include "tools/client/binding/driver_client.h"
#include "tools/window/child_control_win32.h"
#include "tools/window/dpi_win32.h"
#include "tools/window/file_worker_win32.h"
#include "tools/window/keyboard_win32.h"
#include "tools/window/view_accessibility_win32.h"
#include "tools/window/view_dpi_win32.h"
#include "tools/window/view_layout_win32.h"
#include "tools/window/view_state_win32.h"
#include "tools/window/view_table_win32.h"
#include "tools/window/window_class_win32.h"

namespace modacq_view {

namespace {

constexpr UINT_PTR silenceTimer = 1;

void makeControl(const ViewState& state, const wchar_t* className, std::wstring_view text, DWORD style, int id) {
  makeChildControl(state.frame.window, state.frame.font, className, text, style, id);
}

// A static of one line; style SS_RIGHT for numbers (the alignments are values, not flags).
void makeStatic(const ViewState& state, std::wstring_view text, int id,
                DWORD alignment = SS_LEFTNOWORDWRAP) {
  makeControl(state, L"STATIC", text, SS_NOPREFIX | alignment, id);
}

std::wstring_view text(const ViewState& state, Text id) { return textOf(id, state.frame.language); }

void createControls(ViewState& state) {
  makeStatic(state, text(state, Text::titleCaption), idTitleCaption);
  makeStatic(state, L"", idTitle);
  makeStatic(state, text(state, Text::descriptionCaption), idDescriptionCaption);
  makeStatic(state, L"", idDescription);
  makeStatic(state, text(state, Text::statusLoading), idStatus);
  makeStatic(state, L"", idRoundInfo);
  makeControl(state, L"STATIC", L"", SS_NOPREFIX | SS_LEFT, idCalibrationFile);
  const Text headers[columnCount] = {Text::columnInput,      Text::columnLiveLabel,
                                     Text::columnStoredLabel, Text::columnRaw,
                                     Text::columnCalibrated, Text::columnExpected,
                                     Text::columnPlot};
  const auto isNumber = [](int column) {
    return column == columnRaw || column == columnCalibrated || column == columnExpected;
  };
  for (int column = 0; column < columnCount; ++column) {
    makeStatic(state, text(state, headers[column]), idHeaderBase + column,
               isNumber(column) ? SS_RIGHT : SS_LEFTNOWORDWRAP);
  }
  for (int input = 0; input < inputCount; ++input) {
    makeStatic(state, std::to_wstring(input), inputCellId(input, columnIndex));
    makeStatic(state, L"", inputCellId(input, columnLiveLabel));
    makeStatic(state, L"", inputCellId(input, columnStoredLabel));
    makeStatic(state, L"", inputCellId(input, columnRaw), SS_RIGHT);
    makeStatic(state, L"", inputCellId(input, columnCalibrated), SS_RIGHT);
    makeStatic(state, L"", inputCellId(input, columnExpected), SS_RIGHT);
    makeControl(state, L"BUTTON", L"", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED,
                inputCellId(input, columnPlot));
  }
  makeStatic(state, text(state, Text::outputsCaption), idOutputsCaption);
  for (const int id : {idAnalogOutput, idDigitalInput0, idDigitalInput1, idDigitalOutput}) {
    makeStatic(state, L"", id);
  }
  makeStatic(state, fillIn(text(state, Text::plotCaption), {std::to_wstring(static_cast<int>(
                                                  state.history.windowSeconds / 60))}),
             idPlotCaption, SS_LEFT | WS_GROUP);  // the arrows of the table's boxes stay in it
  const WindowFrame& f = state.frame;
  state.plot = PlotData{&state.history, state.chosen, 0, f, {}, state.colours};
  createPlot(f.window, idPlot, &state.plot);
  createSwatches(f.window, &state.plot);
  state.assistant.frame = f;
  state.assistant.reader = &state.reader;
  createAssistant(state.assistant);
  followHighContrast(control(state, idAssistantCaption), state.colours.highContrast);
  state.readingsExport.frame = f;
  state.readingsExport.kept = &state.kept;
  state.readingsExport.history = &state.history;
  state.readingsExport.saveFile = state.options.saveReadingsFile;
  createExportControls(state.readingsExport);
  // After the buttons at its left: the tab order is the reading order.
  makeControl(state, L"BUTTON", text(state, Text::closeButton), BS_PUSHBUTTON | WS_TABSTOP, idClose);
  makeViewAccessible(state);
}

// The window is gone at once; the assistant's file job running here is waited for (its steps
// are short and each leaves the old file or the new one whole), and one asked of the program run
// as administrator goes on in that program's own window. A reading thread that does not end
// within a second is inside a vendor call that may never return: the driver cannot be unloaded
// under it, so the process ends where it stands, running no DLL's unload code. The readings
// file is not cut short: it is written on the window's thread, before any close is handled.
void endProcessWhenClosed(ViewState& state) {
  ShowWindow(state.frame.window, SW_HIDE);
  waitForFileJob(state.assistant.worker, 30000);
  if (!stopReader(state.reader, 1000)) TerminateProcess(GetCurrentProcess(), 0);
}

// A plot box was ticked or unticked.
bool plotBoxCommand(ViewState& state, int id) {
  if (id < idInputBase || id >= idInputBase + inputCount * inputStride ||
      (id - idInputBase) % inputStride != columnPlot) {
    return false;
  }
  const int input = (id - idInputBase) / inputStride;
  state.chosen[input] = SendMessageW(control(state, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  showChoices(state.frame.window);
  InvalidateRect(control(state, idPlot), nullptr, FALSE);
  return true;
}

// The theme changed: its colours read again, the child windows told (common controls keep their
// own copies of the system's colours) and everything painted again.
void themeChanged(ViewState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  state.colours = currentWindowColours(state.options.highContrast);
  state.plot.colours = state.colours;
  followHighContrast(control(state, idAssistantCaption), state.colours.highContrast);
  if (message == WM_SYSCOLORCHANGE) {
    for (HWND child = GetWindow(state.frame.window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      SendMessageW(child, message, wParam, lParam);
    }
  }
  RedrawWindow(state.frame.window, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// The window's state is runMainWindow's, handed over at creation and kept with the window.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  auto* kept = reinterpret_cast<ViewState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (kept == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  ViewState& state = *kept;
  switch (message) {
    case WM_SIZE:
      if (state.frame.window != nullptr) layout(state);
      return 0;
    case WM_GETMINMAXINFO:
      limitWindowSize(state, *reinterpret_cast<MINMAXINFO*>(lParam));
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The window's own bars; a control's scroll bar would name itself.
      if (lParam != 0) break;
      onScroll(state, message == WM_VSCROLL ? SB_VERT : SB_HORZ, wParam);
      return 0;
    case WM_MOUSEWHEEL:
      // Over the plot, its strips scroll first; with Shift, across, as other programs scroll.
      if (plotTakesWheel(control(state, idPlot), wParam, lParam)) return 0;
      onMouseWheel(state, (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0 ? SB_HORZ : SB_VERT,
                   GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_MOUSEHWHEEL:
      onMouseWheel(state, SB_HORZ, -GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    case WM_DPICHANGED:
      onDpiChanged(state, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == idClose || id == IDCANCEL) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
      }
      if (plotBoxCommand(state, id)) return 0;
      if (assistantCommand(state.assistant, id, code)) return 0;
      if (exportCommand(state.readingsExport, id)) return 0;
      break;
    }
    case WM_NEXTDLGCTL:
      nextControl(window, wParam, lParam);
      return 0;
    case DM_GETDEFID: {
      const int id = assistantDefaultButton();
      return id == 0 ? 0 : MAKELRESULT(id, DC_HASDEFID);
    }
    case messageLoaded: {
      auto* report = reinterpret_cast<LoadReport*>(lParam);
      onLoaded(state, *report);
      delete report;
      return 0;
    }
    case messageFileJobDone: {
      auto* done = reinterpret_cast<FileJobDone*>(lParam);
      assistantFileJobDone(state.assistant, *done);
      delete done;
      return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      // The text size changed in the system's settings: the window laid out in the new font.
      if (message == WM_SETTINGCHANGE && wParam == SPI_SETNONCLIENTMETRICS) {
        setViewDpi(state, state.frame.dpi);
        layout(state);
      }
      themeChanged(state, message, wParam, lParam);
      break;
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush = assistantControlColour(state.assistant, reinterpret_cast<HWND>(lParam),
                                            reinterpret_cast<HDC>(wParam),
                                            colourRef(state.colours.failureText));
      if (brush != nullptr) return reinterpret_cast<LRESULT>(brush);
      if (state.valuesOld && isValueCell(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)))) {
        auto* dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
      }
      break;
    }
    case WM_TIMER:
      if (wParam == silenceTimer) lookForSilence(state);
      return 0;
    case messageRound: {
      auto* report = reinterpret_cast<RoundReport*>(lParam);
      onRound(state, *report);
      delete report;
      roundTaken(state.reader);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      endProcessWhenClosed(state);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The system's dpi, the message font at the size the user chose and the height of a row of
// controls in it; the screen the window opens on may have another dpi (runMainWindow). The
// manifest tells Windows that the window scales itself, on each screen where Windows can.
void startFrame(ViewState& state, Language language) {
  state.frame.language = language;
  setFrameDpi(state.frame, screenDpi());
}

// A control given the focus from the keyboard (Tab, an arrow, a mnemonic) is scrolled into
// view; one clicked is not moved under the mouse.
void followKeyboardFocus(ViewState& state, const MSG& message, HWND focusBefore) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return;
  HWND focus = GetFocus();
  if (focus != focusBefore && focus != nullptr) showControl(state, focus);
}

void freeLeftReports() {
  MSG message;
  while (PeekMessageW(&message, nullptr, messageLoaded, messageRound, PM_REMOVE)) {
    if (message.message == messageLoaded) delete reinterpret_cast<LoadReport*>(message.lParam);
    else delete reinterpret_cast<RoundReport*>(message.lParam);
  }
}

}  // namespace

int runMainWindow(HINSTANCE instance, const ViewOptions& options, modacq_client::Language language) {
  ViewState state;
  state.options = options;
  // For the accessible objects the window hands out to screen readers, served on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);
  startFrame(state, language);
  state.colours = currentWindowColours(options.highContrast);
  if (!registerWindowClass(instance, windowProcedure, windowClassName,
                           reinterpret_cast<LPCWSTR>(IDI_APPLICATION)) ||
      !registerPlotClass(instance)) {
    return 1;
  }
  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, windowClassName,
                                std::wstring(text(state, Text::windowTitle)).c_str(),
                                WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, CW_USEDEFAULT,
                                CW_USEDEFAULT, scaled(state, 640), scaled(state, 480), nullptr,
                                nullptr, instance, &state);
  if (window == nullptr) return 1;
  state.frame.window = window;
  if (dpiOfWindow(window) != state.frame.dpi) setViewDpi(state, dpiOfWindow(window));
  createControls(state);
  sizeAtStart(state);
  ShowWindow(window, SW_SHOWDEFAULT);
  UpdateWindow(window);
  SetFocus(control(state, idClose));
  showKeyboardCues(window);
  if (!startReader(state.reader, window, modacq_client::programFolder())) return 1;
  SetTimer(window, silenceTimer, 1000, nullptr);

  MSG message;
  HWND focusSeen = nullptr;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    followFocus(window, focusSeen);
    const HWND focusBefore = GetFocus();
    if (exportKey(state.readingsExport, message)) continue;
    // Tab, the mnemonics, Enter and Escape as in a dialog.
    if (!dialogKey(window, message) && !IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    followKeyboardFocus(state, message, focusBefore);
  }
  freeLeftReports();
  DeleteObject(state.frame.font);
  if (SUCCEEDED(com)) CoUninitialize();
  return static_cast<int>(message.wParam);
}

}  // namespace modacq_view
