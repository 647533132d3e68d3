// Why the program started as administrator wrote nothing: the reasons its exit code carries
// and the calibration session tells. Portable.
#pragma once

namespace modacq_assistant {

// Why a folder is not one the administrator's write goes into (tools/assistant/elevated_folder.h).
enum class FolderRefusal {
  None,
  NotAbsolute,      // not of the form X:\... (relative, or X: without its backslash)
  NetworkPath,      // \\server\share: another machine's folder
  VerbatimPath,     // \\?\...: a path Windows takes without its own checks
  DevicePath,       // \\.\...: a device, not a folder of a drive
  NotPlainName,     // a folder named ".", "..", empty, ending in a dot or blank, or holding a
                    // character Windows names do not hold (<>:"/|?* or a control)
  NotFixedDrive,    // the drive is removable, a network drive, a CD or a RAM disk
  LinkOnTheWay,     // a junction or a symbolic link
  NotWhereNamed,    // the folder opened is another one than its name says
  CannotBeChecked,  // a folder's attributes could not be read (it does not exist, say)
};

enum class ElevatedRefusal {
  BadRequest,     // its command line is not a request of the window's
  Folder,         // the folder's reason says why
  InputNotGiven,  // the driver loaded from that folder gives no sensor on the input
  PlanRefused,    // the planner's reason (and the inputs it names)
  NothingToUndo,  // the folder has no copy to put back
};

enum class ElevatedFailure {
  DriverNotLoaded,  // the driver did not load from the program's folder
  NoWindow,         // its window could not be shown
  Other,            // it ended with a code no run of it gives
};

// What the session's outcome keeps of an administrator's run that wrote nothing.
struct ElevationDetail {
  ElevatedRefusal refusal = ElevatedRefusal::BadRequest;
  FolderRefusal folder = FolderRefusal::None;
  ElevatedFailure failure = ElevatedFailure::Other;
  unsigned windowsError = 0;  // it could not be started: the system's error
  bool undo = false;          // the run was an undo
};

}  // namespace modacq_assistant
