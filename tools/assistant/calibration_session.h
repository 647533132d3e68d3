// One calibration, from the choice of an input to the driver's answers once it is loaded again:
// the readings and their steadiness, the two points and their fit, the request, the plan and its
// proof, the proven write with its copies, the undo, the check after each reload, and this
// account's virtual copy of the file. Portable: the window binds its controls to it; the file
// work (plan, write, undo) is prepared here and run on a worker (tools/assistant/file_job.h), its
// result given back to the session.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/calibration_store.h"
#include "tools/assistant/elevation_reasons.h"
#include "tools/assistant/file_job.h"
#include "tools/assistant/input_label.h"
#include "tools/assistant/session_event.h"
#include "tools/assistant/steadiness.h"

namespace modacq_assistant {

// The numbers of a steadiness line, in the input's unit when the file in force calibrates it
// (raw counts otherwise).
struct SteadinessShown {
  std::size_t count = 0;     // readings looked at
  std::size_t readings = 0;  // how many make a full window
  bool steady = false;
  bool calibrated = false;
  double spread = 0, mean = 0, tolerance = 0;  // in the input's unit
  double worth = 1;          // one raw count in that unit (the decimals a person reads)
  double rawSpread = 0, rawMean = 0;
};

struct SessionOutcome {
  SessionEvent event = SessionEvent::None;
  int input = -1;
  int point = 0;  // 1 or 2
  double raw = 0, value = 0, gain = 1, offset = 0;
  SteadinessShown shown;  // PointTaken: the readings the point is the mean of
  std::string folder;
  FileError error;
  PlanDetail refusal;
  std::vector<std::string> addedLines;  // Windows-1252, without line ends
  ProvenWrite write;
  std::string reloadError;              // UTF-8
  std::string label, expectedLabel;     // Windows-1252, as nead gives them
  double calibrated = 0, expectedCalibrated = 0;
  ElevationDetail elevation;
  double expectedGain = 0;  // the gain the calibrated values come from, for their decimals;
                            // 0: unknown, shown exactly
  bool elevationOffered = false;  // the administrator's write is armed for this failure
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
  double gainInForce[inputCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1};  // what the file gives now
  double offsetInForce[inputCount] = {};
  int input = -1;
  std::vector<double> recent;  // the chosen input's last raw readings, oldest first
  SensorNoise noise;           // of the chosen input's sensor, since it was chosen
  SteadinessRule rule = steadinessRuleFor({});
  Steadiness steadiness;
  bool taken[2] = {};
  ReferencePoint points[2];
  SteadinessShown pointShown[2];  // the readings each point is the mean of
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
  CalibrationRequest undoRequest;  // what that write asked: its input is read after the undo
  // Written or undone: the driver is loaded again and checked against what the file gives.
  bool awaitingReload = false;
  bool reloadAfterUndo = false;
  int reloadInput = -1;  // the input the reload reads at once
  std::string reloadLabel;  // what nead must give it
  double reloadGain = 1, reloadOffset = 0;
  VirtualCopy virtualCopy;
  SessionOutcome outcome;
};

// The driver (re)loaded: a chosen input that is still there stays chosen, its readings start
// again; otherwise nothing is chosen.
void sessionLoaded(CalibrationSession& session, const ConnectedInputs& inputs, bool loaded);

// The gains and offsets the file in force gives the inputs: the readings' unit.
void sessionInForce(CalibrationSession& session, const double (&gain)[inputCount],
                    const double (&offset)[inputCount]);

// Another input, started afresh: no reading, point, fit, plan or outcome of the one before.
void chooseInput(CalibrationSession& session, int input);

void addReading(CalibrationSession& session, double raw);

// Point 1 or 2 at the mean of the last readings, steady or not, for the typed value (nullopt:
// nothing readable typed).
void takePoint(CalibrationSession& session, int point, const std::optional<double>& value);

// The steadiness of the chosen input's last readings, as the line under the points says it.
SteadinessShown steadinessShown(const CalibrationSession& session);

// ---- File work: prepared on the window's thread, run on a worker, given back ----

// The job for Preview or Write (reset and label as the panel has them, the folder made absolute
// by the caller: `absolute` false when it could not be); nullopt with the outcome saying why none.
std::optional<FileJob> prepareCalibrationJob(CalibrationSession& session, FileJob::Kind kind,
                                             const std::string& folder, bool absolute,
                                             const SessionRequestInput& typed);
std::optional<FileJob> prepareUndoJob(CalibrationSession& session);
std::optional<FileJob> prepareSetAsideJob(CalibrationSession& session);

// No job runs and no reload is awaited: a new plan, write or undo may start.
bool canStartFileJob(const CalibrationSession& session);

// The failure just said is one the administrator's write is offered for: its sentence says so.
void offerElevation(CalibrationSession& session);

// Back on the window's thread. After a write or an undo (awaitingReload) the caller loads the
// driver again from job.folder and reads reloadInput.
void fileJobDone(CalibrationSession& session, const FileJob& job, const FileJobResult& result);

// ---- The driver loaded again after a write or an undo ----

struct ReloadCheck {
  bool loaded = false;        // the driver loaded again from the folder
  std::string error;          // UTF-8, when not: why, as the window says it
  bool inputRead = false;     // the input asked for still had its sensor and was read
  std::string storedLabel;    // nead of that input
  double rawBefore = 0, rawAfter = 0;  // ea just before and after ead
  double calibrated = 0;      // ead
};

void driverReloaded(CalibrationSession& session, const ReloadCheck& check);

}  // namespace modacq_assistant
