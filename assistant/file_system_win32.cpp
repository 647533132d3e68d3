// The assistant's file operations on Windows: wide-character calls throughout (a folder may hold
// any letter), ReplaceFileW for the one-step replace, which Windows XP has; every error given
// with the system's own words and a class the window explains.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "acquisition/calibration/read_open_file_win32.h"
#include "assistant/file_system.h"
#include "client/system_text_win32.h"
#include "client/text_encoding.h"

namespace modacq_assistant {
namespace {

constexpr DWORD chunkSize = 1u << 20;

// The system's text for an error, in the user's language, as UTF-8 without its line end.
std::string systemText(DWORD error) {
  std::string utf8 = modacq_client::windowsMessage(error);
  if (utf8.empty()) utf8 = "system error " + std::to_string(error);
  return utf8;
}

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

// `path` (and `other`): the files whose state may be the reason of an access denied.
FileError errorOf(DWORD error, const std::wstring& path = {}, const std::wstring& other = {}) {
  FileErrorKind kind = FileErrorKind::Other;
  switch (error) {
    case ERROR_FILE_NOT_FOUND: kind = FileErrorKind::NotFound; break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE: kind = FileErrorKind::FolderNotFound; break;
    case ERROR_DIRECTORY: kind = FileErrorKind::NotAFolder; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: kind = FileErrorKind::AlreadyExists; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
      kind = deniedKind(path);
      if (kind == FileErrorKind::AccessDenied && !other.empty()) kind = deniedKind(other);
      break;
    case ERROR_WRITE_PROTECT: kind = FileErrorKind::ReadOnly; break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: kind = FileErrorKind::SharingViolation; break;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_PARAMETER:
    case ERROR_CALL_NOT_IMPLEMENTED: kind = FileErrorKind::Unsupported; break;
    default: break;
  }
  return {kind, systemText(error)};
}

constexpr const char* notUtf8 = "the name is not valid UTF-8";

FileError inspect(const std::string& pathUtf8, EntryKind& kind, FileTime& time) {
  kind = EntryKind::Absent;
  time = {};
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return {FileErrorKind::Other, notUtf8};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return {};
    if (error == ERROR_PATH_NOT_FOUND) return {FileErrorKind::FolderNotFound, systemText(error)};
    return errorOf(error);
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

FileError readWhole(const std::string& pathUtf8, std::string& bytes) {
  bytes.clear();
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return {FileErrorKind::Other, notUtf8};
  // Others may go on reading and writing it: a write checks it again before replacing it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return errorOf(GetLastError());
  FileError error;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    error = {FileErrorKind::NotAFile, {}};
  } else if (!modacq::readOpenFile(file, bytes)) {
    error = errorOf(GetLastError());
  }
  CloseHandle(file);
  if (failed(error)) bytes.clear();
  return error;
}

bool writeWhole(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD ask = bytes.size() < chunkSize ? static_cast<DWORD>(bytes.size()) : chunkSize;
    DWORD put = 0;
    if (!WriteFile(file, bytes.data(), ask, &put, nullptr) || put == 0) return false;
    bytes.remove_prefix(put);
  }
  return true;
}

FileError writeNew(const std::string& pathUtf8, std::string_view bytes, const FileTime& time) {
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return {FileErrorKind::Other, notUtf8};
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return errorOf(GetLastError());
  bool ok = writeWhole(file, bytes);
  if (ok && time.known) {
    const auto ticks = static_cast<std::uint64_t>(time.ticks);
    const FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    ok = SetFileTime(file, nullptr, nullptr, &written) != FALSE;
  }
  ok = ok && FlushFileBuffers(file);
  FileError error = ok ? FileError{} : errorOf(GetLastError());
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = errorOf(GetLastError());
  }
  if (!ok) DeleteFileW(path.c_str());
  return error;
}

FileError move(const std::string& fromUtf8, const std::string& toUtf8, bool replace) {
  std::wstring from, to;
  if (!modacq_client::utf16FromUtf8(fromUtf8, from) || !modacq_client::utf16FromUtf8(toUtf8, to)) return {FileErrorKind::Other, notUtf8};
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!MoveFileExW(from.c_str(), to.c_str(), flags)) return errorOf(GetLastError(), to, from);
  return {};
}

FileError replace(const std::string& targetUtf8, const std::string& replacementUtf8,
                  const std::string& backupUtf8, bool& targetAtBackup) {
  targetAtBackup = false;
  std::wstring target, replacement, backup;
  if (!modacq_client::utf16FromUtf8(targetUtf8, target) || !modacq_client::utf16FromUtf8(replacementUtf8, replacement) ||
      !modacq_client::utf16FromUtf8(backupUtf8, backup)) {
    return {FileErrorKind::Other, notUtf8};
  }
  // The new file takes the old one's name, attributes and rights; the old one goes to backup.
  if (ReplaceFileW(target.c_str(), replacement.c_str(), backup.c_str(),
                   REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    return {};
  }
  const DWORD error = GetLastError();
  targetAtBackup = error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
  return errorOf(error, target, backup);
}

FileError remove(const std::string& pathUtf8) {
  std::wstring path;
  if (!modacq_client::utf16FromUtf8(pathUtf8, path)) return {FileErrorKind::Other, notUtf8};
  if (!DeleteFileW(path.c_str())) return errorOf(GetLastError(), path);
  return {};
}

bool isAbsolute(std::string_view path) {
  // A drive's root and what is under it (C:\...), or a share (\\server\share...).
  const auto isSlash = [](char c) { return c == '\\' || c == '/'; };
  if (path.size() >= 3 && path[1] == ':' && isSlash(path[2])) {
    const char drive = path[0];
    return (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
  }
  return path.size() >= 3 && isSlash(path[0]) && isSlash(path[1]) && !isSlash(path[2]);
}

}  // namespace

FileSystem platformFileSystem() {
  FileSystem files;
  files.inspect = inspect;
  files.readWhole = readWhole;
  files.writeNew = writeNew;
  files.move = move;
  files.replace = replace;
  files.remove = remove;
  files.pause = [](int ms) { Sleep(static_cast<DWORD>(ms)); };
  files.separator = '\\';
  files.isAbsolute = isAbsolute;
  return files;
}

}  // namespace modacq_assistant
