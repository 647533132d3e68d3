// One calibration, from the choice of an input to the driver's answers once it is loaded again:
// the readings and their steadiness, the two points and their fit, the request, the plan and its
// proof, the proven write with its copies, the undo, and the check after the reload. Portable:
// the window binds its controls to it; the file work (plan, write, undo) is in functions that a
// worker thread runs on a copy of what they need, their results given back to the session.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"
#include "assistant/calibration_store.h"
#include "assistant/elevation_reasons.h"

namespace modacq_assistant {

// What the line always in view says after a step.
enum class SessionEvent {
  None,
  NoInput,             // the driver is not loaded, or the chosen input has no sensor
  InputChosen,         // `input`: take the first point
  NeedValue,           // `point`: no reference value typed, or not a number
  NotSteady,           // `point`: the reading is not steady yet
  PointTaken,          // `point`, `raw`, `value`; the other point is still to take
  Fitted,              // both points: `gain`, `offset`
  PointsTooClose,      // the two raw readings are too close to give a gain
  PointsNotFinite,
  NeedPoints,          // a plan asked for with `point` not taken
  LabelNotWritable,    // the label holds a character Windows-1252 or the file cannot hold
  FolderNotAbsolute,   // `folder`
  FolderNotAName,      // the folder typed holds a lone surrogate: no name would keep it
  Working,             // a plan, write or undo runs
  FileUnreadable,      // `error`, `folder`
  PlanRefused,         // `refusal`
  NothingToWrite,      // the file already gives the input what is asked
  PlanReady,           // `addedLines`, proved; not written yet
  Written,             // `store`: where, and the copies; the driver is being loaded again
  WriteFailed,         // `write`: the step and the reason; `store.oldOnlyAtBackup` says where
  DriverNotReloaded,   // `reloadError`
  DriverGivesAsked,    // `label`, `calibrated`: what the driver loaded again gives, as asked
  DriverGivesOther,    // `label`, `calibrated`, `expectedLabel`, `expectedCalibrated`
  DriverGivesUnsure,   // the label is as asked; the reading moved between the raw reads
  NothingToUndo,
  Undone,              // `store`
  UndoFailed,          // `write`
  // The administrator's run (assistant/elevation_outcome.h), `elevation` saying more.
  ElevationDeclined,   // the rights were not given
  ElevationNotStarted, // `elevation.windowsError`
  ElevationNoAnswer,   // not ended when the window stopped waiting
  ElevationRefused,    // `elevation.refusal`, `elevation.folder`
  ElevationCancelled,  // in its own window
  ElevationFailed,     // `elevation.failure`
};

bool isFailure(SessionEvent event);

struct SessionOutcome {
  SessionEvent event = SessionEvent::None;
  int input = -1;
  int point = 0;  // 1 or 2
  double raw = 0, value = 0, gain = 1, offset = 0;
  std::string folder;
  FileError error;
  PlanDetail refusal;
  std::vector<std::string> addedLines;  // Windows-1252, without line ends
  ProvenWrite write;
  std::string reloadError;              // UTF-8
  std::string label, expectedLabel;     // Windows-1252, as nead gives them
  double calibrated = 0, expectedCalibrated = 0;
  ElevationDetail elevation;
};

// What the panel asks: the folder as typed, made absolute once, before anything uses it.
struct SessionRequestInput {
  bool reset = false;
  std::optional<std::string> label;  // Windows-1252; nullopt: the typed label has a character
                                     // that Windows-1252 cannot hold
  bool folderNotAName = false;       // the folder typed cannot be carried as typed
};

struct CalibrationSession {
  ConnectedInputs inputs;
  bool loaded = false;
  SteadinessRule rule = defaultSteadinessRule();
  int input = -1;
  std::vector<double> recent;  // the chosen input's last raw readings, oldest first
  Steadiness steadiness;
  bool taken[2] = {};
  ReferencePoint points[2];
  bool fitted = false;
  TwoPointResult fit;
  bool busy = false;  // a file job runs: no other may start
  // The plan last shown, written as shown when Write follows it unchanged.
  bool planShown = false;
  std::string planFolder;
  CalibrationRequest planRequest;
  FileState planOld;
  CalibrationPlan plan;
  // The last write, which undo takes back while the file is still what it wrote.
  bool canUndo = false;
  std::string undoFolder;
  FileState undoWritten, undoPrevious;
  // Written: the driver is loaded again and checked against this request.
  bool awaitingReload = false;
  CalibrationRequest writtenRequest;
  SessionOutcome outcome;
};

// The driver (re)loaded: a chosen input that is still there stays chosen, its readings start
// again; otherwise nothing is chosen.
void sessionLoaded(CalibrationSession& session, const ConnectedInputs& inputs, bool loaded);

// Another input, started afresh: no reading, point, fit, plan or outcome of the one before.
void chooseInput(CalibrationSession& session, int input);

void addReading(CalibrationSession& session, double raw);

// Point 1 or 2 at the steady mean, for the typed value (nullopt: nothing readable typed).
void takePoint(CalibrationSession& session, int point, const std::optional<double>& value);

// ---- File work: prepared on the window's thread, run on a worker, given back ----

struct FileJob {
  enum Kind { Preview, Write, Undo } kind = Preview;
  std::string folder;  // absolute
  ConnectedInputs inputs;
  CalibrationRequest request;
  bool usesShownPlan = false;  // Write of the plan shown, against the file it was planned on
  FileState old;
  CalibrationPlan plan;
  FileState undoWritten, undoPrevious;
};

struct FileJobResult {
  FileError readError;
  FileState old;
  DetailedPlan plan;
  bool nothingToWrite = false;
  bool wrote = false;
  ProvenWrite write;
};

// The job for Preview or Write (reset and label as the panel has them, the folder made absolute
// by the caller: `absolute` false when it could not be); nullopt with the outcome saying why none.
std::optional<FileJob> prepareCalibrationJob(CalibrationSession& session, FileJob::Kind kind,
                                             const std::string& folder, bool absolute,
                                             const SessionRequestInput& typed);
std::optional<FileJob> prepareUndoJob(CalibrationSession& session);

// On the worker: reads, plans, proves and, for Write, writes; or undoes.
FileJobResult runFileJob(const FileSystem& files, const FileJob& job);

// Back on the window's thread. After a write the caller loads the driver again from job.folder.
void fileJobDone(CalibrationSession& session, const FileJob& job, const FileJobResult& result);

// ---- The driver loaded again after a write ----

struct ReloadCheck {
  bool loaded = false;
  std::string error;          // UTF-8, when not loaded
  std::string storedLabel;    // nead of the written input
  double rawBefore = 0, rawAfter = 0;  // ea just before and after ead
  double calibrated = 0;      // ead
};

// raw × gain + offset, each step rounded to a double as the driver rounds it.
double calibratedValue(double raw, double gain, double offset);

void driverReloaded(CalibrationSession& session, const ReloadCheck& check);

// The label nead gives an input: its channel's prefix and the label.
std::string prefixedLabel(int input, const std::string& label);

}  // namespace modacq_assistant
