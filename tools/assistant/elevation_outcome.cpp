/*
 * Turns the end of the administrator's run into the calibration session's outcome.
 * readFolderAfter, run on the window's worker, reads the folder's file and its two copies.
 * elevationEnded maps the run's kind and its decoded exit code to a session event. For a write or
 * undo result, it hands fileJobDone a result completed with the paths and file states read
 * afterwards. A code that elevatedEndOf cannot read is told as ElevationFailed.
 */
#include "tools/assistant/elevation_outcome.h"

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/elevated_run.h"

namespace modacq_assistant {
namespace {

void setElevationOutcome(CalibrationSession& session, const FileJob& job, SessionEvent event) {
  // Clears busy and the whole previous outcome before filling in this run's event, input, folder
  // and whether it was an undo.
  session.busy = false;
  session.outcome = {};
  session.outcome.event = event;
  // An undo takes the session's current input, a write the input its request names.
  session.outcome.input = job.kind == FileJob::Undo ? session.input : job.request.input;
  session.outcome.folder = job.folder;
  session.outcome.elevation.undo = job.kind == FileJob::Undo;
}

FileState readCopy(const FileSystem& files, const std::string& path) {
  FileState state;
  EntryKind kind = EntryKind::Absent;
  // exists is set only when the path names a file and both inspecting and reading it succeed;
  // otherwise the copy counts as absent.
  if (!failed(files.inspect(path, kind, state.time)) && kind == EntryKind::File &&
      !failed(files.readWhole(path, state.bytes))) {
    state.exists = true;
  }
  return state;
}

// The lines a write added: the new text after the old one, which the plan keeps byte for byte.
std::vector<std::string> linesAdded(const FileState& old, const FileState& now) {
  if (!now.exists) return {};
  std::string_view added = now.bytes;
  // When the new text does not begin with the old one, the whole new text counts as added.
  if (old.exists && added.starts_with(old.bytes)) added.remove_prefix(old.bytes.size());
  std::vector<std::string> lines = linesOf(added);
  if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// The exit code's result with what the window read: the paths of the copies that exist, the
// file as it was (for a write, the copy kept, or no file) and as it now is.
FileJobResult completed(const FileJob& job, FileJobResult result, const FolderAfter& after) {
  StoreResult& s = result.write.store;
  s.targetPath = after.targetPath;
  // A copy's path is passed only where that copy was found afterwards; otherwise it stays empty.
  s.originalPath = after.originalExists ? after.originalPath : "";
  s.backupPath = after.backup.exists ? after.backupPath : "";
  if (job.kind == FileJob::Write && result.wrote) {
    // The old file is the backup when the write kept the previous file, no file when it wrote
    // without keeping one, and the file as read now when nothing was written.
    result.old = s.written ? (s.previousKept ? after.backup : FileState{}) : after.current;
    result.plan.plan.newText = after.current.bytes;
    result.plan.plan.addedLines = linesAdded(result.old, after.current);
  }
  return result;
}

}  // namespace

FolderAfter readFolderAfter(const FileSystem& files, const std::string& folder) {
  FolderAfter after;
  after.targetPath = pathIn(files, folder, modacq::calibrationFileName);
  after.originalPath = pathIn(files, folder, calibrationOriginalName);
  after.backupPath = pathIn(files, folder, calibrationBackupName);
  after.error = readCalibrationState(files, folder, after.current);
  after.backup = readCopy(files, after.backupPath);
  after.originalExists = readCopy(files, after.originalPath).exists;
  return after;
}

void elevationEnded(CalibrationSession& session, const FileJob& job, const ElevationRun& run) {
  switch (run.kind) {
    case ElevationRun::Declined:
      setElevationOutcome(session, job, SessionEvent::ElevationDeclined);
      return;
    case ElevationRun::NotStarted:
      setElevationOutcome(session, job, SessionEvent::ElevationNotStarted);
      session.outcome.elevation.windowsError = run.windowsError;
      return;
    case ElevationRun::NoAnswer:
      setElevationOutcome(session, job, SessionEvent::ElevationNoAnswer);
      return;
    case ElevationRun::Ended:
      break;
  }
  // Only an Ended run has an exit code to decode.
  const std::optional<ElevatedEnd> end = elevatedEndOf(run.exitCode);
  if (!end) {
    setElevationOutcome(session, job, SessionEvent::ElevationFailed);
    return;
  }
  switch (end->kind) {
    case ElevatedEnd::Cancelled:
      setElevationOutcome(session, job, SessionEvent::ElevationCancelled);
      return;
    case ElevatedEnd::CouldNotRun:
      setElevationOutcome(session, job, SessionEvent::ElevationFailed);
      session.outcome.elevation.failure = end->failure;
      return;
    case ElevatedEnd::Refused:
      if (end->refusal == ElevatedRefusal::PlanRefused) {
        // The planner's own reason, as when the window plans.
        setElevationOutcome(session, job, SessionEvent::PlanRefused);
        // The planner's refusal and inputs go where a plan the window refused goes, not into the
        // elevation detail.
        session.outcome.refusal = end->plan;
      } else {
        setElevationOutcome(session, job, SessionEvent::ElevationRefused);
        session.outcome.elevation.refusal = end->refusal;
        session.outcome.elevation.folder = end->folder;
      }
      return;
    case ElevatedEnd::Result:
      break;
  }
  fileJobDone(session, job, completed(job, end->result, run.after));
  // Set again after fileJobDone, so that the outcome it leaves marks whether the run was an undo.
  session.outcome.elevation.undo = job.kind == FileJob::Undo;
}

}  // namespace modacq_assistant
