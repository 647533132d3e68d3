// The file operations that the calibration file's reading and writing are made of, as a record of
// functions: one implementation per platform (file_system_posix.cpp, file_system_win32.cpp), and
// in the tests one that can make any step fail. Every path is absolute and UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace modacq_assistant {

// What went wrong, in the classes the assistant explains differently to the teacher.
enum class FileErrorKind {
  None,
  NotFound,          // no such file
  FolderNotFound,    // the folder (or one above it) does not exist
  AlreadyExists,     // a file of that name is there (making a new file)
  AccessDenied,      // this account may not do it
  ReadOnly,          // the file is marked read-only
  WriteProtected,    // the medium cannot be written: a locked SD card, a protected USB key
  SharingViolation,  // another program holds the file open
  Unsupported,       // the file system cannot do this operation (a network share, say)
  NotAFile,          // a folder or a device has the file's name
  NotAFolder,        // the folder's name is a file
  TooLarge,          // too large to be read whole here (2 GiB or more for a 32-bit program)
  NoMemory,          // not enough memory to hold it
  BadName,           // the name cannot be given to the system (not UTF-8)
  Other,             // the system's error, by its number and words
};

struct FileError {
  FileErrorKind kind = FileErrorKind::None;
  std::string systemMessage{};  // the system's words, UTF-8, when there are some
  std::string path{};           // the file or folder it is about, UTF-8, when known
  std::uint32_t systemCode = 0;  // the system's number for it (Windows' error, errno), 0: none
};

inline bool failed(const FileError& error) { return error.kind != FileErrorKind::None; }

enum class EntryKind { Absent, File, Folder, Other };

// A file's last-write time in the platform's own units; known only when it could be read.
struct FileTime {
  bool known = false;
  std::int64_t ticks = 0;
};

struct FileSystem {
  // What the path names now, and a file's time.
  std::function<FileError(const std::string& path, EntryKind& kind, FileTime& time)> inspect;
  // A whole file, others allowed to read and write it meanwhile.
  std::function<FileError(const std::string& path, std::string& bytes)> readWhole;
  // A whole file opened as the driver opens its calibration file: others may read it meanwhile,
  // never write it. A file another program holds open for writing cannot be read
  // (SharingViolation), by the driver either.
  std::function<FileError(const std::string& path, std::string& bytes)> readAsDriver;
  // A new file, made only if the name is free (AlreadyExists otherwise), written whole, given
  // `time` when known, and flushed to the disk before it is closed; nothing is left on failure.
  std::function<FileError(const std::string& path, std::string_view bytes, const FileTime& time)>
      writeNew;
  // Renames `from` to `to`, flushed; an existing `to` is replaced only when `replace` is true.
  std::function<FileError(const std::string& from, const std::string& to, bool replace)> move;
  // Puts `replacement` in the place of `target` in one step, keeping the target's attributes and
  // rights, the old target renamed to `backup` (replaced if there). Unsupported where the system
  // has no such step. On failure, `targetAtBackup` says that the old target was renamed to
  // `backup` and not put back.
  std::function<FileError(const std::string& target, const std::string& replacement,
                          const std::string& backup, bool& targetAtBackup)>
      replace;
  std::function<FileError(const std::string& path)> remove;
  // Waits before an operation is tried again (a file held open elsewhere).
  std::function<void(int milliseconds)> pause;
  // The path's separator, and whether a path is absolute.
  char separator = '/';
  std::function<bool(std::string_view path)> isAbsolute;
};

// The system's own file operations.
FileSystem platformFileSystem();

// `folder` and `name` joined by the separator.
std::string pathIn(const FileSystem& files, const std::string& folder, std::string_view name);

}  // namespace modacq_assistant
