// The Windows Installer package's own actions, called by msiexec from the package's Binary
// table: the checks before anything is written (and the folder and language the install uses),
// the school's settings written as the install's last files are (the calibration copied where
// none is, the calibrating group's rights), and the last word on the vendor's library.
#include <windows.h>

#include <aclapi.h>
#include <msi.h>
#include <msiquery.h>

#include <string>
#include <vector>

#include "tools/client/system/system_text_win32.h"
#include "tools/client/conversions/text_encoding.h"
#include "packaging/installer/install_settings.h"

using namespace modacq_installer;

namespace {

constexpr wchar_t calibrationName[] = L"sens_dat.dat";
// The files the calibrating group may change: the calibration and the copies the window keeps
// of it beside it, where they are.
constexpr const wchar_t* calibrationFiles[] = {L"sens_dat.dat", L"sens_dat.dat.orig",
                                                L"sens_dat.dat.bak"};

std::wstring property(MSIHANDLE install, const wchar_t* name) {
  DWORD size = 0;
  wchar_t none[1] = {};
  if (MsiGetPropertyW(install, name, none, &size) != ERROR_MORE_DATA) return {};
  std::wstring value(size + 1, L'\0');
  size = static_cast<DWORD>(value.size());
  if (MsiGetPropertyW(install, name, value.data(), &size) != ERROR_SUCCESS) return {};
  value.resize(size);
  return value;
}

// A message to the install's log and, for a warning or an error, to whoever watches it.
void say(MSIHANDLE install, INSTALLMESSAGE kind, const std::wstring& text) {
  PMSIHANDLE record = MsiCreateRecord(1);
  MsiRecordSetStringW(record, 0, L"[1]");
  MsiRecordSetStringW(record, 1, text.c_str());
  UINT style = 0;
  if (kind == INSTALLMESSAGE_ERROR) style = MB_OK | MB_ICONERROR;
  if (kind == INSTALLMESSAGE_WARNING) style = MB_OK | MB_ICONWARNING;
  MsiProcessMessage(install, static_cast<INSTALLMESSAGE>(kind | style), record);
}

std::wstring textIn(Language language, Text text, std::initializer_list<std::wstring_view> values) {
  return modacq_client::fillIn(modacq_client::textOf(text, language), values);
}

std::wstring errorText(DWORD error, Language language) {
  return modacq_client::systemErrorText(modacq_client::systemError(error), language);
}

bool isFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::vector<BYTE> sidOf(const std::wstring& account) {
  DWORD sidSize = 0, domainSize = 0;
  SID_NAME_USE use;
  LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
  if (sidSize == 0) return {};
  std::vector<BYTE> sid(sidSize);
  std::wstring domain(domainSize + 1, L'\0');
  if (!LookupAccountNameW(nullptr, account.c_str(), sid.data(), &sidSize, domain.data(),
                          &domainSize, &use)) {
    return {};
  }
  return sid;
}

// Adds to an object's own access list an entry for the account, the entries it has (its own and
// those it inherits) kept. Set through the object's handle, so that nothing is passed on to the
// files of a folder: the group gets these rights here, and nowhere else.
DWORD grant(const std::wstring& path, std::vector<BYTE>& sid, DWORD rights, bool folder) {
  HANDLE object = CreateFileW(path.c_str(), READ_CONTROL | WRITE_DAC,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, folder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
  if (object == INVALID_HANDLE_VALUE) return GetLastError();
  PACL old = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  DWORD error = GetSecurityInfo(object, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                nullptr, &old, nullptr, &descriptor);
  PACL updated = nullptr;
  if (error == ERROR_SUCCESS) {
    EXPLICIT_ACCESSW entry{};
    entry.grfAccessPermissions = rights;
    entry.grfAccessMode = GRANT_ACCESS;
    entry.grfInheritance = NO_INHERITANCE;
    entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    entry.Trustee.TrusteeType = TRUSTEE_IS_GROUP;
    entry.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sid.data());
    error = SetEntriesInAclW(1, &entry, old, &updated);
  }
  if (error == ERROR_SUCCESS) {
    error = SetSecurityInfo(object, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            updated, nullptr);
  }
  if (updated != nullptr) LocalFree(updated);
  if (descriptor != nullptr) LocalFree(descriptor);
  CloseHandle(object);
  return error;
}

// The group's rights: in the folder, to see its files and add new ones (the window's copies and
// its files in the making), not to delete or change the host's; on the calibration and its
// copies, to change, replace and delete them.
constexpr DWORD folderRights = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE | FILE_ADD_FILE;
constexpr DWORD calibrationRights = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE;

bool grantCalibrators(MSIHANDLE install, Language language, const std::wstring& group,
                      const std::wstring& folder) {
  std::vector<BYTE> sid = sidOf(group);
  std::vector<std::wstring> objects{folder};
  for (const wchar_t* name : calibrationFiles) {
    if (isFile(folder + name)) objects.push_back(folder + name);
  }
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const bool folderItself = i == 0;
    const DWORD error =
        sid.empty() ? ERROR_NONE_MAPPED
                    : grant(objects[i], sid, folderItself ? folderRights : calibrationRights,
                            folderItself);
    if (error != ERROR_SUCCESS) {
      say(install, INSTALLMESSAGE_ERROR, textIn(language, Text::installCalibratorsNotGranted,
                                                {group, objects[i], errorText(error, language)}));
      return false;
    }
  }
  say(install, INSTALLMESSAGE_INFO,
      textIn(language, Text::installCalibratorsGranted, {group, folder + calibrationName}));
  return true;
}

// The school's calibration, copied only where the folder has none: a teacher's file is never
// replaced, by a first install, a repair or an upgrade alike. The package does not own the copy,
// so that an uninstall leaves it.
bool copyCalibration(MSIHANDLE install, Language language, const std::wstring& source,
                     const std::wstring& folder) {
  const std::wstring target = folder + calibrationName;
  if (CopyFileW(source.c_str(), target.c_str(), TRUE)) {
    say(install, INSTALLMESSAGE_INFO, textIn(language, Text::installCalibrationCopied, {source, target}));
    return true;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
    say(install, INSTALLMESSAGE_INFO, textIn(language, Text::installCalibrationKept, {source, target}));
    return true;
  }
  say(install, INSTALLMESSAGE_ERROR,
      textIn(language, Text::installCalibrationNotCopied, {source, target, errorText(error, language)}));
  return false;
}

Language languageOfInstall(MSIHANDLE install) {
  return property(install, L"LANGUAGE") == L"fr" ? Language::French : Language::English;
}

}  // namespace

// Before the install's folders are resolved: HOSTDIR and LANGUAGE from the command line, else
// from the last install, and every check of the properties. Refused, nothing is written and
// msiexec ends with 1603.
extern "C" __declspec(dllexport) UINT __stdcall CheckInstall(MSIHANDLE install) {
  const std::wstring hostFolder =
      chosenHostFolder(property(install, L"HOSTDIR"), property(install, L"HOSTDIR_REMEMBERED"));
  if (!hostFolder.empty()) MsiSetPropertyW(install, L"HOSTDIR", hostFolder.c_str());
  const std::wstring givenLanguage = property(install, L"LANGUAGE");
  const std::optional<Language> language = chosenLanguage(
      givenLanguage, property(install, L"LANGUAGE_REMEMBERED"), modacq_client::systemLanguage());
  const Language spoken = language.value_or(modacq_client::systemLanguage());
  MsiSetPropertyW(install, L"LANGUAGE", std::wstring(languageName(spoken)).c_str());
  // An uninstall, the old version's during an upgrade included, only needs the folder.
  if (property(install, L"REMOVE") == L"ALL") return ERROR_SUCCESS;

  InstallFacts facts;
  facts.newerInstalled = !property(install, L"WIX_DOWNGRADE_DETECTED").empty();
  facts.hostFolder = hostFolder;
  facts.hostFolderExists = isFolder(hostFolder);
  facts.language = givenLanguage;
  facts.languageKnown = language.has_value();
  facts.calibration = property(install, L"CALIBRATION");
  facts.calibrationIsFile = isFile(facts.calibration);
  // The group given, else the one the installed version gave its rights, for a repair or an
  // upgrade to give them again; a remembered group gone since never blocks them.
  facts.calibrators = property(install, L"CALIBRATORS");
  facts.calibratorsKnown = !sidOf(facts.calibrators).empty();
  if (facts.calibrators.empty()) {
    const std::wstring remembered = property(install, L"CALIBRATORS_REMEMBERED");
    if (!remembered.empty() && sidOf(remembered).empty()) {
      say(install, INSTALLMESSAGE_INFO, textIn(spoken, Text::installCalibratorsGone, {remembered}));
    } else if (!remembered.empty()) {
      facts.calibrators = remembered;
      facts.calibratorsKnown = true;
      MsiSetPropertyW(install, L"CALIBRATORS", remembered.c_str());
    }
  }
  if (const std::optional<Refusal> refusal = refusalOf(facts)) {
    say(install, INSTALLMESSAGE_ERROR, textIn(spoken, refusal->text, {refusal->value}));
    return ERROR_INSTALL_FAILURE;
  }
  MsiSetPropertyW(install, L"ApplySchoolSettings",
                  joinedFields({hostFolder, facts.calibration, facts.calibrators,
                                std::wstring(languageName(spoken))})
                      .c_str());
  return ERROR_SUCCESS;
}

// Deferred, with the system's rights, after the files are installed: what CALIBRATION and
// CALIBRATORS ask for.
extern "C" __declspec(dllexport) UINT __stdcall ApplySchoolSettings(MSIHANDLE install) {
  const std::vector<std::wstring> fields = splitFields(property(install, L"CustomActionData"));
  if (fields.size() != 4) return ERROR_INSTALL_FAILURE;
  const std::wstring& folder = fields[0];
  const Language language = fields[3] == L"fr" ? Language::French : Language::English;
  if (!fields[1].empty() && !copyCalibration(install, language, fields[1], folder)) {
    return ERROR_INSTALL_FAILURE;
  }
  if (!fields[2].empty() && !grantCalibrators(install, language, fields[2], folder)) {
    return ERROR_INSTALL_FAILURE;
  }
  return ERROR_SUCCESS;
}

// The install's last word: whether the vendor's library is beside the driver, which the package
// does not ship. A warning, shown at the end where msiexec shows anything, and in the log.
extern "C" __declspec(dllexport) UINT __stdcall TellVendorLibrary(MSIHANDLE install) {
  const Language language = languageOfInstall(install);
  const std::wstring folder = property(install, L"HOSTDIR");
  if (isFile(folder + L"pasco_api.dll")) {
    say(install, INSTALLMESSAGE_INFO, textIn(language, Text::installVendorFound, {folder}));
  } else {
    say(install, INSTALLMESSAGE_WARNING, textIn(language, Text::installVendorMissing, {folder}));
  }
  return ERROR_SUCCESS;
}
