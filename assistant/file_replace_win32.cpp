// The calibration file in its folder, on Windows: read whole; written to a new file beside it,
// flushed, then put in place by ReplaceFileW, which keeps the old one under the backup name, or
// by MoveFileExW where there was none. Wide-character calls throughout: the folder comes as
// UTF-8 and may hold any letter.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "acquisition/calibration_rules.h"
#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"

namespace modacq_assistant {
namespace {

constexpr int tempNameTries = 100;
constexpr DWORD chunkSize = 1u << 20;

bool widen(std::string_view utf8, std::wstring& wide) {
  wide.clear();
  if (utf8.empty()) return true;
  if (utf8.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  const int size = static_cast<int>(utf8.size());
  const int needed =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (needed <= 0) return false;
  wide.resize(static_cast<std::size_t>(needed));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(),
                             needed) == needed;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty() || wide.size() > static_cast<std::size_t>(INT32_MAX)) return {};
  const int size = static_cast<int>(wide.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

// The system's text for an error, in the user's language, as UTF-8 without its line end.
std::string systemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring_view view(text, text == nullptr ? 0 : length);
  while (!view.empty() && (view.back() == L'\r' || view.back() == L'\n' || view.back() == L' ')) {
    view.remove_suffix(1);
  }
  std::string utf8 = narrow(view);
  if (text != nullptr) LocalFree(text);
  if (utf8.empty()) utf8 = "system error " + std::to_string(error);
  return utf8;
}

WriteResult failure(WriteFault fault, DWORD error) { return {fault, systemText(error)}; }

WriteResult failure(WriteFault fault, const char* reason) { return {fault, reason}; }

constexpr const char* notAFile = "it is not a file (a folder or a device has its name)";
constexpr const char* notAFolder = "it is not a folder";
constexpr const char* notUtf8 = "the folder's name is not valid UTF-8";

std::wstring pathIn(const std::wstring& folder, std::string_view asciiName) {
  std::wstring path = folder;
  if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path.append(asciiName.begin(), asciiName.end());
  return path;
}

// The folder, converted, exists and is a folder; the current one when empty.
bool folderUsable(const std::string& folderUtf8, WriteFault fault, std::wstring& folder,
                  WriteResult& result) {
  if (!widen(folderUtf8, folder)) {
    result = failure(fault, notUtf8);
    return false;
  }
  if (folder.empty()) return true;
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    result = failure(fault, GetLastError());
    return false;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    result = failure(fault, notAFolder);
    return false;
  }
  return true;
}

bool readToEnd(HANDLE file, std::string& text) {
  std::string buffer;
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return false;
    if (got == 0) break;
    buffer.append(chunk, got);
  }
  text.swap(buffer);
  return true;
}

bool writeWhole(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    const DWORD ask = text.size() < chunkSize ? static_cast<DWORD>(text.size()) : chunkSize;
    DWORD put = 0;
    if (!WriteFile(file, text.data(), ask, &put, nullptr) || put == 0) return false;
    text.remove_prefix(put);
  }
  return true;
}

// The new file under a name of its own beside the target (the base name, then with a number),
// written whole and flushed to the disk; its name in `path`. Nothing is left on failure.
bool writeNewFile(const std::wstring& folder, std::string_view text, std::wstring& path,
                  DWORD& error) {
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int n = 0; n < tempNameTries && file == INVALID_HANDLE_VALUE; ++n) {
    path = pathIn(folder, calibrationNewName);
    if (n > 0) path += std::to_wstring(n);
    file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = writeWhole(file, text) && FlushFileBuffers(file);
  if (!ok) error = GetLastError();
  if (!CloseHandle(file) && ok) {
    ok = false;
    error = GetLastError();
  }
  if (!ok) DeleteFileW(path.c_str());
  return ok;
}

bool isFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

bool readCalibrationFile(const std::string& folderUtf8, std::string& text, WriteResult& result) {
  result = {};
  text.clear();
  std::wstring folder;
  if (!folderUsable(folderUtf8, WriteFault::CannotReadOld, folder, result)) return false;
  const std::wstring path = pathIn(folder, modacq::calibrationFileName);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;  // no file yet: the defaults are in force
    result = failure(WriteFault::CannotReadOld, error);
    return false;
  }
  if (isFolder(attributes)) {
    result = failure(WriteFault::CannotReadOld, notAFile);
    return false;
  }
  // Others may go on reading and writing it: the plan is checked against it before writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    result = failure(WriteFault::CannotReadOld, GetLastError());
    return false;
  }
  bool ok = false;
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result = failure(WriteFault::CannotReadOld, notAFile);
  } else if (!readToEnd(file, text)) {
    result = failure(WriteFault::CannotReadOld, GetLastError());
  } else {
    ok = true;
  }
  CloseHandle(file);
  if (!ok) text.clear();
  return ok;
}

WriteResult writeCalibrationFile(const std::string& folderUtf8, std::string_view text) {
  WriteResult result;
  std::wstring folder;
  if (!folderUsable(folderUtf8, WriteFault::CannotWriteNew, folder, result)) return result;
  const std::wstring target = pathIn(folder, modacq::calibrationFileName);
  const std::wstring backup = pathIn(folder, calibrationBackupName);

  // What is there now: refused before anything is written where the move could only fail.
  const DWORD targetAttributes = GetFileAttributesW(target.c_str());
  const bool oldExists = targetAttributes != INVALID_FILE_ATTRIBUTES;
  if (const DWORD error = GetLastError(); !oldExists && error != ERROR_FILE_NOT_FOUND) {
    return failure(WriteFault::CannotReadOld, error);
  }
  if (isFolder(targetAttributes)) return failure(WriteFault::CannotReplace, notAFile);
  if (oldExists && isFolder(GetFileAttributesW(backup.c_str()))) {
    return failure(WriteFault::CannotKeepCopy, notAFile);
  }

  std::wstring newPath;
  DWORD error = 0;
  if (!writeNewFile(folder, text, newPath, error)) return failure(WriteFault::CannotWriteNew, error);

  if (oldExists) {
    // The old file becomes the backup (an older backup replaced) and the new one takes its
    // name, its attributes and its rights.
    if (ReplaceFileW(target.c_str(), newPath.c_str(), backup.c_str(),
                     REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
      return result;
    }
    error = GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
      // The old file went to the backup name and the new one could not take its place: the
      // old one comes back.
      MoveFileExW(backup.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    }
    DeleteFileW(newPath.c_str());
    return failure(WriteFault::CannotReplace, error);
  }
  // No replacing: a file made meanwhile by someone else stays theirs.
  if (!MoveFileExW(newPath.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
    DeleteFileW(newPath.c_str());
    return failure(WriteFault::CannotReplace, error);
  }
  return result;
}

}  // namespace modacq_assistant
