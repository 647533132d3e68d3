// The file work of a calibration (plan, write, undo, setting the virtual copy aside): a job
// prepared on the window's thread from the session, run on a worker on what it carries, its
// result given back to the session.
#pragma once

#include <string>
#include <vector>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/calibration_store.h"

namespace modacq_assistant {

// This account's virtual copy of sens_dat.dat for a folder, as last looked for or set aside.
struct VirtualCopy {
  enum Event { None, Found, SetAside, NotSetAside } event = None;
  std::string folder;  // UTF-8: the virtual folder
  std::string path;    // its sens_dat.dat (Found), or where it is now (SetAside)
  int input = 0;       // the input it is said for
  InputCalibrationNow gives;
  FileError error;     // NotSetAside
};

struct FileJob {
  enum Kind { Preview, Write, Undo, SetAside } kind = Preview;
  std::string folder;  // absolute; SetAside: the virtual folder
  std::string localAppData;  // UTF-8: where this account's virtual copy is looked for, or empty
  std::vector<std::string> protectedFolders;  // UTF-8: the folders Windows virtualises
  ConnectedInputs inputs;
  CalibrationRequest request;
  bool usesShownPlan = false;  // Write of the plan shown, against the file it was planned on
  FileState old;
  CalibrationPlan plan;
  FileState undoWritten, undoPrevious;  // Undo: `request` is the undone write's
};

struct FileJobResult {
  FileError readError;
  FileState old;
  DetailedPlan plan;
  bool nothingToWrite = false;
  bool wrote = false;
  ProvenWrite write;
  bool virtualLooked = false;  // virtualCopy says what was found or set aside
  VirtualCopy virtualCopy;
};

// On the worker: looks for the virtual copy, reads, plans, proves and, for Write, writes; or
// undoes; or sets the virtual copy aside.
FileJobResult runFileJob(const FileSystem& files, const FileJob& job);

}  // namespace modacq_assistant
