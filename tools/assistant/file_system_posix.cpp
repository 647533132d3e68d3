// The assistant's file operations on POSIX systems. A new file is made with a new file's rights;
// a replaced one gives its rights to the file that takes its place. There is no one-step replace
// with a backup: the portable sequence keeps the copy and renames over the old file instead.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "tools/assistant/file_system.h"

namespace modacq_assistant {
namespace {

FileError errorOf(int error, const std::string& path) {
  FileErrorKind kind = FileErrorKind::Other;
  switch (error) {
    case ENOENT: kind = FileErrorKind::NotFound; break;
    case ENOTDIR: kind = FileErrorKind::NotAFolder; break;
    case EEXIST: kind = FileErrorKind::AlreadyExists; break;
    case EACCES:
    case EPERM: kind = FileErrorKind::AccessDenied; break;
    case EROFS: kind = FileErrorKind::WriteProtected; break;
    case ENOMEM: kind = FileErrorKind::NoMemory; break;
    case EFBIG:
    case EOVERFLOW: kind = FileErrorKind::TooLarge; break;
    case EISDIR: kind = FileErrorKind::NotAFile; break;
    case ENOSYS:
    case EOPNOTSUPP: kind = FileErrorKind::Unsupported; break;
    default: break;
  }
  return {kind, std::generic_category().message(error), path, static_cast<std::uint32_t>(error)};
}

std::string folderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

void flushFolder(const std::string& path) {
  const int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // the rename on the disk too; a folder that cannot be flushed still has it
  close(fd);
}

FileError inspect(const std::string& path, EntryKind& kind, FileTime& time) {
  struct stat st {};
  kind = EntryKind::Absent;
  time = {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return errorOf(errno, path);
  }
  kind = S_ISREG(st.st_mode) ? EntryKind::File : S_ISDIR(st.st_mode) ? EntryKind::Folder
                                                                       : EntryKind::Other;
  time.known = true;
  time.ticks = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return {};
}

FileError readWhole(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Not blocking on a pipe of that name: it is refused as not a regular file.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errorOf(errno, path);
  struct stat st {};
  FileError error;
  if (fstat(fd, &st) != 0) {
    error = errorOf(errno, path);
  } else if (!S_ISREG(st.st_mode)) {
    error = {FileErrorKind::NotAFile, {}, path};
  } else {
    char chunk[65536];
    try {
      for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
          error = errorOf(errno, path);
          break;
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
      }
    } catch (const std::bad_alloc&) {
      error = {FileErrorKind::NoMemory, {}, path};
    }
  }
  close(fd);
  if (failed(error)) bytes.clear();
  return error;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

FileError writeNew(const std::string& path, std::string_view bytes, const FileTime& time) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errorOf(errno, path);
  timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
  if (time.known) times[1] = {time.ticks / 1000000000, time.ticks % 1000000000};
  bool ok = writeAll(fd, bytes) && fsync(fd) == 0 && (!time.known || futimens(fd, times) == 0);
  FileError error = ok ? FileError{} : errorOf(errno, path);
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errorOf(errno, path);
  }
  if (!ok) unlink(path.c_str());
  return error;
}

FileError move(const std::string& from, const std::string& to, bool replace) {
  if (replace) {
    // The file that takes the place gets the rights of the one it replaces.
    struct stat old {};
    if (stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode)) chmod(from.c_str(), old.st_mode & 07777);
    if (rename(from.c_str(), to.c_str()) != 0) return errorOf(errno, errno == ENOENT ? from : to);
  } else {
    // link then unlink: a name that is taken stays its owner's.
    if (link(from.c_str(), to.c_str()) != 0) return errorOf(errno, errno == ENOENT ? from : to);
    unlink(from.c_str());
  }
  flushFolder(to);
  return {};
}

FileError replace(const std::string&, const std::string&, const std::string&, bool& targetAtBackup) {
  targetAtBackup = false;
  return {FileErrorKind::Unsupported, {}, {}};
}

FileError remove(const std::string& path) {
  if (unlink(path.c_str()) != 0) return errorOf(errno, path);
  flushFolder(path);
  return {};
}

}  // namespace

FileSystem platformFileSystem() {
  FileSystem files;
  files.inspect = inspect;
  files.readWhole = readWhole;
  files.readAsDriver = readWhole;  // no sharing modes here: the driver's read is the same
  files.writeNew = writeNew;
  files.move = move;
  files.replace = replace;
  files.remove = remove;
  files.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  files.separator = '/';
  files.isAbsolute = [](std::string_view path) { return !path.empty() && path.front() == '/'; };
  return files;
}

}  // namespace modacq_assistant
