#include "assistant/calibration_store.h"

#include <string>

#include "acquisition/calibration/calibration_rules.h"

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
  if (kind == EntryKind::Absent) return {FileErrorKind::FolderNotFound, {}};
  if (kind != EntryKind::Folder) return {FileErrorKind::NotAFolder, {}};
  return {};
}

// A new file of `bytes` under `base` or, when that name is taken, under base with a number; its
// name in `path`.
FileError writeScratch(const FileSystem& files, const std::string& folder, std::string_view base,
                       std::string_view bytes, const FileTime& time, std::string& path) {
  FileError error;
  for (int n = 0; n < scratchNameTries; ++n) {
    path = pathIn(files, folder, base);
    if (n > 0) path += std::to_string(n);
    error = files.writeNew(path, bytes, time);
    if (error.kind != FileErrorKind::AlreadyExists) return error;
  }
  return error;
}

// A name beside the others, `base` or base with a number, that nothing has yet.
FileError freeName(const FileSystem& files, const std::string& folder, const std::string& base,
                   std::string& path) {
  for (int n = 0; n < scratchNameTries; ++n) {
    path = pathIn(files, folder, base);
    if (n > 0) path += std::to_string(n);
    EntryKind kind = EntryKind::Absent;
    FileTime time;
    if (FileError error = files.inspect(path, kind, time); failed(error)) return error;
    if (kind == EntryKind::Absent) return {};
  }
  return {FileErrorKind::AlreadyExists, {}};
}

// What is at `path` must be a file or nothing, for a copy to go there.
FileError mayHoldAFile(const FileSystem& files, const std::string& path, bool& exists) {
  EntryKind kind = EntryKind::Absent;
  FileTime time;
  FileError error = files.inspect(path, kind, time);
  if (failed(error)) return error;
  exists = kind != EntryKind::Absent;
  if (exists && kind != EntryKind::File) return {FileErrorKind::NotAFile, {}};
  return {};
}

StoreResult failure(StoreResult result, StoreStep step, FileError error) {
  result.failedStep = step;
  result.error = std::move(error);
  return result;
}

// sens_dat.dat.orig, once: the file as it is now, before the first change. Made under a scratch
// name and renamed without replacing, so that it is whole or absent and never overwritten.
FileError keepOriginal(const FileSystem& files, const std::string& folder,
                       const FileState& current, StoreResult& result) {
  bool exists = false;
  if (FileError error = mayHoldAFile(files, result.originalPath, exists); failed(error)) {
    return error;
  }
  if (exists) return {};
  std::string scratch;
  const std::string scratchBase = std::string(calibrationOriginalName) + ".new";
  FileError error = writeScratch(files, folder, scratchBase,
                                 current.exists ? std::string_view(current.bytes) : "",
                                 current.time, scratch);
  if (failed(error)) return error;
  error = retried(files, [&] { return files.move(scratch, result.originalPath, false); });
  if (error.kind == FileErrorKind::AlreadyExists) error = {};  // made meanwhile: it is kept
  else if (!failed(error)) result.originalMade = true;
  if (failed(error) || !result.originalMade) files.remove(scratch);
  return error;
}

// sens_dat.dat.bak: a copy of the file as it is now, whole under a scratch name, then renamed
// over the previous copy.
FileError keepPreviousByCopy(const FileSystem& files, const std::string& folder,
                             const FileState& current, StoreResult& result) {
  std::string scratch;
  const std::string scratchBase = std::string(calibrationBackupName) + ".new";
  FileError error = writeScratch(files, folder, scratchBase, current.bytes, current.time, scratch);
  if (failed(error)) return error;
  error = retried(files, [&] { return files.move(scratch, result.backupPath, true); });
  if (failed(error)) files.remove(scratch);
  else result.previousKept = true;
  return error;
}

// The new file, written beside the old one, takes its place.
void putInPlace(const FileSystem& files, const std::string& folder, const FileState& current,
                const std::string& newText, StoreResult& result) {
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
    if (failed(retried(files, [&] { return files.move(oldAside, result.backupPath, true); }))) {
      result.backupPath = oldAside;  // the old file is kept, under the name it went to
    }
    result.previousKept = true;
    return;
  }
  if (error.kind == FileErrorKind::Unsupported) {
    // The same guarantees in two renames: the copy first, then the new file over the old.
    if (FileError kept = keepPreviousByCopy(files, folder, current, result); failed(kept)) {
      files.remove(scratch);
      result = failure(result, StoreStep::KeepPrevious, kept);
      return;
    }
    error = retried(files, [&] { return files.move(scratch, result.targetPath, true); });
    if (!failed(error)) {
      result.written = true;
      return;
    }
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

}  // namespace

std::string pathIn(const FileSystem& files, const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != files.separator && path.back() != '/') {
    path += files.separator;
  }
  path += name;
  return path;
}

FileError readCalibrationState(const FileSystem& files, const std::string& folder,
                               FileState& state) {
  state = {};
  if (FileError error = inspectFolder(files, folder); failed(error)) return error;
  const std::string path = pathIn(files, folder, modacq::calibrationFileName);
  EntryKind kind = EntryKind::Absent;
  FileError error = files.inspect(path, kind, state.time);
  if (failed(error)) return error;
  if (kind == EntryKind::Absent) return {};  // no file yet: the defaults are in force
  if (kind != EntryKind::File) return {FileErrorKind::NotAFile, {}};
  error = retried(files, [&] { return files.readWhole(path, state.bytes); });
  if (failed(error)) {
    state = {};
    return error;
  }
  state.exists = true;
  return {};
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
  if (current.exists) {
    bool backupExists = false;
    if (FileError error = mayHoldAFile(files, result.backupPath, backupExists); failed(error)) {
      return failure(result, StoreStep::KeepPrevious, error);
    }
  }
  if (FileError error = keepOriginal(files, folder, current, result); failed(error)) {
    return failure(result, StoreStep::KeepOriginal, error);
  }
  if (newText) {
    putInPlace(files, folder, current, *newText, result);
    return result;
  }
  // Back to no file: the file is kept as the previous copy, then removed.
  if (FileError error = keepPreviousByCopy(files, folder, current, result); failed(error)) {
    return failure(result, StoreStep::KeepPrevious, error);
  }
  if (FileError error = retried(files, [&] { return files.remove(result.targetPath); });
      failed(error)) {
    return failure(result, StoreStep::Remove, error);
  }
  result.written = true;
  return result;
}

}  // namespace modacq_assistant
