/*
 * Drives the calibration panel: readings of the chosen input feed a steadiness rule fitted to the
 * noise seen, and two taken points give a gain and offset. File jobs are prepared from the
 * session, and their results are folded back into it. After a write or undo, a driver reload is
 * checked against what the resulting file should give. Each entry point leaves in session.outcome
 * the one event the panel shows. A job keeps the session busy until fileJobDone, and a successful
 * write or undo sets awaitingReload until driverReloaded; no job starts in either state.
 */
#include "tools/assistant/calibration_session.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "driver/acquisition/calibration/calibrated_value.h"
#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/calibration_outcome.h"
#include "tools/assistant/input_label.h"
#include "contract/driver_contract.h"

namespace modacq_assistant {
namespace {

void setOutcome(CalibrationSession& session, SessionEvent event) {
  // Resets the whole outcome so no field of an earlier event lingers; callers fill in point,
  // folder and so on afterwards.
  session.outcome = {};
  session.outcome.event = event;
  session.outcome.input = session.input;
}

void forgetPlan(CalibrationSession& session) {
  // A shown plan belongs to the points and request it was made for, so any change makes the next
  // write plan again.
  session.planShown = false;
  session.plan = {};
  session.planOld = {};
}

void startReadings(CalibrationSession& session) {
  session.recent.clear();
  session.steadiness = {};
  // The rule follows the noise seen so far; startAfresh clears the noise first, so there it starts
  // from the rule for no noise.
  session.rule = steadinessRuleFor(session.noise);
}

void startAfresh(CalibrationSession& session) {
  session.noise = {};
  startReadings(session);
  session.taken[0] = session.taken[1] = false;
  session.points[0] = session.points[1] = {};
  session.pointShown[0] = session.pointShown[1] = {};
  session.fitted = false;
  session.fit = {};
  forgetPlan(session);
}

bool chosenPresent(const CalibrationSession& session) {
  // Input -1, an unloaded driver or an input without a sensor all fail.
  return session.loaded && session.input >= 0 && session.input < inputCount &&
         session.inputs.present[session.input];
}

bool sameRequest(const CalibrationRequest& a, const CalibrationRequest& b) {
  // Gain and offset are compared by bits, so a shown plan is reused only for the very same
  // numbers.
  return a.input == b.input && a.resetToDefaults == b.resetToDefaults &&
         sameBits(a.gain, b.gain) && sameBits(a.offset, b.offset) && a.label == b.label;
}

bool sameInputs(const ConnectedInputs& a, const ConnectedInputs& b) {
  for (int i = 0; i < inputCount; ++i) {
    if (a.present[i] != b.present[i] || a.measurementNames[i] != b.measurementNames[i]) {
      return false;
    }
  }
  return true;
}


SteadinessShown shownOf(const CalibrationSession& session, const Steadiness& s) {
  const int input = session.input;
  const bool inRange = input >= 0 && input < inputCount;
  // Out of range, gain 1 and offset 0 are assumed, so everything shows raw.
  const double gain = inRange ? session.gainInForce[input] : 1.0;
  const double offset = inRange ? session.offsetInForce[input] : 0.0;
  SteadinessShown shown;
  shown.count = s.count;
  shown.readings = session.rule.readings;
  shown.steady = s.steady;
  shown.calibrated = gain != 1.0 || offset != 0.0;
  // Spread and tolerance are scaled by the absolute gain to read in calibrated units: gain -2 and
  // a raw spread of 3 show 6.
  shown.worth = shown.calibrated ? std::fabs(gain) : 1.0;
  shown.rawSpread = s.spread;
  shown.rawMean = s.mean;
  shown.spread = s.spread * shown.worth;
  shown.tolerance = session.rule.maxSpread * shown.worth;
  shown.mean = shown.calibrated ? modacq::calibratedValue(s.mean, gain, offset) : s.mean;
  return shown;
}

// What the driver must give the input once loaded from a folder whose file is `text`.
void expectReload(CalibrationSession& session, bool afterUndo, int input,
                  const std::string& text) {
  // Until driverReloaded clears this, canStartFileJob refuses every job.
  session.awaitingReload = true;
  session.reloadAfterUndo = afterUndo;
  session.reloadInput = input;
  InputCalibrationNow table[inputCount];
  calibrationOf(text, session.inputs, table);
  // An out-of-range input expects an empty label, gain 1 and offset 0.
  const bool inRange = input >= 0 && input < inputCount;
  session.reloadLabel = inRange ? prefixedLabel(input, table[input].label) : std::string();
  session.reloadGain = inRange ? table[input].gain : 1.0;
  session.reloadOffset = inRange ? table[input].offset : 0.0;
}

}  // namespace

void sessionLoaded(CalibrationSession& session, const ConnectedInputs& inputs, bool loaded) {
  // Compared before the fields are overwritten below.
  const bool sameConnection = loaded == session.loaded && sameInputs(inputs, session.inputs);
  session.inputs = inputs;
  session.loaded = loaded;
  // Readings of the driver loaded before do not count.
  startReadings(session);
  // The chosen input is gone or the driver unloaded: nothing stays chosen. NoInput is withheld
  // while a reload is awaited, so the written or undone outcome stays until driverReloaded
  // replaces it.
  if (!chosenPresent(session)) {
    session.input = -1;
    startAfresh(session);
    if (!session.awaitingReload) setOutcome(session, SessionEvent::NoInput);
  } else if (!sameConnection) {
    // Still present, but on another connection: points taken on the earlier one are dropped.
    startAfresh(session);
  }
}

void sessionInForce(CalibrationSession& session, const double (&gain)[inputCount],
                    const double (&offset)[inputCount]) {
  for (int i = 0; i < inputCount; ++i) {
    session.gainInForce[i] = gain[i];
    session.offsetInForce[i] = offset[i];
  }
}

void chooseInput(CalibrationSession& session, int input) {
  session.input = input;
  startAfresh(session);
  // The input stays chosen even when absent; the outcome tells which case.
  setOutcome(session, chosenPresent(session) ? SessionEvent::InputChosen : SessionEvent::NoInput);
}

void addReading(CalibrationSession& session, double raw) {
  // Readings arrive only while a present input is chosen; others are dropped.
  if (!chosenPresent(session)) return;
  session.recent.push_back(raw);
  // Keeps only the last rule.readings values: with 10 and 11 held, the oldest goes. The rule is
  // updated only after this reading's steadiness, so a changed count takes effect from the next
  // reading.
  if (session.recent.size() > session.rule.readings) {
    session.recent.erase(session.recent.begin(),
                         session.recent.end() - static_cast<std::ptrdiff_t>(session.rule.readings));
  }
  session.steadiness = steadinessOf(session.recent, session.rule);
  noteSpread(session.noise, session.steadiness);
  session.rule = steadinessRuleFor(session.noise);
}

SteadinessShown steadinessShown(const CalibrationSession& session) {
  return shownOf(session, session.steadiness);
}

void takePoint(CalibrationSession& session, int point, const std::optional<double>& value) {
  // Any other point number is ignored without an outcome.
  if (point != 1 && point != 2) return;
  if (!chosenPresent(session)) {
    setOutcome(session, SessionEvent::NoInput);
    return;
  }
  // A missing or non-finite value is reported before the readings are looked at.
  if (!value || !std::isfinite(*value)) {
    setOutcome(session, SessionEvent::NeedValue);
    session.outcome.point = point;
    return;
  }
  // Taken whenever asked, steady or not: the point says how steady its readings were.
  if (session.steadiness.count == 0 || !std::isfinite(session.steadiness.mean)) {
    setOutcome(session, SessionEvent::NoReading);
    session.outcome.point = point;
    return;
  }
  const int which = point - 1;
  // The raw side is the mean of the last readings at this moment.
  session.points[which] = {session.steadiness.mean, *value};
  session.pointShown[which] = steadinessShown(session);
  session.taken[which] = true;
  // A new point invalidates the fit and any plan built on it.
  session.fitted = false;
  forgetPlan(session);
  if (!session.taken[0] || !session.taken[1]) {
    setOutcome(session, SessionEvent::PointTaken);
    session.outcome.point = point;
    session.outcome.raw = session.points[which].raw;
    session.outcome.value = *value;
    session.outcome.shown = session.pointShown[which];
    return;
  }
  // Only with both points taken is a fit tried; fitted is set only when it has no fault.
  session.fit = gainAndOffset(session.points[0], session.points[1]);
  switch (session.fit.fault) {
    case TwoPointFault::None:
      session.fitted = true;
      setOutcome(session, SessionEvent::Fitted);
      session.outcome.gain = session.fit.gain;
      session.outcome.offset = session.fit.offset;
      break;
    case TwoPointFault::RawTooClose:
      setOutcome(session, SessionEvent::PointsTooClose);
      break;
    case TwoPointFault::NotFinite:
      setOutcome(session, SessionEvent::PointsNotFinite);
      break;
  }
}

std::optional<FileJob> prepareCalibrationJob(CalibrationSession& session, FileJob::Kind kind,
                                             const std::string& folder, bool absolute,
                                             const SessionRequestInput& typed) {
  // While busy or awaiting a reload, nothing happens and the outcome is left as it was.
  if (!canStartFileJob(session)) return std::nullopt;
  if (!chosenPresent(session)) {
    setOutcome(session, SessionEvent::NoInput);
    return std::nullopt;
  }
  FileJob job;
  job.kind = kind;
  job.inputs = session.inputs;
  job.request.input = session.input;
  // A reset needs no points: gain, offset and label keep their defaults.
  job.request.resetToDefaults = typed.reset;
  if (!typed.reset) {
    if (!session.fitted) {
      setOutcome(session, SessionEvent::NeedPoints);
      // Asks for point 2 once point 1 is taken, else point 1; with both taken the fit failed, so
      // its fault is reported instead.
      session.outcome.point = session.taken[0] ? 2 : 1;
      if (session.taken[0] && session.taken[1]) {
        setOutcome(session, session.fit.fault == TwoPointFault::RawTooClose ? SessionEvent::PointsTooClose
                                                                      : SessionEvent::PointsNotFinite);
      }
      return std::nullopt;
    }
    // An empty optional means the typed label could not be written.
    if (!typed.label) {
      setOutcome(session, SessionEvent::LabelNotWritable);
      return std::nullopt;
    }
    job.request.gain = session.fit.gain;
    job.request.offset = session.fit.offset;
    job.request.label = *typed.label;
  }
  // Points and label are checked before the folder, so those faults are reported first.
  if (typed.folderNotAName) {
    setOutcome(session, SessionEvent::FolderNotAName);
    return std::nullopt;
  }
  if (!absolute) {
    setOutcome(session, SessionEvent::FolderNotAbsolute);
    session.outcome.folder = folder;
    return std::nullopt;
  }
  job.folder = folder;
  // A shown plan is reused only by a write to the same folder for a bit-identical request,
  // together with the file state it was made from.
  if (kind == FileJob::Write && session.planShown && session.planFolder == folder &&
      sameRequest(session.planRequest, job.request)) {
    job.usesShownPlan = true;
    job.old = session.planOld;
    job.plan = session.plan;
  }
  // Stays busy until fileJobDone.
  session.busy = true;
  setOutcome(session, SessionEvent::Working);
  session.outcome.folder = folder;
  return job;
}

std::optional<FileJob> prepareUndoJob(CalibrationSession& session) {
  if (!canStartFileJob(session)) return std::nullopt;
  // canUndo is set only by a write that reached the disk.
  if (!session.canUndo) {
    setOutcome(session, SessionEvent::NothingToUndo);
    return std::nullopt;
  }
  FileJob job;
  job.kind = FileJob::Undo;
  job.folder = session.undoFolder;
  job.undoWritten = session.undoWritten;
  job.undoPrevious = session.undoPrevious;
  job.request = session.undoRequest;
  session.busy = true;
  setOutcome(session, SessionEvent::Working);
  session.outcome.folder = job.folder;
  return job;
}

std::optional<FileJob> prepareSetAsideJob(CalibrationSession& session) {
  // Only a found virtual copy can be set aside; otherwise nothing happens and no outcome is set.
  if (!canStartFileJob(session) || session.virtualCopy.event != VirtualCopy::Found) {
    return std::nullopt;
  }
  FileJob job;
  job.kind = FileJob::SetAside;
  job.folder = session.virtualCopy.folder;
  // The line in view keeps its sentence: the copy's own line says what became of it.
  session.busy = true;
  return job;
}

bool canStartFileJob(const CalibrationSession& session) {
  return !session.busy && !session.awaitingReload;
}

// Adds to the current outcome without resetting it.
void offerElevation(CalibrationSession& session) { session.outcome.elevationOffered = true; }

void fileJobDone(CalibrationSession& session, const FileJob& job, const FileJobResult& result) {
  session.busy = false;
  // The virtual copy is updated for every job kind that looked for one.
  if (result.virtualLooked) session.virtualCopy = result.virtualCopy;
  if (job.kind == FileJob::SetAside) return;
  if (job.kind == FileJob::Undo) {
    if (result.write.fault == ProvenWriteFault::None) {
      setOutcome(session, SessionEvent::Undone);
      session.canUndo = false;
      // The driver loaded again reads the input the undone write was for.
      const FileState& back = job.undoPrevious;
      // The reload must give what the earlier file gave, or what an empty text gives when there
      // was no file.
      expectReload(session, true, job.request.input, back.exists ? back.bytes : std::string());
      forgetPlan(session);
    } else {
      setOutcome(session, SessionEvent::UndoFailed);
    }
    session.outcome.write = result.write;
    session.outcome.folder = job.folder;
    return;
  }
  // A result for another input (chosen meanwhile) or another driver is no longer the panel's.
  const bool current = session.input == job.request.input && sameInputs(session.inputs, job.inputs);
  // Order of outcomes: read error, refusal, nothing to write, plan only, then the write itself.
  if (failed(result.readError)) {
    setOutcome(session, SessionEvent::FileUnreadable);
    session.outcome.error = result.readError;
    session.outcome.folder = job.folder;
    return;
  }
  if (result.plan.plan.fault != PlanFault::None) {
    setOutcome(session, SessionEvent::PlanRefused);
    session.outcome.refusal = result.plan.detail;
    return;
  }
  if (result.nothingToWrite) {
    setOutcome(session, SessionEvent::NothingToWrite);
    session.outcome.folder = job.folder;
    return;
  }
  if (!result.wrote) {
    // The plan is kept for reuse only if input and connection are unchanged, but it is shown
    // either way.
    if (current) {
      session.planShown = true;
      session.planFolder = job.folder;
      session.planRequest = job.request;
      session.planOld = result.old;
      session.plan = result.plan.plan;
    }
    setOutcome(session, SessionEvent::PlanReady);
    session.outcome.input = job.request.input;
    session.outcome.addedLines = result.plan.plan.addedLines;
    session.outcome.folder = job.folder;
    return;
  }
  // Reset by hand because the event is chosen below, after undo is armed.
  session.outcome = {};
  session.outcome.input = job.request.input;
  session.outcome.folder = job.folder;
  session.outcome.write = result.write;
  session.outcome.addedLines = result.plan.plan.addedLines;
  if (result.write.store.written) {
    // The file on the disk is the new one, whatever its check says: undo can take it back.
    session.canUndo = true;
    session.undoFolder = job.folder;
    session.undoPrevious = result.old;
    // The new text is recorded as the written state so undo can work from both sides.
    session.undoWritten = {true, result.plan.plan.newText, {}};
    session.undoRequest = job.request;
  }
  forgetPlan(session);
  if (result.write.fault == ProvenWriteFault::None) {
    session.outcome.event = SessionEvent::Written;
    // A reload is expected only when the write passed its check.
    expectReload(session, false, job.request.input, result.plan.plan.newText);
    session.outcome.expectedLabel = session.reloadLabel;
  } else {
    session.outcome.event = SessionEvent::WriteFailed;
  }
}

void driverReloaded(CalibrationSession& session, const ReloadCheck& check) {
  // A reload nobody awaits changes nothing.
  if (!session.awaitingReload) return;
  session.awaitingReload = false;
  const bool undo = session.reloadAfterUndo;
  // Copied before the reset so folder, write result and added lines carry over to the reload's
  // outcome.
  const SessionOutcome before = session.outcome;
  session.outcome = {};
  session.outcome.input = session.reloadInput;
  session.outcome.folder = before.folder;
  session.outcome.write = before.write;
  session.outcome.addedLines = before.addedLines;
  session.outcome.expectedLabel = session.reloadLabel;
  session.outcome.expectedGain = session.reloadGain;
  SessionOutcome& o = session.outcome;
  if (!check.loaded) {
    o.event = undo ? SessionEvent::UndoneNotReloaded : SessionEvent::DriverNotReloaded;
    o.reloadError = check.error;
    return;
  }
  if (!check.inputRead) {
    o.event = undo ? SessionEvent::UndoneSensorGone : SessionEvent::SensorGone;
    return;
  }
  o.label = check.storedLabel;
  o.calibrated = check.calibrated;
  // What the expected gain and offset make of the raw reading taken before.
  o.expectedCalibrated = modacq::calibratedValue(check.rawBefore, session.reloadGain, session.reloadOffset);
  const bool labelAsExpected = check.storedLabel == session.reloadLabel;
  // Raw readings before and after with identical bits make the value comparable; otherwise it can
  // only be unsure.
  const bool steady = sameBits(check.rawBefore, check.rawAfter);
  const bool valueAsExpected = sameBits(check.calibrated, o.expectedCalibrated);
  // A wrong label always counts as other; a wrong value counts only when the reading was steady.
  if (!labelAsExpected || (steady && !valueAsExpected)) {
    o.event = undo ? SessionEvent::UndoneDriverGivesOther : SessionEvent::DriverGivesOther;
  } else if (!steady) {
    o.event = undo ? SessionEvent::UndoneDriverGivesUnsure : SessionEvent::DriverGivesUnsure;
  } else {
    o.event = undo ? SessionEvent::UndoneDriverGives : SessionEvent::DriverGivesAsked;
  }
}

}  // namespace modacq_assistant
