// The calibration file in its folder, on POSIX systems: read whole; written to a new file beside
// it, flushed, the old one copied to the backup name, then renamed into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "acquisition/calibration_rules.h"
#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"

namespace modacq_assistant {
namespace {

constexpr int tempNameTries = 100;

std::string pathIn(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

WriteResult failure(WriteFault fault, int error) {
  return {fault, std::generic_category().message(error)};
}

WriteResult failure(WriteFault fault, const char* reason) { return {fault, reason}; }

constexpr const char* notAFile = "it is not a regular file (a folder or a device has its name)";
constexpr const char* notAFolder = "it is not a folder";

// The folder exists and is a directory; the current folder when the path is empty.
bool folderUsable(const std::string& folder, WriteFault fault, WriteResult& result) {
  struct stat st {};
  if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0) {
    result = failure(fault, errno);
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    result = failure(fault, notAFolder);
    return false;
  }
  return true;
}

bool readAll(int fd, std::string& text) {
  std::string buffer;
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    buffer.append(chunk, static_cast<std::size_t>(got));
  }
  text.swap(buffer);
  return true;
}

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// A file of the text under a name of its own beside the target (the base name, then the base
// name with a number), flushed to the disk; its name in `path`. It gets the old file's mode if
// there is one, else a new file's. Nothing is left on failure.
bool writeNewFile(const std::string& folder, std::string_view baseName, std::string_view text,
                  const std::optional<mode_t>& mode, std::string& path, int& error) {
  int fd = -1;
  for (int n = 0; n < tempNameTries && fd < 0; ++n) {
    path = pathIn(folder, baseName);
    if (n > 0) path += std::to_string(n);
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = errno;
    return false;
  }
  // The mode asked at creation went through the umask; the old file's is given back whole.
  bool ok = (!mode || fchmod(fd, *mode) == 0) && writeAll(fd, text) && fsync(fd) == 0;
  if (!ok) error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(path.c_str());
    return false;
  }
  return true;
}

void flushFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // the renames on the disk too; a folder that cannot be flushed still has them
  close(fd);
}

}  // namespace

bool readCalibrationFile(const std::string& folderUtf8, std::string& text, WriteResult& result) {
  result = {};
  text.clear();
  if (!folderUsable(folderUtf8, WriteFault::CannotReadOld, result)) return false;
  const std::string path = pathIn(folderUtf8, modacq::calibrationFileName);
  // Not blocking on a pipe of that name: it is refused below as not a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return true;  // no file yet: the defaults are in force
    result = failure(WriteFault::CannotReadOld, errno);
    return false;
  }
  struct stat st {};
  bool ok = false;
  if (fstat(fd, &st) != 0) {
    result = failure(WriteFault::CannotReadOld, errno);
  } else if (!S_ISREG(st.st_mode)) {
    result = failure(WriteFault::CannotReadOld, notAFile);
  } else if (!readAll(fd, text)) {
    result = failure(WriteFault::CannotReadOld, errno);
  } else {
    ok = true;
  }
  close(fd);
  if (!ok) text.clear();
  return ok;
}

WriteResult writeCalibrationFile(const std::string& folderUtf8, std::string_view text) {
  WriteResult result;
  if (!folderUsable(folderUtf8, WriteFault::CannotWriteNew, result)) return result;
  const std::string target = pathIn(folderUtf8, modacq::calibrationFileName);
  const std::string backup = pathIn(folderUtf8, calibrationBackupName);

  // What is there now: refused before anything is written if the rename could only fail.
  struct stat old {};
  const bool oldExists = stat(target.c_str(), &old) == 0;
  if (!oldExists && errno != ENOENT) return failure(WriteFault::CannotReadOld, errno);
  if (oldExists && !S_ISREG(old.st_mode)) return failure(WriteFault::CannotReplace, notAFile);
  struct stat kept {};
  if (oldExists && stat(backup.c_str(), &kept) == 0 && !S_ISREG(kept.st_mode)) {
    return failure(WriteFault::CannotKeepCopy, notAFile);
  }
  const std::optional<mode_t> mode =
      oldExists ? std::optional<mode_t>(old.st_mode & 07777) : std::nullopt;

  std::string newPath;
  int error = 0;
  if (!writeNewFile(folderUtf8, calibrationNewName, text, mode, newPath, error)) {
    return failure(WriteFault::CannotWriteNew, error);
  }

  if (oldExists) {
    // The backup is a copy of the file as it is now, written and flushed under a name of its
    // own and renamed over the previous backup, so that a backup is always whole.
    std::string oldText;
    WriteResult reading;
    if (!readCalibrationFile(folderUtf8, oldText, reading)) {
      unlink(newPath.c_str());
      return {WriteFault::CannotKeepCopy, reading.systemMessage};
    }
    std::string copyPath;
    const std::string copyBase = std::string(calibrationBackupName) + ".new";
    if (!writeNewFile(folderUtf8, copyBase, oldText, mode, copyPath, error)) {
      unlink(newPath.c_str());
      return failure(WriteFault::CannotKeepCopy, error);
    }
    if (rename(copyPath.c_str(), backup.c_str()) != 0) {
      error = errno;
      unlink(copyPath.c_str());
      unlink(newPath.c_str());
      return failure(WriteFault::CannotKeepCopy, error);
    }
  }
  if (rename(newPath.c_str(), target.c_str()) != 0) {
    error = errno;
    unlink(newPath.c_str());
    return failure(WriteFault::CannotReplace, error);
  }
  flushFolder(folderUtf8);
  return result;
}

}  // namespace modacq_assistant
