// modacq-view: a window that loads the driver from its own folder as a host does and shows its
// title, description, the nine inputs (labels, raw and calibrated values), a plot of the chosen
// inputs, the outputs read back, and what keeps the driver from working. Every driver call is
// made by the reading thread (reader_win32.cpp); the window only shows what it posts.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <float.h>

#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/calibration/calibrated_value.h"
#include "client/driver_client.h"
#include "client/local_time_win32.h"
#include "assistant/calibration_session.h"
#include "assistant/elevated_request.h"
#include "viewer/assistant_panel_win32.h"
#include "viewer/benchmark_win32.h"
#include "viewer/child_control_win32.h"
#include "viewer/elevated_program_win32.h"
#include "viewer/calibration_in_force.h"
#include "viewer/lost_interface.h"
#include "viewer/plot_win32.h"
#include "viewer/reader_win32.h"
#include "viewer/text_metrics_win32.h"
#include "viewer/reading_history.h"
#include "viewer/take_away_win32.h"
#include "viewer/view_format.h"
#include "viewer/view_ids.h"
#include "viewer/view_options.h"

namespace modacq_view {

namespace {

// The one window's state.
struct ViewState {
  HWND window = nullptr;
  HFONT font = nullptr;
  int dpi = 96;
  int line = 20;
  Language language = Language::English;
  ReaderControl reader;
  History history;
  bool chosen[inputCount] = {};
  bool present[inputCount] = {};
  PlotData plot;
  int generation = 0;
  double lastSeconds = 0;
  AssistantContext assistant;
  CalibrationInForce calibration;
  ViewOptions options;
  // What one raw count of each input is worth: the decimals its calibrated value is shown with.
  double gainOf[inputCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The table as shown and the rounds kept beside the history, for the readings taken away.
  TableRow rows[inputCount];
  std::deque<RoundStamp> stamps;
  bool plotted[inputCount] = {};
  TakeAwayContext takeAway;
  WindowBenchmark benchmark;
  // What the reading thread last posted, for the timer that says when the interface stops
  // answering; the values are shown old (greyed) meanwhile.
  ReaderHeard heard;
  int lastRound = 0;
  std::wstring loadProblem;  // the status line the load gave
  bool valuesOld = false;
};

ViewState state;

constexpr UINT_PTR silenceTimer = 1;


int scaled(int pixels) { return MulDiv(pixels, state.dpi, 96); }

HWND control(int id) { return GetDlgItem(state.window, id); }

HWND makeControl(const wchar_t* className, std::wstring_view text, DWORD style, int id,
                 DWORD extendedStyle = 0) {
  return makeChildControl(state.window, state.font, className, text, style, id, extendedStyle);
}

// A static of one line; style SS_RIGHT for numbers (the alignments are values, not flags).
HWND makeStatic(std::wstring_view text, int id, DWORD alignment = SS_LEFTNOWORDWRAP) {
  return makeControl(L"STATIC", text, SS_NOPREFIX | alignment, id);
}

std::wstring_view text(Text id) { return textOf(id, state.language); }

void setText(int id, const std::wstring& value) {
  // Unchanged texts are not set again, so that a refresh does not flicker.
  if (value != textOfControl(control(id))) SetWindowTextW(control(id), value.c_str());
}

std::wstring fromDriver(std::string_view bytes) { return modacq_client::utf16FromWindows1252(bytes); }

// The window's clock for the reading thread's silence: seconds that only go forward.
double clockSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void place(int id, int x, int y, int width, int height) {
  MoveWindow(control(id), x, y, width, height, TRUE);
}

// --- The controls ---------------------------------------------------------------------------

// Column widths from the texts the columns hold, at least their headers: they only grow while
// a driver stays loaded, so that a number that changes does not move the table.
int columnWidth[columnCount] = {};

int textWidth(const std::wstring& value) { return textWidthIn(state.window, state.font, value); }

std::wstring controlText(int id) { return textOfControl(control(id)); }

// The width a column needs for its header and cells; true when one grew.
bool fitColumns() {
  bool grew = false;
  for (int column = 0; column < columnCount; ++column) {
    int needed = textWidth(controlText(idHeaderBase + column));
    for (int input = 0; input < inputCount; ++input) {
      needed = std::max(needed, textWidth(controlText(inputCellId(input, column))));
    }
    if (column == columnPlot) needed = std::max(needed, GetSystemMetrics(SM_CXMENUCHECK) + state.line + scaled(4));
    needed += scaled(14);
    if (needed > columnWidth[column]) {
      columnWidth[column] = needed;
      grew = true;
    }
  }
  return grew;
}

int tableWidth() {
  int width = 0;
  for (const int w : columnWidth) width += w;
  return width;
}

// --- The readings taken away and shown readable ------------------------------------------------

void createTakeAway() {
  state.takeAway = TakeAwayContext{state.window, state.font, state.dpi, state.language, state.rows,
                                   &state.history, &state.stamps, state.plotted,
                                   state.options.saveReadingsFile};
  createTakeAwayControls(state.takeAway);
}

// The calibrated cell: the decimals one raw count is worth, the exact value in its tooltip.
void showCalibrated(int input) {
  const TableRow& row = state.rows[input];
  if (!row.read) return;
  setText(inputCellId(input, columnCalibrated), readingText(row.calibrated, row.gain, state.language));
  setExactTip(state.takeAway, input, exactText(row.calibrated, state.language));
}

// What one raw count of each input is worth, from the calibration file the driver read.
void setDisplayGains(const double (&gains)[inputCount]) {
  for (int input = 0; input < inputCount; ++input) {
    state.gainOf[input] = gains[input];
    state.rows[input].gain = gains[input];
    state.rows[input].offset = state.calibration.inputs[input].offset;
    showCalibrated(input);
  }
}

// The round as the table shows it and as the CSV file writes it.
void keepForTakeAway(const RoundReport& round) {
  for (int input = 0; input < inputCount; ++input) {
    TableRow& row = state.rows[input];
    row.liveLabel = round.liveLabel[input];
    row.storedLabel = round.storedLabel[input];
    if (!round.read[input]) continue;
    row.read = true;
    row.raw = round.raw[input];
    row.calibrated = round.calibrated[input];
  }
  for (int input = 0; input < inputCount; ++input) {
    state.plotted[input] = state.chosen[input] && state.present[input];
  }
  addRoundStamp(state.stamps,
                {round.seconds, round.round, modacq_client::localTimeNow(), round.readingMs},
                state.history.windowSeconds);
}

void forgetTakeAway() {
  state.stamps.clear();
  for (int input = 0; input < inputCount; ++input) {
    state.rows[input] = TableRow{};
    state.rows[input].gain = state.gainOf[input];
    state.rows[input].offset = state.calibration.inputs[input].offset;
  }
}

void createControls() {
  makeStatic(text(Text::titleCaption), idTitleCaption);
  makeStatic(L"", idTitle);
  makeStatic(text(Text::descriptionCaption), idDescriptionCaption);
  makeStatic(L"", idDescription);
  makeStatic(text(Text::statusLoading), idStatus);
  makeStatic(L"", idRoundInfo);
  makeControl(L"STATIC", L"", SS_NOPREFIX | SS_LEFT, idCalibrationFile);
  const Text headers[columnCount] = {Text::columnInput,      Text::columnLiveLabel,
                                     Text::columnStoredLabel, Text::columnRaw,
                                     Text::columnCalibrated, Text::columnExpected,
                                     Text::columnPlot};
  const auto isNumber = [](int column) {
    return column == columnRaw || column == columnCalibrated || column == columnExpected;
  };
  for (int column = 0; column < columnCount; ++column) {
    makeStatic(text(headers[column]), idHeaderBase + column,
               isNumber(column) ? SS_RIGHT : SS_LEFTNOWORDWRAP);
  }
  for (int input = 0; input < inputCount; ++input) {
    makeStatic(std::to_wstring(input), inputCellId(input, columnIndex));
    makeStatic(L"", inputCellId(input, columnLiveLabel));
    makeStatic(L"", inputCellId(input, columnStoredLabel));
    makeStatic(L"", inputCellId(input, columnRaw), SS_RIGHT);
    makeStatic(L"", inputCellId(input, columnCalibrated), SS_RIGHT);
    makeStatic(L"", inputCellId(input, columnExpected), SS_RIGHT);
    makeControl(L"BUTTON", L"", BS_AUTOCHECKBOX | WS_TABSTOP | WS_DISABLED,
                inputCellId(input, columnPlot));
  }
  makeStatic(text(Text::outputsCaption), idOutputsCaption);
  for (const int id : {idAnalogOutput, idDigitalInput0, idDigitalInput1, idDigitalOutput}) {
    makeStatic(L"", id);
  }
  makeStatic(fillIn(text(Text::plotCaption), {std::to_wstring(static_cast<int>(
                                                  state.history.windowSeconds / 60))}),
             idPlotCaption, SS_LEFT);
  state.plot = PlotData{&state.history, state.chosen, 0, state.font, state.dpi, state.language};
  createPlot(state.window, idPlot, &state.plot);
  createSwatches(state.window, &state.plot);
  state.assistant.frame = WindowFrame{state.window, state.font, state.dpi, state.line, state.language};
  state.assistant.reader = &state.reader;
  createAssistant(state.assistant);
  makeControl(L"BUTTON", text(Text::closeButton), BS_PUSHBUTTON | WS_TABSTOP, idClose);
  createTakeAway();
}

// The height a wrapped text of the window's font takes in `width`.
int wrappedHeight(const std::wstring& value, int width) {
  return wrappedHeightIn(state.window, state.font, value, width);
}

// The narrowest the window's content may be: the table beside its margins, or the assistant.
int minimumContentWidth() {
  return std::max(tableWidth() + scaled(8) * 2, assistantMinimumWidth(state.assistant) + scaled(8) * 2);
}

int scrollTop = 0;       // how far the content is scrolled up
int contentHeight = 0;   // the whole content's height, as last laid out

// Everything placed from the top for the client's width: title, status, the calibration file's
// line, the table with the plot beside it (or below it when there is no room), the outputs, the
// assistant and the Close button. When the content is taller than the client, the window
// scrolls; nothing is ever placed over something else.
void layout() {
  RECT client;
  GetClientRect(state.window, &client);
  fitColumns();
  const int margin = scaled(8), line = state.line;
  const int width = std::max<int>(client.right, minimumContentWidth());
  const int caption = std::max(textWidth(controlText(idTitleCaption)),
                               textWidth(controlText(idDescriptionCaption))) + scaled(8);
  int y = margin - scrollTop;
  const int inner = width - 2 * margin;
  place(idTitleCaption, margin, y, caption, line);
  place(idTitle, margin + caption, y, inner - caption, line);
  y += line;
  place(idDescriptionCaption, margin, y, caption, line);
  place(idDescription, margin + caption, y, inner - caption, line);
  y += line;
  place(idStatus, margin, y, inner, line);
  y += line;
  place(idRoundInfo, margin, y, inner, line);
  y += line;
  const int fileHeight = std::max(line, wrappedHeight(controlText(idCalibrationFile), inner));
  place(idCalibrationFile, margin, y, inner, fileHeight);
  y += fileHeight + margin;
  const int tableTop = y;
  for (int row = -1; row < inputCount; ++row) {
    int x = margin;
    for (int column = 0; column < columnCount; ++column) {
      const int id = row < 0 ? idHeaderBase + column : inputCellId(row, column);
      place(id, x, y, columnWidth[column] - scaled(6), line - scaled(2));
      if (row >= 0 && column == columnPlot) {
        placeSwatch(state.window, row,
                    RECT{x, y, x + columnWidth[column] - scaled(6), y + line - scaled(2)});
      }
      x += columnWidth[column];
    }
    y += line;
  }
  y += margin;
  place(idOutputsCaption, margin, y, tableWidth(), line);
  y += line;
  for (const int id : {idAnalogOutput, idDigitalInput0, idDigitalInput1, idDigitalOutput}) {
    place(id, margin + scaled(12), y, tableWidth() - scaled(12), line);
    y += line;
  }
  // The plot beside the table when it has room there, else below it.
  const int plotLeft = margin * 2 + tableWidth();
  const int besideWidth = width - margin - plotLeft;
  if (besideWidth >= scaled(280)) {
    const int captionHeight = std::max(line, wrappedHeight(controlText(idPlotCaption), besideWidth));
    place(idPlotCaption, plotLeft, tableTop, besideWidth, captionHeight);
    place(idPlot, plotLeft, tableTop + captionHeight, besideWidth,
          std::max(scaled(160), y - tableTop - captionHeight));
    y = std::max(y, tableTop + captionHeight + scaled(160));
  } else {
    y += margin;
    const int captionHeight = std::max(line, wrappedHeight(controlText(idPlotCaption), inner));
    place(idPlotCaption, margin, y, inner, captionHeight);
    y += captionHeight;
    place(idPlot, margin, y, inner, scaled(220));
    y += scaled(220);
  }
  y += margin;
  const int button = line + scaled(6);
  RECT area{margin, y, width - margin, 0};
  // The assistant takes what is left of the client's height, at least what it needs.
  const int left = client.bottom - (y + scrollTop) - 2 * margin - button;
  area.bottom = y + std::max(assistantMinimumHeight(state.assistant), left);
  layoutAssistant(state.assistant, area);
  y = area.bottom + margin;
  place(idClose, width - margin - scaled(100), y, scaled(100), button);
  placeTakeAwayButtons(state.takeAway, margin, y, button);
  y += button + margin;
  contentHeight = y + scrollTop;
  SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                    std::max(0, contentHeight - 1), static_cast<UINT>(std::max<LONG>(client.bottom, 0)),
                    scrollTop, 0};
  SetScrollInfo(state.window, SB_VERT, &scroll, TRUE);
  InvalidateRect(state.window, nullptr, TRUE);
}

// Scrolls the content to `top` (kept within what the content has).
void scrollTo(int top) {
  RECT client;
  GetClientRect(state.window, &client);
  const int most = std::max(0, contentHeight - static_cast<int>(client.bottom));
  top = std::clamp(top, 0, most);
  if (top == scrollTop) return;
  scrollTop = top;
  layout();
}

void onVerticalScroll(WPARAM wParam) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(state.window, SB_VERT, &info);
  int top = scrollTop;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: top -= state.line; break;
    case SB_LINEDOWN: top += state.line; break;
    case SB_PAGEUP: top -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: top += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = contentHeight; break;
    default: break;
  }
  scrollTo(top);
}

// --- What the reading thread posts ------------------------------------------------------------

bool isValueCell(int id) {
  if (id < idInputBase || id >= idInputBase + inputCount * inputStride) return false;
  const int column = (id - idInputBase) % inputStride;
  return column == columnRaw || column == columnCalibrated || column == columnExpected;
}

// The values drawn greyed while they are old; repainted when that changes.
void showValuesOld(bool old) {
  if (state.valuesOld == old) return;
  state.valuesOld = old;
  for (int input = 0; input < inputCount; ++input) {
    for (const int column : {columnRaw, columnCalibrated, columnExpected}) {
      InvalidateRect(control(inputCellId(input, column)), nullptr, TRUE);
    }
  }
}

// The timer's look at the reading thread: when no round has come back for a few seconds, the
// status line says since when the interface has not answered and for how long (again at each
// look, for as long as the thread stays away), and the values are shown old.
void lookForSilence() {
  const Silence silence = silenceAt(state.heard, clockSeconds());
  if (!silence.lost) return;
  setText(idStatus, silenceText(state.heard, silence, state.language));
  if (state.lastRound > 0) {
    setText(idRoundInfo, fillIn(text(Text::statusLastRound), {std::to_wstring(state.lastRound)}));
  }
  showValuesOld(true);
}

std::wstring rawText(const RoundReport& round, int input) {
  return round.read[input] ? std::to_wstring(round.raw[input]) : std::wstring(L"--");
}

void showOutputs(const Outputs& o) {
  setText(idAnalogOutput, fillIn(text(Text::analogOutput), {L"0"}) + L"  " +
                              fillIn(text(Text::outputLabelAndValue),
                                     {fromDriver(o.analogOutputLabel), numberText(o.analogOutput)}));
  for (int line = 0; line < 2; ++line) {
    setText(idDigitalInput0 + line,
            fillIn(text(Text::digitalInput), {std::to_wstring(line)}) + L"  " +
                fillIn(text(Text::outputLabelAndValue), {fromDriver(o.digitalInputLabel[line]),
                                                         std::to_wstring(o.digitalInput[line])}));
  }
  setText(idDigitalOutput, fillIn(text(Text::digitalOutput), {L"0"}) + L"  " +
                               fillIn(text(Text::outputLabelAndValue),
                                      {fromDriver(o.digitalOutputLabel),
                                       std::to_wstring(o.digitalOutput)}));
}

void onLoaded(const LoadReport& report) {
  state.generation = report.generation;
  clearHistory(state.history);
  forgetTakeAway();
  state.lastSeconds = 0;
  setText(idTitle, fromDriver(report.title));
  setText(idDescription, fromDriver(report.description));
  const std::wstring problem = loadProblemText(report, state.language);
  state.loadProblem = problem.empty() ? std::wstring(text(Text::statusLoading)) : problem;
  setText(idStatus, state.loadProblem);
  setText(idRoundInfo, L"");
  heardFromReader(state.heard, report.loaded, clockSeconds(), modacq_client::localTimeNow());
  state.lastRound = 0;
  showValuesOld(false);
  for (int input = 0; input < inputCount; ++input) {
    state.present[input] = report.loaded && report.present[input];
    setText(inputCellId(input, columnLiveLabel), fromDriver(report.liveLabel[input]));
    setText(inputCellId(input, columnStoredLabel), fromDriver(report.storedLabel[input]));
    state.plot.labels[input] = fromDriver(report.storedLabel[input]);
    setText(inputCellId(input, columnRaw), report.loaded ? L"--" : L"");
    setText(inputCellId(input, columnCalibrated), report.loaded ? L"--" : L"");
    setText(inputCellId(input, columnExpected), report.loaded ? L"--" : L"");
    HWND box = control(inputCellId(input, columnPlot));
    EnableWindow(box, state.present[input]);
    // Every input with a sensor is plotted at first; the teacher unticks what is not wanted.
    if (report.generation == 1 || !state.present[input]) {
      state.chosen[input] = state.present[input];
      SendMessageW(box, BM_SETCHECK, state.chosen[input] ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  if (report.loaded) showOutputs(report.outputs);
  state.calibration = calibrationInForce(report);
  double gains[inputCount];
  for (int input = 0; input < inputCount; ++input) gains[input] = state.calibration.inputs[input].gain;
  setDisplayGains(gains);
  setText(idCalibrationFile, report.loaded ? calibrationFileText(state.calibration, state.language)
                                           : std::wstring());
  assistantLoaded(state.assistant, report, state.calibration);
  for (int& width : columnWidth) width = 0;  // a new load measures its texts afresh
  showChoices(state.window);
  layout();
  InvalidateRect(control(idPlot), nullptr, FALSE);
}

void onRound(const RoundReport& round) {
  // Any round says the reading thread is back from the driver.
  heardFromReader(state.heard, true, clockSeconds(), modacq_client::localTimeNow());
  if (state.valuesOld) {
    showValuesOld(false);
    setText(idStatus, state.loadProblem);
  }
  if (round.generation != state.generation) return;  // a round of the driver loaded before
  state.lastRound = round.round;
  for (int input = 0; input < inputCount; ++input) {
    setText(inputCellId(input, columnLiveLabel), fromDriver(round.liveLabel[input]));
    setText(inputCellId(input, columnStoredLabel), fromDriver(round.storedLabel[input]));
    state.plot.labels[input] = fromDriver(round.storedLabel[input]);
    if (!round.read[input]) continue;
    setText(inputCellId(input, columnRaw), rawText(round, input));
    // The same raw reading through the gain and offset the file gives: beside the driver's
    // value, which comes from an acquisition of its own.
    const modacq_client::InputOutcome& inForce = state.calibration.inputs[input];
    setText(inputCellId(input, columnExpected),
            readingText(modacq::calibratedValue(round.raw[input], inForce.gain,
                                                          inForce.offset),
                        inForce.gain, state.language));
    addSample(state.history, input, round.seconds, round.calibrated[input]);
  }
  keepForTakeAway(round);
  for (int input = 0; input < inputCount; ++input) showCalibrated(input);
  showOutputs(round.outputs);
  state.lastSeconds = round.seconds;
  state.plot.nowSeconds = round.seconds;
  if (round.acquisitions > 0) {
    setText(idStatus, L"");
    setText(idRoundInfo,
            fillIn(text(Text::statusRound),
                   {std::to_wstring(round.round), std::to_wstring(round.acquisitions),
                    std::to_wstring(static_cast<long>(round.elapsedMs + 0.5))}));
  }
  assistantRound(state.assistant, round);
  if (fitColumns()) layout();
  InvalidateRect(control(idPlot), nullptr, FALSE);
  if (countBenchmarkRound(state.benchmark, round, state.options, state.history)) {
    PostMessageW(state.window, WM_CLOSE, 0, 0);
  }
}

// --- The window -------------------------------------------------------------------------------

// The window is gone at once; a file being written here is finished first (its steps are
// short and each leaves the old file or the new one whole). A reading thread that does not end
// within a second is inside a vendor call that may never return: the driver cannot be unloaded
// under it, so the process ends where it stands, running no DLL's unload code. Nothing is lost:
// every file the window wrote was flushed and renamed into place before its job ended.
void endProcessWhenClosed() {
  ShowWindow(state.window, SW_HIDE);
  waitForFileJob(30000);
  if (!stopReader(state.reader, 1000)) TerminateProcess(GetCurrentProcess(), 0);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (state.window != nullptr) layout();
      return 0;
    case WM_GETMINMAXINFO: {
      // As narrow as the content allows, but never wider than the screen; any height, the
      // content scrolls.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      RECT work{0, 0, 1024, 600};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      RECT frame{0, 0, minimumContentWidth() + GetSystemMetrics(SM_CXVSCROLL), scaled(240)};
      AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
      limits->ptMinTrackSize.x = std::min<LONG>(frame.right - frame.left, work.right - work.left);
      limits->ptMinTrackSize.y = std::min<LONG>(frame.bottom - frame.top, work.bottom - work.top);
      return 0;
    }
    case WM_VSCROLL:
      onVerticalScroll(wParam);
      return 0;
    case WM_MOUSEWHEEL:
      scrollTo(scrollTop - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * state.line / WHEEL_DELTA);
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id == idClose || id == IDCANCEL) {
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
      }
      if (id >= idInputBase && id < idInputBase + inputCount * inputStride &&
          (id - idInputBase) % inputStride == columnPlot) {
        const int input = (id - idInputBase) / inputStride;
        state.chosen[input] = SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
        showChoices(state.window);
        InvalidateRect(control(idPlot), nullptr, FALSE);
        return 0;
      }
      if (assistantCommand(state.assistant, id, code)) return 0;
      if (takeAwayCommand(state.takeAway, id)) return 0;
      break;
    }
    case DM_GETDEFID: {
      const int id = assistantDefaultButton();
      return id == 0 ? 0 : MAKELRESULT(id, DC_HASDEFID);
    }
    case messageLoaded: {
      auto* report = reinterpret_cast<LoadReport*>(lParam);
      onLoaded(*report);
      delete report;
      return 0;
    }
    case messageFileJobDone: {
      auto* done = reinterpret_cast<FileJobDone*>(lParam);
      assistantFileJobDone(state.assistant, *done);
      delete done;
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush = assistantControlColour(state.assistant, reinterpret_cast<HWND>(lParam),
                                            reinterpret_cast<HDC>(wParam));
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
      if (wParam == silenceTimer) lookForSilence();
      return 0;
    case messageRound: {
      auto* report = reinterpret_cast<RoundReport*>(lParam);
      onRound(*report);
      delete report;
      roundTaken(state.reader);
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      endProcessWhenClosed();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Sharp text at 150 %: the system is told the window scales itself, where Windows can be told
// (Vista and later; looked up, so that the program still starts on XP).
void declareDpiAware() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return;
  using SetAware = BOOL(WINAPI*)();
  auto setAware =
      reinterpret_cast<SetAware>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
  if (setAware != nullptr) setAware();
}

void freeLeftReports() {
  MSG message;
  while (PeekMessageW(&message, nullptr, messageLoaded, messageRound, PM_REMOVE)) {
    if (message.message == messageLoaded) delete reinterpret_cast<LoadReport*>(message.lParam);
    else delete reinterpret_cast<RoundReport*>(message.lParam);
  }
}

// The arguments after the program's name, as typed: from the UTF-16 command line, so that no
// file name becomes a look-alike of the ANSI code page.
std::vector<std::wstring> commandArguments() {
  std::vector<std::wstring> arguments;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.emplace_back(wide[i]);
  LocalFree(wide);
  return arguments;
}

}  // namespace

int run(HINSTANCE instance) {
  // Doubles rounded as doubles, as the driver rounds them (the runtime starts the x87 at 64
  // bits): the assistant compares the driver's calibrated values bit for bit.
  _controlfp(_PC_53, _MCW_PC);
  // Started as administrator by the assistant: the write, and nothing else.
  if (__argc >= 2 && std::string_view(__argv[1]) == modacq_assistant::elevatedOption) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
      arguments.push_back(modacq_client::utf8FromUtf16(wide[i]));
    }
    if (wide != nullptr) LocalFree(wide);
    return runAsAdministrator(arguments);
  }
  const ViewOptionsProblem wrong = parseViewOptions(commandArguments(), state.options);
  state.language = state.options.languageGiven ? state.options.language
                                               : modacq_client::systemLanguage();
  if (wrong.kind != ViewOptionsProblem::None) {
    const std::wstring problem = viewOptionsProblemText(wrong, state.language);
    MessageBoxW(nullptr, problem.c_str(), L"modacq-view", MB_ICONERROR | MB_OK);
    return 2;
  }
  declareDpiAware();
  INITCOMMONCONTROLSEX common{sizeof common, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&common);
  HDC screen = GetDC(nullptr);
  state.dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  if (state.dpi <= 0) state.dpi = 96;
  state.font = messageFont();
  {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, state.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    state.line = metrics.tmHeight + scaled(7);
  }

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = windowClassName;
  if (!RegisterClassW(&windowClass) || !registerPlotClass(instance)) return 1;

  HWND window = CreateWindowExW(WS_EX_CONTROLPARENT, windowClassName,
                                std::wstring(text(Text::windowTitle)).c_str(),
                                WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT, CW_USEDEFAULT,
                                scaled(640), scaled(480), nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  state.window = window;
  createControls();
  fitColumns();
  {
    // The size the content wants, the plot beside the table, within the screen's work area.
    RECT work{0, 0, 1024, 600};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
    RECT frame{0, 0, std::max(minimumContentWidth(), tableWidth() + scaled(8) * 3 + scaled(440)) +
                         GetSystemMetrics(SM_CXVSCROLL),
               0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    const int width = std::min<int>(frame.right - frame.left, workWidth);
    SetWindowPos(window, nullptr, 0, 0, width, workHeight, SWP_NOMOVE | SWP_NOZORDER);
    layout();
    RECT wanted{0, 0, 0, contentHeight};
    AdjustWindowRectEx(&wanted, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    const int height = std::min<int>(wanted.bottom - wanted.top, workHeight);
    SetWindowPos(window, nullptr, work.left + (workWidth - width) / 2,
                 work.top + (workHeight - height) / 2, width, height, SWP_NOZORDER);
  }
  layout();
  ShowWindow(window, SW_SHOWDEFAULT);
  UpdateWindow(window);
  SetFocus(control(idClose));
  if (!startReader(state.reader, window, modacq_client::programFolder())) return 1;
  SetTimer(window, silenceTimer, 1000, nullptr);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (takeAwayKey(state.takeAway, message)) continue;
    // Tab, the mnemonics, Enter and Escape as in a dialog.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  freeLeftReports();
  DeleteObject(state.font);
  return static_cast<int>(message.wParam);
}

}  // namespace modacq_view

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return modacq_view::run(instance); }
