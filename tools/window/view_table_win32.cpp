/*
 * Turns the reports the reading thread posts into the main window's texts. onLoaded starts a new
 * generation: it resets the history, calibration, kept readings and silence record, fills the
 * title, status, labels and empty value cells, enables the plot boxes of present inputs, and lays
 * the window out again. onRound takes each later round of that same generation into the kept
 * readings and history, then refreshes the values, outputs and the round's line. lookForSilence
 * runs from the timer and greys the value cells while the thread is silent, and the next round
 * clears that. Control texts go through setText, which leaves an unchanged text alone.
 */
#include "tools/window/view_table_win32.h"

#include <string>

#include "tools/client/binding/driver_client.h"
#include "tools/client/system/local_time_win32.h"
#include "tools/window/child_control_win32.h"
#include "tools/view/output_lines.h"
#include "tools/view/plot_choice.h"
#include "tools/window/view_layout_win32.h"

namespace modacq_view {

namespace {

std::wstring_view text(const ViewState& state, Text id) { return textOf(id, state.frame.language); }

void setText(const ViewState& state, int id, const std::wstring& value) {
  // Unchanged texts are not set again, so that a refresh does not flicker.
  if (value != textOfControl(control(state, id))) SetWindowTextW(control(state, id), value.c_str());
}

// The window's clock for the reading thread's silence: seconds that only go forward.
double clockSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  // Ticks divided by ticks per second; the value alone means nothing, only its difference from an
  // earlier reading.
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The values drawn greyed while they are old; repainted when that changes.
void showValuesOld(ViewState& state, bool old) {
  // A call that changes nothing returns here, so the cells repaint only on a change. The repaint
  // makes WM_CTLCOLORSTATIC choose the grey or normal colours again.
  if (state.valuesOld == old) return;
  state.valuesOld = old;
  for (int input = 0; input < inputCount; ++input) {
    // The same three columns that isValueCell accepts.
    for (const int column : {columnRaw, columnCalibrated, columnExpected}) {
      InvalidateRect(control(state, inputCellId(input, column)), nullptr, TRUE);
    }
  }
}

// An input's value cells from its row, the calibrated one's exact value in its tooltip.
void showValues(ViewState& state, int input) {
  const TableRow& row = state.kept.rows[input];
  // An input its row has not read keeps the texts it showed before.
  if (!row.read) return;
  const Language language = state.frame.language;
  setText(state, inputCellId(input, columnRaw), rawCellText(row));
  setText(state, inputCellId(input, columnCalibrated), calibratedCellText(row, language));
  setText(state, inputCellId(input, columnExpected), expectedCellText(row, language));
  setExactTip(state.readingsExport, input, exactText(row.calibrated, language));
}

void showOutputs(const ViewState& state, const Outputs& outputs) {
  const OutputLines lines = outputLines(outputs, state.frame.language);
  setText(state, idAnalogOutput, lines.analogOutput);
  setText(state, idDigitalInput0, lines.digitalInput[0]);
  setText(state, idDigitalInput1, lines.digitalInput[1]);
  setText(state, idDigitalOutput, lines.digitalOutput);
}

// The labels of an input as the driver gives them now, in the table and over its plot strip.
void showLabels(ViewState& state, int input, const std::string& live, const std::string& stored) {
  // Driver labels come in Windows-1252 and are converted to UTF-16. The stored label also names
  // the input's plot strip.
  setText(state, inputCellId(input, columnLiveLabel), utf16FromWindows1252(live));
  setText(state, inputCellId(input, columnStoredLabel), utf16FromWindows1252(stored));
  state.plot.labels[input] = utf16FromWindows1252(stored);
}

}  // namespace

bool isValueCell(int id) {
  // Ids outside the inputs' block are not cells. Inside it, each input takes inputStride ids and
  // the remainder is the column, e.g. idInputBase + 2 * inputStride + columnRaw gives columnRaw.
  if (id < idInputBase || id >= idInputBase + inputCount * inputStride) return false;
  const int column = (id - idInputBase) % inputStride;
  return column == columnRaw || column == columnCalibrated || column == columnExpected;
}

void lookForSilence(ViewState& state) {
  const Silence silence = silenceAt(state.heard, clockSeconds());
  // Nothing changes until the silence counts as lost. From then on, each timer tick writes the
  // status again, so its length stays current.
  if (!silence.lost) return;
  setText(state, idStatus, silenceText(state.heard, silence, state.frame.language));
  // The last round's number appears only if a round came after the load, which sets lastRound back
  // to 0.
  if (state.lastRound > 0) {
    setText(state, idRoundInfo,
            fillIn(text(state, Text::statusLastRound), {std::to_wstring(state.lastRound)}));
  }
  showValuesOld(state, true);
}

void onLoaded(ViewState& state, const LoadReport& report) {
  const Language language = state.frame.language;
  // Stored first, so that onRound drops rounds from an earlier load.
  state.generation = report.generation;
  clearHistory(state.history);
  state.calibration = calibrationInForce(report);
  forgetReadings(state.kept, state.calibration);
  setText(state, idTitle, utf16FromWindows1252(report.title));
  setText(state, idDescription, utf16FromWindows1252(report.description));
  const std::wstring problem = loadProblemText(report, language);
  // An empty problem text means the status says loading until the first round with acquisitions
  // clears it.
  state.loadProblem = problem.empty() ? std::wstring(text(state, Text::statusLoading)) : problem;
  setText(state, idStatus, state.loadProblem);
  setText(state, idRoundInfo, L"");
  heardFromReader(state.heard, report.loaded, clockSeconds(), modacq_client::localTimeNow());
  state.lastRound = 0;
  showValuesOld(state, false);
  for (int input = 0; input < inputCount; ++input) {
    // An input counts as present only when the driver loaded and reports it.
    state.present[input] = report.loaded && report.present[input];
    showLabels(state, input, report.liveLabel[input], report.storedLabel[input]);
    for (const int column : {columnRaw, columnCalibrated, columnExpected}) {
      // A loaded driver's cells show -- until a round reads them; without a driver they are blank.
      setText(state, inputCellId(input, column), report.loaded ? L"--" : L"");
    }
    HWND box = control(state, inputCellId(input, columnPlot));
    EnableWindow(box, state.present[input]);
    // Only when choosePlotAtLoad returns true is the box's tick set from chosen[input]; otherwise
    // the box keeps its state.
    if (choosePlotAtLoad(report.generation, state.present[input], state.chosen[input])) {
      SendMessageW(box, BM_SETCHECK, state.chosen[input] ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  if (report.loaded) showOutputs(state, report.outputs);
  setText(state, idCalibrationFile,
          report.loaded ? calibrationFileText(state.calibration, language) : std::wstring());
  assistantLoaded(state.assistant, report, state.calibration);
  // Widths are forgotten before layout so the new texts size the columns afresh.
  forgetColumnWidths(state);
  showChoices(state.frame.window);
  layout(state);
  InvalidateRect(control(state, idPlot), nullptr, FALSE);
}

void onRound(ViewState& state, const RoundReport& round) {
  // Any round says the reading thread is back from the driver.
  heardFromReader(state.heard, true, clockSeconds(), modacq_client::localTimeNow());
  // Any round ends a silence: the grey goes and the status returns to the load's line.
  if (state.valuesOld) {
    showValuesOld(state, false);
    setText(state, idStatus, state.loadProblem);
  }
  if (round.generation != state.generation) return;  // a round of the driver loaded before
  state.lastRound = round.round;
  keepReadings(state.kept, round, state.chosen, state.present, modacq_client::localTimeNow(),
               state.history.windowSeconds);
  for (int input = 0; input < inputCount; ++input) {
    showLabels(state, input, round.liveLabel[input], round.storedLabel[input]);
    // Labels are refreshed for every input, but an input the round did not read keeps its cells
    // and adds no sample.
    if (!round.read[input]) continue;
    showValues(state, input);
    addSample(state.history, input, round.seconds, round.calibrated[input]);
  }
  showOutputs(state, round.outputs);
  state.plot.nowSeconds = round.seconds;
  // Only a round that acquired something clears the status and writes its line. The elapsed
  // milliseconds round to nearest, e.g. 12.6 + 0.5 truncates to 13.
  if (round.acquisitions > 0) {
    setText(state, idStatus, L"");
    setText(state, idRoundInfo,
            fillIn(text(state, Text::statusRound),
                   {std::to_wstring(round.round), std::to_wstring(round.acquisitions),
                    std::to_wstring(static_cast<long>(round.elapsedMs + 0.5))}));
  }
  assistantRound(state.assistant, round);
  // The window is laid out again only when fitTexts reports that the texts outgrew the layout, so
  // ordinary rounds move no controls.
  if (fitTexts(state)) layout(state);
  InvalidateRect(control(state, idPlot), nullptr, FALSE);
  // Posted rather than closed here, so the close is handled after this round's message returns.
  if (countBenchmarkRound(state.benchmark, round, state.options, state.history)) {
    PostMessageW(state.frame.window, WM_CLOSE, 0, 0);
  }
}

}  // namespace modacq_view
