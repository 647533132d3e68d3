#include "tools/assistant/calibration_store.h"

#include <functional>
#include <string>

#include "driver/acquisition/calibration/calibration_rules.h"

namespace modacq_assistant {
namespace {

constexpr int scratchNameTries = 100;

// The operation, tried again while another program holds the file open.
template <typename Operation>
FileError retried(const FileSystem& files, Operation operation) {
  FileError error = operation();
  for (int attempt = 1; attempt < sharingRetries && error.kind == FileErrorKind::SharingViolation;
       ++attempt) {
    files.pause(sharingRetryPauseMs);
    error = operation();
  }
  return error;
}

FileError inspectFolder(const FileSystem& files, const std::string& folder) {
  EntryKind kind = EntryKind::Absent;
  FileTime time;
  FileError error = files.inspect(folder, kind, time);
  if (failed(error)) return error;
  if (kind == EntryKind::Absent) return {FileErrorKind::FolderNotFound, {}, folder};
  if (kind != EntryKind::Folder) return {FileErrorKind::NotAFolder, {}, folder};
  return {};
}

// `base` in the folder, or base with a number after the first try.
std::string numberedName(const FileSystem& files, const std::string& folder,
                         std::string_view base, int n) {
  std::string path = pathIn(files, folder, base);
  if (n > 0) path += std::to_string(n);
  return path;
}

// Tries `place` on `base` in the folder, then on base with a number, until it answers anything
// but AlreadyExists or 100 names were tried; `path` is the last name tried.
template <typename Place>
FileError atFirstFreeName(const FileSystem& files, const std::string& folder,
                          std::string_view base, std::string& path, Place place) {
  FileError error;
  for (int n = 0; n < scratchNameTries; ++n) {
    path = numberedName(files, folder, base, n);
    error = place(path);
    if (error.kind != FileErrorKind::AlreadyExists) return error;
  }
  return error;
}

// A new file of `bytes` under `base` or, when that name is taken, under base with a number; its
// name in `path`.
FileError writeScratch(const FileSystem& files, const std::string& folder, std::string_view base,
                       std::string_view bytes, const FileTime& time, std::string& path) {
  return atFirstFreeName(files, folder, base, path, [&](const std::string& name) {
    return files.writeNew(name, bytes, time);
  });
}

// A name beside the others, `base` or base with a number, that nothing has yet.
FileError freeName(const FileSystem& files, const std::string& folder, const std::string& base,
                   std::string& path) {
  return atFirstFreeName(files, folder, base, path, [&](const std::string& name) -> FileError {
    EntryKind kind = EntryKind::Absent;
    FileTime time;
    if (FileError error = files.inspect(name, kind, time); failed(error)) return error;
    if (kind == EntryKind::Absent) return {};
    return {FileErrorKind::AlreadyExists, {}, name};
  });
}

// What is at `path` must be a file or nothing, for a copy to go there.
FileError mayHoldAFile(const FileSystem& files, const std::string& path, bool& exists) {
  EntryKind kind = EntryKind::Absent;
  FileTime time;
  FileError error = files.inspect(path, kind, time);
  if (failed(error)) return error;
  exists = kind != EntryKind::Absent;
  if (exists && kind != EntryKind::File) return {FileErrorKind::NotAFile, {}, path};
  return {};
}

StoreResult failure(StoreResult result, StoreStep step, FileError error) {
  result.failedStep = step;
  result.error = std::move(error);
  return result;
}

// sens_dat.dat.orig, once: the file as it is now, before the first change. Made under a scratch
// name and renamed without replacing, so that it is whole or absent and never overwritten. A
// sens_dat.dat.bak already there is not the assistant's: it is set aside first, never to be
// replaced by a later write's copy (and put back if the first copy cannot be made).
FileError keepOriginal(const FileSystem& files, const std::string& folder,
                       const FileState& current, StoreResult& result) {
  bool exists = false;
  if (FileError error = mayHoldAFile(files, result.originalPath, exists); failed(error)) {
    return error;
  }
  if (exists) return {};
  EntryKind backupKind = EntryKind::Absent;
  FileTime backupTime;
  if (FileError error = files.inspect(result.backupPath, backupKind, backupTime); failed(error)) {
    return error;
  }
  if (backupKind == EntryKind::File) {
    FileError error = moveToFreeName(files, result.backupPath, folder, calibrationOwnBackupName,
                                     result.ownBackupPath);
    if (failed(error)) return error;
  }
  std::string scratch;
  const std::string scratchBase = std::string(calibrationOriginalName) + ".new";
  FileError error = writeScratch(files, folder, scratchBase,
                                 current.exists ? std::string_view(current.bytes) : "",
                                 current.time, scratch);
  if (!failed(error)) {
    error = retried(files, [&] { return files.move(scratch, result.originalPath, false); });
    if (error.kind == FileErrorKind::AlreadyExists) error = {};  // made meanwhile: it is kept
    else if (!failed(error)) result.originalMade = true;
    if (failed(error) || !result.originalMade) files.remove(scratch);
  }
  if (failed(error) && !result.ownBackupPath.empty() &&
      !failed(files.move(result.ownBackupPath, result.backupPath, false))) {
    result.ownBackupPath.clear();
  }
  return error;
}

// A copy of the file as it is now, whole under a scratch name beside the others, to become
// sens_dat.dat.bak once the new file is in place.
FileError copyAside(const FileSystem& files, const std::string& folder, const FileState& current,
                    std::string& copy) {
  const std::string scratchBase = std::string(calibrationBackupName) + ".new";
  return writeScratch(files, folder, scratchBase, current.bytes, current.time, copy);
}

// The old file, kept at `aside`, becomes sens_dat.dat.bak, replacing the copy an earlier write
// kept there; where that rename fails it stays kept under the name it has.
void settleBackup(const FileSystem& files, const std::string& aside, bool backupThere,
                  StoreResult& result) {
  result.previousKept = true;
  if (failed(retried(files, [&] { return files.move(aside, result.backupPath, true); }))) {
    result.backupPath = aside;
  } else {
    result.previousReplaced = backupThere;
  }
}

// The new file, written beside the old one, takes its place; the old one becomes the previous
// copy only once the new one is there, so that a failure on the way costs no copy.
void putInPlace(const FileSystem& files, const std::string& folder, const FileState& current,
                const std::string& newText, bool backupThere, StoreResult& result) {
  std::string scratch;
  FileError error = writeScratch(files, folder, calibrationNewName, newText, {}, scratch);
  if (failed(error)) {
    result = failure(result, StoreStep::WriteNew, error);
    return;
  }
  if (!current.exists) {
    // No replacing: a file made meanwhile by someone else stays theirs.
    error = retried(files, [&] { return files.move(scratch, result.targetPath, false); });
    if (failed(error)) {
      files.remove(scratch);
      result = failure(result, StoreStep::PutInPlace, error);
      return;
    }
    result.written = true;
    return;
  }
  // The old file goes to a free name first and only then over the previous copy, so that a
  // replace that fails half way, putting the old file back, never costs the previous copy.
  std::string oldAside;
  if (FileError free = freeName(files, folder, std::string(calibrationBackupName) + ".old", oldAside);
      failed(free)) {
    files.remove(scratch);
    result = failure(result, StoreStep::KeepPrevious, free);
    return;
  }
  bool targetAtBackup = false;
  error = retried(files, [&] {
    targetAtBackup = false;
    return files.replace(result.targetPath, scratch, oldAside, targetAtBackup);
  });
  if (!failed(error)) {
    result.written = true;
    settleBackup(files, oldAside, backupThere, result);
    return;
  }
  if (error.kind == FileErrorKind::Unsupported) {
    // The same guarantees in two renames: a copy of the old file beside it, the new file over
    // the old, and only then the copy over the previous one.
    std::string copy;
    if (FileError kept = copyAside(files, folder, current, copy); failed(kept)) {
      files.remove(scratch);
      result = failure(result, StoreStep::KeepPrevious, kept);
      return;
    }
    error = retried(files, [&] { return files.move(scratch, result.targetPath, true); });
    if (!failed(error)) {
      result.written = true;
      settleBackup(files, copy, backupThere, result);
      return;
    }
    files.remove(copy);
  } else if (targetAtBackup) {
    // The old file went to the backup name and the new one could not take its place: the old
    // one comes back.
    const FileError back =
        retried(files, [&] { return files.move(oldAside, result.targetPath, false); });
    result.oldOnlyAtBackup = failed(back);
    if (result.oldOnlyAtBackup) result.backupPath = oldAside;
  }
  files.remove(scratch);
  result = failure(result, StoreStep::PutInPlace, error);
}

// The folder's sens_dat.dat, each read made by `read`, tried again while held open when `retry`.
FileError readState(const FileSystem& files, const std::string& folder, FileState& state,
                    const std::function<FileError(const std::string&, std::string&)>& read,
                    bool retry) {
  state = {};
  if (FileError error = inspectFolder(files, folder); failed(error)) return error;
  const std::string path = pathIn(files, folder, modacq::calibrationFileName);
  EntryKind kind = EntryKind::Absent;
  FileError error = files.inspect(path, kind, state.time);
  if (failed(error)) return error;
  if (kind == EntryKind::Absent) return {};  // no file yet: the defaults are in force
  if (kind != EntryKind::File) return {FileErrorKind::NotAFile, {}, path};
  const auto once = [&] { return read(path, state.bytes); };
  error = retry ? retried(files, once) : once();
  if (failed(error)) {
    state = {};
    return error;
  }
  state.exists = true;
  return {};
}

}  // namespace

std::string pathIn(const FileSystem& files, const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != files.separator && path.back() != '/') {
    path += files.separator;
  }
  path += name;
  return path;
}

FileError moveToFreeName(const FileSystem& files, const std::string& from,
                         const std::string& folder, std::string_view base, std::string& to) {
  const FileError error = atFirstFreeName(files, folder, base, to, [&](const std::string& name) {
    return files.move(from, name, false);
  });
  if (failed(error)) to.clear();
  return error;
}

FileError readCalibrationState(const FileSystem& files, const std::string& folder,
                               FileState& state) {
  return readState(files, folder, state, files.readWhole, true);
}

FileError readCalibrationAsDriver(const FileSystem& files, const std::string& folder,
                                  FileState& state) {
  return readState(files, folder, state, files.readAsDriver, false);
}

StoreResult storeCalibrationText(const FileSystem& files, const std::string& folder,
                                 const FileState& expected,
                                 const std::optional<std::string>& newText) {
  StoreResult result;
  result.targetPath = pathIn(files, folder, modacq::calibrationFileName);
  result.originalPath = pathIn(files, folder, calibrationOriginalName);
  result.backupPath = pathIn(files, folder, calibrationBackupName);
  if (FileError error = inspectFolder(files, folder); failed(error)) {
    return failure(result, StoreStep::Folder, error);
  }
  FileState current;
  if (FileError error = readCalibrationState(files, folder, current); failed(error)) {
    return failure(result, StoreStep::ReadCurrent, error);
  }
  if (!sameContent(current, expected)) return failure(result, StoreStep::CheckUnchanged, {});
  if (!newText && !current.exists) {
    result.written = true;  // no file, as asked
    return result;
  }
  bool backupThere = false;
  if (FileError error = mayHoldAFile(files, result.backupPath, backupThere);
      failed(error) && current.exists) {
    return failure(result, StoreStep::KeepPrevious, error);
  }
  if (FileError error = keepOriginal(files, folder, current, result); failed(error)) {
    return failure(result, StoreStep::KeepOriginal, error);
  }
  if (!result.ownBackupPath.empty()) backupThere = false;  // set aside, never replaced
  if (newText) {
    putInPlace(files, folder, current, *newText, backupThere, result);
    return result;
  }
  // Back to no file: a copy beside it, the file removed, then the copy as the previous one.
  std::string copy;
  if (FileError error = copyAside(files, folder, current, copy); failed(error)) {
    return failure(result, StoreStep::KeepPrevious, error);
  }
  if (FileError error = retried(files, [&] { return files.remove(result.targetPath); });
      failed(error)) {
    files.remove(copy);
    return failure(result, StoreStep::Remove, error);
  }
  result.written = true;
  settleBackup(files, copy, backupThere, result);
  return result;
}

}  // namespace modacq_assistant
