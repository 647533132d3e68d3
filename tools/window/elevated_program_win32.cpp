#include "tools/window/elevated_program_win32.h"

#include <windows.h>

#include "tools/client/binding/driver_client.h"
#include "tools/window/consent_window_win32.h"
#include "tools/window/elevated_folder_win32.h"
#include "tools/view/elevated_program.h"

namespace modacq_view {

namespace {

namespace ca = modacq_assistant;

bool fileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// As a host started in the folder loads it: the folder made the current one, the driver and the
// vendor's library from the program's own folder (which standard accounts cannot change), never
// a library of the current folder.
std::optional<ca::ConnectedInputs> driverInputs(const std::string& folder) {
  const std::wstring programFolder = modacq_client::programFolder();
  if (!fileExists(programFolder + L"\\" + std::wstring(modacq::vendorLibraryNameWide)) ||
      !SetCurrentDirectoryW(modacq_client::utf16FromUtf8(folder).c_str())) {
    return std::nullopt;
  }
  modacq_client::DriverClient driver;
  modacq_client::LoadFailure failure;
  if (!modacq_client::loadDriver(programFolder, driver, failure)) return std::nullopt;
  std::string live[ca::inputCount];
  for (int input = 0; input < ca::inputCount; ++input) {
    live[input] = modacq_client::readInputLabel(driver, input);
  }
  modacq_client::unloadDriver(driver);
  return connectedInputsOf(live);
}

}  // namespace

int runAsAdministrator(const std::vector<std::string>& arguments) {
  // No library is ever looked for in the current folder, the teacher's.
  SetDllDirectoryW(L"");
  return static_cast<int>(administratorRun(arguments, ca::platformFileSystem(),
                                           windowsFolderQueries(), driverInputs, askConsent));
}

}  // namespace modacq_view
