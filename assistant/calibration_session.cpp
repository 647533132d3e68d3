/*
 * Drives the calibration panel from choosing an input to checking the driver after a write. Raw
 * readings feed a steadiness window, and two points taken while steady are fitted to a gain and
 * offset. prepareCalibrationJob and prepareUndoJob package the request as a FileJob and mark the
 * session busy. runFileJob then reads, plans and writes using only the job and the file system,
 * and fileJobDone clears busy and records the outcome. After a write or undo the session awaits a
 * reload, and driverReloaded compares what the driver answers with what the file should give.
 */
#include "assistant/calibration_session.h"

#include <cmath>
#include <cstring>
#include <string>

#include "acquisition/calibration/calibration_rules.h"
#include "assistant/calibration_outcome.h"
#include "contract/driver_contract.h"

namespace modacq_assistant {
namespace {

// Clears every outcome field before setting the event, so any field belonging to the event must be
// set after this call, never before.
void say(CalibrationSession& session, SessionEvent event) {
  session.outcome = {};
  session.outcome.event = event;
  session.outcome.input = session.input;
}

// A shown plan was made from the fit and file of its time; it is dropped whenever the points, the
// input or the file change.
void forgetPlan(CalibrationSession& session) {
  session.planShown = false;
  session.plan = {};
  session.planOld = {};
}

// Discards readings, points, fit and plan together, so a point taken for one input or driver load
// is never fitted with one from another.
void startAfresh(CalibrationSession& session) {
  session.recent.clear();
  session.steadiness = {};
  session.taken[0] = session.taken[1] = false;
  session.points[0] = session.points[1] = {};
  session.fitted = false;
  session.fit = {};
  forgetPlan(session);
}

// An input counts only while a driver is loaded, its index is 0 to 8 and that input is present;
// the index -1 used for no choice fails here.
bool chosenPresent(const CalibrationSession& session) {
  return session.loaded && session.input >= 0 && session.input < inputCount &&
         session.inputs.present[session.input];
}

// Gains and offsets are compared with sameBits rather than ==, so a shown plan is reused only for
// the very values it was made with.
bool sameRequest(const CalibrationRequest& a, const CalibrationRequest& b) {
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

// What the file gives the input after the request: what the driver must answer after the load.
InputCalibrationNow expectedOf(const ConnectedInputs& inputs, const CalibrationRequest& request,
                               const std::string& text) {
  // Reads the text as the driver would, for every input, and keeps only the requested input's
  // result.
  InputCalibrationNow table[inputCount];
  calibrationOf(text, inputs, table);
  return table[request.input];
}

}  // namespace

// Events not listed here, such as Working, PlanReady or Written, are not failures.
bool isFailure(SessionEvent event) {
  switch (event) {
    case SessionEvent::NoInput:
    case SessionEvent::NeedValue:
    case SessionEvent::NotSteady:
    case SessionEvent::PointsTooClose:
    case SessionEvent::PointsNotFinite:
    case SessionEvent::NeedPoints:
    case SessionEvent::LabelNotWritable:
    case SessionEvent::FolderNotAbsolute:
    case SessionEvent::FolderNotAName:
    case SessionEvent::FileUnreadable:
    case SessionEvent::PlanRefused:
    case SessionEvent::WriteFailed:
    case SessionEvent::DriverNotReloaded:
    case SessionEvent::DriverGivesOther:
    case SessionEvent::NothingToUndo:
    case SessionEvent::UndoFailed:
    case SessionEvent::ElevationNotStarted:
    case SessionEvent::ElevationNoAnswer:
    case SessionEvent::ElevationRefused:
    case SessionEvent::ElevationFailed:
      return true;
    default:
      return false;
  }
}

std::string prefixedLabel(int input, const std::string& label) {
  return std::string(modacq::channelPrefixes[modacq::channelOfInput(input)]) + label;
}

double calibratedValue(double raw, double gain, double offset) {
  // Each step stored to a double, as the driver's own reading rounds it.
  volatile double product = raw * gain;
  volatile double sum = product + offset;
  return sum;
}

void sessionLoaded(CalibrationSession& session, const ConnectedInputs& inputs, bool loaded) {
  // The comparison is made before the new inputs and load state are stored. Only a change in load
  // state, presence or names restarts the calibration.
  const bool sameConnection = loaded == session.loaded && sameInputs(inputs, session.inputs);
  session.inputs = inputs;
  session.loaded = loaded;
  // Readings of the driver loaded before do not count.
  session.recent.clear();
  session.steadiness = {};
  // The chosen input is gone, so it is forgotten. While a reload is awaited, the written outcome
  // stays for driverReloaded to read instead of being replaced by NoInput.
  if (!chosenPresent(session)) {
    session.input = -1;
    startAfresh(session);
    if (!session.awaitingReload) say(session, SessionEvent::NoInput);
  } else if (!sameConnection) {
    startAfresh(session);
  }
}

void chooseInput(CalibrationSession& session, int input) {
  session.input = input;
  startAfresh(session);
  say(session, chosenPresent(session) ? SessionEvent::InputChosen : SessionEvent::NoInput);
}

void addReading(CalibrationSession& session, double raw) {
  if (!chosenPresent(session)) return;
  session.recent.push_back(raw);
  // Keeps only the newest rule.readings values, oldest first: with 10, the eleventh reading drops
  // the first.
  if (session.recent.size() > session.rule.readings) {
    session.recent.erase(session.recent.begin(),
                         session.recent.end() - static_cast<std::ptrdiff_t>(session.rule.readings));
  }
  session.steadiness = steadinessOf(session.recent, session.rule);
}

void takePoint(CalibrationSession& session, int point, const std::optional<double>& value) {
  // Any point other than 1 or 2 is ignored without setting an outcome.
  if (point != 1 && point != 2) return;
  if (!chosenPresent(session)) {
    say(session, SessionEvent::NoInput);
    return;
  }
  if (!value || !std::isfinite(*value)) {
    say(session, SessionEvent::NeedValue);
    session.outcome.point = point;
    return;
  }
  if (!session.steadiness.steady) {
    say(session, SessionEvent::NotSteady);
    session.outcome.point = point;
    return;
  }
  // The raw value stored is the mean of the steady window, not the last reading. A new point voids
  // the fit and any shown plan made from it.
  const int which = point - 1;
  session.points[which] = {session.steadiness.mean, *value};
  session.taken[which] = true;
  session.fitted = false;
  forgetPlan(session);
  // The fit waits for both points; retaking either one once both exist refits at once.
  if (!session.taken[0] || !session.taken[1]) {
    say(session, SessionEvent::PointTaken);
    session.outcome.point = point;
    session.outcome.raw = session.points[which].raw;
    session.outcome.value = *value;
    return;
  }
  session.fit = gainAndOffset(session.points[0], session.points[1]);
  switch (session.fit.fault) {
    case TwoPointFault::None:
      session.fitted = true;
      say(session, SessionEvent::Fitted);
      session.outcome.gain = session.fit.gain;
      session.outcome.offset = session.fit.offset;
      break;
    case TwoPointFault::RawTooClose:
      say(session, SessionEvent::PointsTooClose);
      break;
    case TwoPointFault::NotFinite:
      say(session, SessionEvent::PointsNotFinite);
      break;
  }
}

std::optional<FileJob> prepareCalibrationJob(CalibrationSession& session, FileJob::Kind kind,
                                             const std::string& folder, bool absolute,
                                             const SessionRequestInput& typed) {
  // While a job is running, the session and its outcome are left untouched; busy is cleared only
  // by fileJobDone.
  if (session.busy) return std::nullopt;
  if (!chosenPresent(session)) {
    say(session, SessionEvent::NoInput);
    return std::nullopt;
  }
  FileJob job;
  job.kind = kind;
  job.inputs = session.inputs;
  job.request.input = session.input;
  job.request.resetToDefaults = typed.reset;
  // A reset keeps the request's default gain of 1, offset of 0 and empty label, and needs no
  // points.
  if (!typed.reset) {
    if (!session.fitted) {
      say(session, SessionEvent::NeedPoints);
      // Names the point still missing, which is point 2 once point 1 is taken. When both are
      // taken, the fit itself failed, and the outcome says why instead.
      session.outcome.point = session.taken[0] ? 2 : 1;
      if (session.taken[0] && session.taken[1]) {
        say(session, session.fit.fault == TwoPointFault::RawTooClose ? SessionEvent::PointsTooClose
                                                                      : SessionEvent::PointsNotFinite);
      }
      return std::nullopt;
    }
    if (!typed.label) {
      say(session, SessionEvent::LabelNotWritable);
      return std::nullopt;
    }
    job.request.gain = session.fit.gain;
    job.request.offset = session.fit.offset;
    job.request.label = *typed.label;
  }
  if (typed.folderNotAName) {
    say(session, SessionEvent::FolderNotAName);
    return std::nullopt;
  }
  if (!absolute) {
    say(session, SessionEvent::FolderNotAbsolute);
    session.outcome.folder = folder;
    return std::nullopt;
  }
  job.folder = folder;
  // Only a write of the same request to the same folder reuses the plan that was shown, so the
  // lines written are the ones seen and the file is not read again.
  if (kind == FileJob::Write && session.planShown && session.planFolder == folder &&
      sameRequest(session.planRequest, job.request)) {
    job.usesShownPlan = true;
    job.old = session.planOld;
    job.plan = session.plan;
  }
  session.busy = true;
  say(session, SessionEvent::Working);
  return job;
}

std::optional<FileJob> prepareUndoJob(CalibrationSession& session) {
  if (session.busy) return std::nullopt;
  if (!session.canUndo) {
    say(session, SessionEvent::NothingToUndo);
    return std::nullopt;
  }
  FileJob job;
  job.kind = FileJob::Undo;
  job.folder = session.undoFolder;
  job.undoWritten = session.undoWritten;
  job.undoPrevious = session.undoPrevious;
  session.busy = true;
  say(session, SessionEvent::Working);
  return job;
}

FileJobResult runFileJob(const FileSystem& files, const FileJob& job) {
  FileJobResult result;
  // Undo hands writeProvenText the state the last write left and the bytes from before it, or no
  // bytes when there was no file before.
  if (job.kind == FileJob::Undo) {
    result.write = writeProvenText(files, job.folder, job.undoWritten,
                                   job.undoPrevious.exists
                                       ? std::optional<std::string>(job.undoPrevious.bytes)
                                       : std::nullopt);
    result.wrote = true;
    return result;
  }
  if (job.usesShownPlan) {
    result.old = job.old;
    result.plan.plan = job.plan;
  } else {
    result.readError = readCalibrationState(files, job.folder, result.old);
    if (failed(result.readError)) return result;
    result.plan = planCalibrationInDetail(result.old.bytes, job.inputs, job.request);
    if (result.plan.plan.fault != PlanFault::None) return result;
  }
  // A plan on a file that already gives the input what is asked has nothing to add.
  result.nothingToWrite =
      inputsDisproved(result.old.bytes, result.old.bytes, job.inputs, job.request).empty();
  // Any kind but Write returns here with its plan unwritten.
  if (result.nothingToWrite || job.kind != FileJob::Write) return result;
  result.write = writeProvenCalibration(files, job.folder, result.old, result.plan.plan,
                                        job.inputs, job.request);
  result.wrote = true;
  return result;
}

void fileJobDone(CalibrationSession& session, const FileJob& job, const FileJobResult& result) {
  // busy is cleared first, so every result, a stale one included, frees the panel for the next
  // job.
  session.busy = false;
  if (job.kind == FileJob::Undo) {
    if (result.write.fault == ProvenWriteFault::None) {
      say(session, SessionEvent::Undone);
      // Only the last write can be undone. After an undo, writtenRequest.input is -1, which tells
      // driverReloaded there is no request to compare.
      session.canUndo = false;
      session.awaitingReload = true;
      session.writtenRequest = {};
      session.writtenRequest.input = -1;
      forgetPlan(session);
    } else {
      say(session, SessionEvent::UndoFailed);
    }
    session.outcome.write = result.write;
    session.outcome.folder = job.folder;
    return;
  }
  // A result for another input (chosen meanwhile) or another driver is no longer the panel's.
  const bool current = session.input == job.request.input && sameInputs(session.inputs, job.inputs);
  if (failed(result.readError)) {
    say(session, SessionEvent::FileUnreadable);
    session.outcome.error = result.readError;
    session.outcome.folder = job.folder;
    return;
  }
  if (result.plan.plan.fault != PlanFault::None) {
    say(session, SessionEvent::PlanRefused);
    session.outcome.refusal = result.plan.detail;
    return;
  }
  if (result.nothingToWrite) {
    say(session, SessionEvent::NothingToWrite);
    session.outcome.folder = job.folder;
    return;
  }
  if (!result.wrote) {
    if (current) {
      session.planShown = true;
      session.planFolder = job.folder;
      session.planRequest = job.request;
      session.planOld = result.old;
      session.plan = result.plan.plan;
    }
    say(session, SessionEvent::PlanReady);
    session.outcome.input = job.request.input;
    session.outcome.addedLines = result.plan.plan.addedLines;
    session.outcome.folder = job.folder;
    return;
  }
  // The outcome is cleared by hand rather than through say, since the event is known only after
  // the write's fault is checked.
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
    session.undoWritten = {true, result.plan.plan.newText, {}};
  }
  forgetPlan(session);
  if (result.write.fault == ProvenWriteFault::None) {
    session.outcome.event = SessionEvent::Written;
    session.awaitingReload = true;
    session.writtenRequest = job.request;
    // The expected label is computed from the new text as the driver would read it, with the
    // input's channel prefix, so driverReloaded can compare it exactly with the stored label.
    const InputCalibrationNow expected =
        expectedOf(job.inputs, job.request, result.plan.plan.newText);
    session.outcome.expectedLabel = prefixedLabel(job.request.input, expected.label);
  } else {
    session.outcome.event = SessionEvent::WriteFailed;
  }
}

void driverReloaded(CalibrationSession& session, const ReloadCheck& check) {
  if (!session.awaitingReload) return;
  session.awaitingReload = false;
  const CalibrationRequest request = session.writtenRequest;
  // The written outcome is copied before it is cleared, since its folder, write result, added
  // lines and expected label carry over into the check.
  const SessionOutcome written = session.outcome;
  session.outcome = {};
  session.outcome.input = request.input;
  session.outcome.folder = written.folder;
  session.outcome.write = written.write;
  session.outcome.addedLines = written.addedLines;
  if (!check.loaded) {
    session.outcome.event = SessionEvent::DriverNotReloaded;
    session.outcome.reloadError = check.error;
    return;
  }
  if (request.input < 0) {
    // After an undo there is no request to check against: the reload shows the file in force.
    session.outcome.event = written.event;
    return;
  }
  session.outcome.label = check.storedLabel;
  session.outcome.calibrated = check.calibrated;
  session.outcome.expectedLabel = written.expectedLabel;
  // A reset is checked against a gain of 1 and an offset of 0.
  const double gain = request.resetToDefaults ? 1.0 : request.gain;
  const double offset = request.resetToDefaults ? 0.0 : request.offset;
  session.outcome.expectedCalibrated = calibratedValue(check.rawBefore, gain, offset);
  const bool labelAsAsked = check.storedLabel == written.expectedLabel;
  // The value is judged only if the raw reading did not change across the reload. For example, an
  // expected 101 from raw 200 is confirmed when the driver answers 101 and raw is still 200. If
  // raw moved to 201, a wrong label still fails, but the value gives only DriverGivesUnsure.
  const bool steady = sameBits(check.rawBefore, check.rawAfter);
  const bool valueAsAsked = sameBits(check.calibrated, session.outcome.expectedCalibrated);
  if (!labelAsAsked || (steady && !valueAsAsked)) {
    session.outcome.event = SessionEvent::DriverGivesOther;
  } else if (!steady) {
    session.outcome.event = SessionEvent::DriverGivesUnsure;
  } else {
    session.outcome.event = SessionEvent::DriverGivesAsked;
  }
}

}  // namespace modacq_assistant
