// The administrator's run as the calibration session tells it: declined, not started, not
// answering, refused with its reason, cancelled in its own window, could not run, or the
// result of its write or undo completed with the folder as the window read it afterwards (the
// copies that exist, named by their paths; the file as it now is, which undo takes back).
// Portable: the window's worker reads the folder, the window's thread calls elevationEnded.
#pragma once

#include <optional>
#include <string>

#include "tools/assistant/calibration_session.h"
#include "tools/assistant/elevated_write.h"

namespace modacq_assistant {

// The folder read by the window after the run.
struct FolderAfter {
  FileError error;  // the folder could not be read
  FileState current;  // sens_dat.dat
  FileState backup;   // sens_dat.dat.bak
  bool originalExists = false;
  std::string targetPath, originalPath, backupPath;  // the three files' paths
};

FolderAfter readFolderAfter(const FileSystem& files, const std::string& folder);

struct ElevationRun {
  enum Kind {
    Declined,    // the teacher said no to the rights asked
    NotStarted,  // `windowsError`
    NoAnswer,    // still running when the window stopped waiting for it
    Ended,       // `exitCode`
  } kind = Ended;
  unsigned windowsError = 0;
  unsigned exitCode = 0;
  FolderAfter after;
};

// Back on the window's thread: the session's outcome for the job the run was asked (Write of a
// calibration or a reset, or Undo), and, after a write or an undo, what undo now takes back.
void elevationEnded(CalibrationSession& session, const FileJob& job, const ElevationRun& run);

}  // namespace modacq_assistant
