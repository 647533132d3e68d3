/*
 * Supplies the Windows side of the folder checks: FolderQueries whose callbacks ask whether a
 * drive is fixed, whether a folder is a reparse point and what its final path is, and
 * programFolderProtected. That function accepts a folder only if it lies inside a system folder,
 * passes checkElevatedFolder with those same queries, and has no allowing entry that grants a
 * broad group a change. Paths travel as UTF-8 between these helpers and the assistant's checks and
 * are widened only for each Windows call.
 */
#include "tools/window/elevated_folder_win32.h"

#include <windows.h>
#include <aclapi.h>
#include <shlobj.h>

#include <vector>

#include "tools/client/conversions/text_encoding.h"
#include "tools/view/final_path.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;
using modacq_client::utf16FromUtf8;
using modacq_client::utf8FromUtf16;

std::wstring wide(const std::string& utf8) {
  std::wstring path;
  // A failed conversion gives an empty path, so the Windows call on it fails instead of using part
  // of a name.
  return utf16FromUtf8(utf8, path) ? path : std::wstring();
}

std::optional<std::string> finalPathOf(const std::string& folder) {
  using FinalPath = DWORD(WINAPI*)(HANDLE, LPWSTR, DWORD, DWORD);
  // Vista and later; looked up, so that the program still starts on XP.
  const auto finalPath = reinterpret_cast<FinalPath>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFinalPathNameByHandleW")));
  // nullopt when the system cannot resolve final paths at all; an empty string below when this
  // folder could not be resolved.
  if (finalPath == nullptr) return std::nullopt;
  // FILE_FLAG_BACKUP_SEMANTICS is required to open a folder; the handle reads attributes only and
  // shares every access.
  HANDLE handle = CreateFileW(wide(folder).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::string();
  // Room for 4 * MAX_PATH characters; a longer path makes the call return the size it needs, which
  // is at least the buffer's size and is treated as a failure.
  std::wstring path(MAX_PATH * 4, L'\0');
  const DWORD length = finalPath(handle, path.data(), static_cast<DWORD>(path.size()), 0);
  CloseHandle(handle);
  if (length == 0 || length >= path.size()) return std::string();
  path.resize(length);
  return utf8FromUtf16(drivePathOfFinalPath(path));
}

std::wstring knownFolder(int id) {
  wchar_t path[MAX_PATH] = {};
  // Empty when the shell cannot give the folder; programFolderProtected drops empty names.
  return SHGetFolderPathW(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : L"";
}

std::wstring environmentFolder(const wchar_t* name) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(name, path, MAX_PATH);
  // 0 means the variable is not set; a length of MAX_PATH or more is the size needed, and the
  // buffer then holds nothing usable.
  return length > 0 && length < MAX_PATH ? path : L"";
}

// The groups every standard account is in.
bool isBroadGroup(PSID sid) {
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY, nt = SECURITY_NT_AUTHORITY;
  struct Known {
    SID_IDENTIFIER_AUTHORITY* authority;
    BYTE count;
    DWORD first, second;
  };
  // Everyone, Authenticated Users, INTERACTIVE and BUILTIN\Users, each as an authority with its
  // one or two sub-authorities.
  const Known groups[] = {
      {&world, 1, SECURITY_WORLD_RID, 0},
      {&nt, 1, SECURITY_AUTHENTICATED_USER_RID, 0},
      {&nt, 1, SECURITY_INTERACTIVE_RID, 0},
      {&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS},
  };
  for (const Known& group : groups) {
    PSID known = nullptr;
    if (!AllocateAndInitializeSid(group.authority, group.count, group.first, group.second, 0, 0, 0,
                                  0, 0, 0, &known)) {
      // A group whose SID cannot be built is not matched at all.
      continue;
    }
    const bool same = EqualSid(sid, known) != FALSE;
    FreeSid(known);
    if (same) return true;
  }
  return false;
}

// The folder's own rights give no broad group a way to change what is in it.
bool noBroadGroupMayChange(const std::wstring& folder) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                            nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    // Rights that cannot be read count as unprotected.
    return false;
  }
  constexpr DWORD changes = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_EA |
                            FILE_DELETE_CHILD | FILE_WRITE_ATTRIBUTES | DELETE | WRITE_DAC |
                            WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
  // An empty list, present but with no entries, grants nothing and stays protected.
  bool protectedFolder = dacl != nullptr;  // no list of rights: everyone may do everything
  for (DWORD i = 0; protectedFolder && i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) {
      protectedFolder = false;
      break;
    }
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    // Deny entries cannot widen access and inherit-only entries apply only to children, so neither
    // affects the folder itself.
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) {
      continue;
    }
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    // SidStart is the first field of the SID stored inside the entry.
    if ((allowed->Mask & changes) != 0 && isBroadGroup(&allowed->SidStart)) protectedFolder = false;
  }
  // The DACL points into this descriptor, so it is freed only after the loop.
  LocalFree(descriptor);
  return protectedFolder;
}

}  // namespace

ca::FolderQueries windowsFolderQueries() {
  ca::FolderQueries queries;
  queries.fixedDrive = [](const std::string& root) {
    return GetDriveTypeW(wide(root).c_str()) == DRIVE_FIXED;
  };
  queries.isLink = [](const std::string& folder) -> std::optional<bool> {
    const DWORD attributes = GetFileAttributesW(wide(folder).c_str());
    // nullopt for a missing path or a file, which the caller can tell apart from a folder that is
    // or is not a link.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      return std::nullopt;
    }
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  };
  queries.finalPath = finalPathOf;
  return queries;
}

bool programFolderProtected(const std::wstring& folder) {
  std::vector<std::string> systemFolders;
  for (const std::wstring& system :
       {knownFolder(CSIDL_PROGRAM_FILES), knownFolder(CSIDL_PROGRAM_FILESX86),
        knownFolder(CSIDL_WINDOWS), environmentFolder(L"ProgramW6432")}) {
    if (!system.empty()) systemFolders.push_back(utf8FromUtf16(system));
  }
  const std::string name = utf8FromUtf16(folder);
  // The cheap path check runs first; the rights are read only when both earlier checks pass.
  return ca::insideSystemFolder(name, systemFolders) &&
         ca::checkElevatedFolder(name, windowsFolderQueries()).refusal == ca::FolderRefusal::None &&
         noBroadGroupMayChange(folder);
}

}  // namespace modacq_view
