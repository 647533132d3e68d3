// The calibration file in its folder, read and replaced so that nothing a teacher had is lost: the
// file as it was before the assistant first changed it in that folder is kept once and for all
// (sens_dat.dat.orig, its bytes and its time; empty when there was no file), the file as it was
// before each write is kept as sens_dat.dat.bak, and sens_dat.dat itself is at every moment
// either the old file or the new one, whole. Portable: the steps go through a FileSystem.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/assistant/file_system.h"

namespace modacq_assistant {

inline constexpr std::string_view calibrationOriginalName = "sens_dat.dat.orig";
inline constexpr std::string_view calibrationBackupName = "sens_dat.dat.bak";
inline constexpr std::string_view calibrationNewName = "sens_dat.dat.new";
// Where a sens_dat.dat.bak that was there before the assistant's first change is set aside.
inline constexpr std::string_view calibrationOwnBackupName = "sens_dat.dat.bak.orig";

// A file as read: whether it exists, its bytes and time.
struct FileState {
  bool exists = false;
  std::string bytes;
  FileTime time;
};

inline bool sameContent(const FileState& a, const FileState& b) {
  return a.exists == b.exists && (!a.exists || a.bytes == b.bytes);
}

// How often, and how long apart, a step on a file held open elsewhere is tried before giving up.
inline constexpr int sharingRetries = 10;
inline constexpr int sharingRetryPauseMs = 200;

// The folder's sens_dat.dat (absent: exists false, not a failure), retried while another program
// holds it open. A folder that does not exist, or a folder of the file's name, is a failure.
FileError readCalibrationState(const FileSystem& files, const std::string& folder,
                               FileState& state);

// The folder's sens_dat.dat as the driver reads it when it loads there: opened once, others'
// writes refused, so that a file held open for writing elsewhere fails here as it did for the
// driver (which then gave every input its defaults).
FileError readCalibrationAsDriver(const FileSystem& files, const std::string& folder,
                                  FileState& state);

// Renames `from` to `base` in the folder or, when that name is taken, to base with a number,
// never replacing a file; the name it took in `to` (empty on failure).
FileError moveToFreeName(const FileSystem& files, const std::string& from,
                         const std::string& folder, std::string_view base, std::string& to);

// The steps of a write, in their order; the one that failed.
enum class StoreStep {
  None,
  Folder,          // the folder is not there or not a folder
  ReadCurrent,     // the file could not be read again
  CheckUnchanged,  // the file is not what the write was planned on: nothing written
  KeepOriginal,    // sens_dat.dat.orig could not be made
  WriteNew,        // the new file could not be written beside the old
  KeepPrevious,    // the old file could not be kept as sens_dat.dat.bak
  PutInPlace,      // the new file could not take the old one's place
  Remove,          // the file could not be removed (going back to no file)
};

struct StoreResult {
  StoreStep failedStep = StoreStep::None;
  FileError error;
  bool written = false;          // sens_dat.dat now holds the new text (or is gone, for none)
  bool originalMade = false;     // sens_dat.dat.orig was made by this write
  bool previousKept = false;     // sens_dat.dat.bak now holds the file as it was
  bool previousReplaced = false;  // and the copy an earlier write had kept there is replaced
  std::string ownBackupPath;     // a sens_dat.dat.bak there before the assistant's first change
                                 // in the folder, set aside under this name, never replaced
  bool oldOnlyAtBackup = false;  // failed after the old file was renamed sens_dat.dat.bak and
                                 // it could not be renamed back: the folder has no sens_dat.dat
  std::string targetPath, originalPath, backupPath;
};

// Replaces the folder's sens_dat.dat, which must still be `expected`, by `newText` (nullopt: no
// file), keeping the copies above. On any failure sens_dat.dat is as `expected` says (but for
// oldOnlyAtBackup, which names where it is), sens_dat.dat.orig is as it was or newly made from
// it, sens_dat.dat.bak is as it was (or set aside, as ownBackupPath says), and the scratch
// copies are removed. The previous copy replaces sens_dat.dat.bak only once the new file is in
// place; where it cannot, it is kept under the scratch name backupPath gives.
StoreResult storeCalibrationText(const FileSystem& files, const std::string& folder,
                                 const FileState& expected,
                                 const std::optional<std::string>& newText);

}  // namespace modacq_assistant
