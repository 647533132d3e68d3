// The assistant's file operations on Windows: wide-character calls throughout (a folder may hold
// any letter), ReplaceFileW for the one-step replace, which Windows XP has; every error given
// with the file it is about, the system's number and words, and a class the window explains.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/acquisition/calibration/read_open_file_win32.h"
#include "tools/assistant/file_system.h"
#include "tools/assistant/windows_path.h"
#include "tools/client/system/system_text_win32.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/system/whole_write_win32.h"

namespace modacq_assistant {
namespace {


bool isReadOnly(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Another program holds the file open without letting it be renamed or removed: renaming over
// such a file answers "access denied", not a sharing violation, so it is asked directly.
bool isHeldOpen(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), DELETE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

// Why this account may not change the file at `path`: its read-only mark, another program
// holding it, or the rights themselves.
FileErrorKind deniedKind(const std::wstring& path) {
  if (path.empty()) return FileErrorKind::AccessDenied;
  if (isReadOnly(path)) return FileErrorKind::ReadOnly;
  if (isHeldOpen(path)) return FileErrorKind::SharingViolation;
  return FileErrorKind::AccessDenied;
}

FileErrorKind kindOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return FileErrorKind::NotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE: return FileErrorKind::FolderNotFound;
    case ERROR_DIRECTORY: return FileErrorKind::NotAFolder;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return FileErrorKind::AlreadyExists;
    case ERROR_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT: return FileErrorKind::AccessDenied;
    case ERROR_WRITE_PROTECT: return FileErrorKind::WriteProtected;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return FileErrorKind::SharingViolation;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return FileErrorKind::NoMemory;
    case ERROR_FILE_TOO_LARGE: return FileErrorKind::TooLarge;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_CALL_NOT_IMPLEMENTED: return FileErrorKind::Unsupported;
    default: return FileErrorKind::Other;
  }
}

// The error, about `path` (UTF-8 `pathUtf8`) unless it is the state of `other` that denied it:
// the file marked read-only or held open is the one named.
FileError errorOf(DWORD error, const std::string& pathUtf8, const std::wstring& path = {},
                  const std::string& otherUtf8 = {}, const std::wstring& other = {}) {
  FileError result{kindOf(error), modacq_client::windowsMessage(error), pathUtf8,
                   static_cast<std::uint32_t>(error)};
  if (result.kind == FileErrorKind::AccessDenied) {
    result.kind = deniedKind(path);
    if (result.kind == FileErrorKind::AccessDenied && !other.empty()) {
      result.kind = deniedKind(other);
      if (result.kind != FileErrorKind::AccessDenied) result.path = otherUtf8;
    }
  }
  return result;
}

FileError badName(const std::string& pathUtf8) {
  FileError error;
  error.kind = FileErrorKind::BadName;
  error.path = pathUtf8;
  return error;
}

FileError inspect(const std::string& pathUtf8, EntryKind& kind, FileTime& time) {
  kind = EntryKind::Absent;
  time = {};
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return badName(pathUtf8);
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return {};
    FileError failure = errorOf(error, pathUtf8);
    if (error == ERROR_PATH_NOT_FOUND) failure.kind = FileErrorKind::FolderNotFound;
    return failure;
  }
  kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
         : (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) != 0  ? EntryKind::Other
                                                                 : EntryKind::File;
  time.known = true;
  time.ticks = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
  return {};
}

// The whole file, opened with `sharing`. A read that fails with no error of the system's is
// one that could not hold the file: too large for this program, or no memory for it.
FileError readShared(const std::string& pathUtf8, std::string& bytes, DWORD sharing) {
  bytes.clear();
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return badName(pathUtf8);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return errorOf(GetLastError(), pathUtf8);
  FileError error;
  LARGE_INTEGER size{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    error = {FileErrorKind::NotAFile, {}, pathUtf8};
  } else if (!GetFileSizeEx(file, &size)) {
    error = errorOf(GetLastError(), pathUtf8);
  } else if (static_cast<std::uint64_t>(size.QuadPart) >= modacq::largestOpenFileRead) {
    error = {FileErrorKind::TooLarge, {}, pathUtf8};
  } else {
    SetLastError(ERROR_SUCCESS);
    if (!modacq::readOpenFile(file, bytes)) {
      const DWORD why = GetLastError();
      error = why != ERROR_SUCCESS ? errorOf(why, pathUtf8)
                                   : FileError{FileErrorKind::NoMemory, {}, pathUtf8};
    }
  }
  CloseHandle(file);
  if (failed(error)) bytes.clear();
  return error;
}

// Others may go on reading and writing it: a write checks it again before replacing it.
FileError readWhole(const std::string& pathUtf8, std::string& bytes) {
  return readShared(pathUtf8, bytes, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

// As the driver opens it: a file another program has open for writing cannot be opened.
FileError readAsDriver(const std::string& pathUtf8, std::string& bytes) {
  return readShared(pathUtf8, bytes, FILE_SHARE_READ);
}

FileError writeNew(const std::string& pathUtf8, std::string_view bytes, const FileTime& time) {
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return badName(pathUtf8);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return errorOf(GetLastError(), pathUtf8);
  bool ok = modacq_client::writeWholeBuffer(file, bytes);
  if (ok && time.known) {
    const auto ticks = static_cast<std::uint64_t>(time.ticks);
    const FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    ok = SetFileTime(file, nullptr, nullptr, &written) != FALSE;
    // The date too is on the disk before the file is said written.
    ok = ok && FlushFileBuffers(file);
  }
  FileError error = ok ? FileError{} : errorOf(GetLastError(), pathUtf8);
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = errorOf(GetLastError(), pathUtf8);
  }
  if (!ok) DeleteFileW(path.c_str());
  return error;
}

FileError move(const std::string& fromUtf8, const std::string& toUtf8, bool replace) {
  std::wstring from, to;
  if (!modacq_client::utf16FromUtf8(fromUtf8, from)) return badName(fromUtf8);
  if (!modacq_client::utf16FromUtf8(toUtf8, to)) return badName(toUtf8);
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExW(from.c_str(), to.c_str(), flags)) return {};
  const DWORD error = GetLastError();
  // The file moved is the one missing; a name taken, or refused, is the destination's.
  if (error == ERROR_FILE_NOT_FOUND) return errorOf(error, fromUtf8);
  return errorOf(error, toUtf8, to, fromUtf8, from);
}

FileError replace(const std::string& targetUtf8, const std::string& replacementUtf8,
                  const std::string& backupUtf8, bool& targetAtBackup) {
  targetAtBackup = false;
  std::wstring target, replacement, backup;
  if (!modacq_client::utf16FromUtf8(targetUtf8, target)) return badName(targetUtf8);
  if (!modacq_client::utf16FromUtf8(replacementUtf8, replacement)) return badName(replacementUtf8);
  if (!modacq_client::utf16FromUtf8(backupUtf8, backup)) return badName(backupUtf8);
  // The new file takes the old one's name, attributes and rights; the old one goes to backup.
  if (ReplaceFileW(target.c_str(), replacement.c_str(), backup.c_str(),
                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return {};
  }
  const DWORD error = GetLastError();
  targetAtBackup = error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
  return errorOf(error, targetUtf8, target, backupUtf8, backup);
}

FileError remove(const std::string& pathUtf8) {
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return badName(pathUtf8);
  if (!DeleteFileW(path.c_str())) return errorOf(GetLastError(), pathUtf8, path);
  return {};
}

}  // namespace

FileSystem platformFileSystem() {
  FileSystem files;
  files.inspect = inspect;
  files.readWhole = readWhole;
  files.readAsDriver = readAsDriver;
  files.writeNew = writeNew;
  files.move = move;
  files.replace = replace;
  files.remove = remove;
  files.pause = [](int ms) { Sleep(static_cast<DWORD>(ms)); };
  files.separator = '\\';
  files.isAbsolute = isAbsoluteWindowsPath;
  return files;
}

}  // namespace modacq_assistant
