#include "viewer/elevated_program_win32.h"

#include <windows.h>

#include "assistant/elevated_run.h"
#include "client/driver_client.h"
#include "viewer/consent_window_win32.h"
#include "viewer/elevated_folder_win32.h"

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
  ca::ConnectedInputs inputs;
  for (int input = 0; input < ca::inputCount; ++input) {
    const std::string live = modacq_client::readInputLabel(driver, input);
    inputs.present[input] = !modacq_client::isAbsentLabel(live);
    inputs.measurementNames[input] = modacq_client::measurementNameOf(live);
  }
  modacq_client::unloadDriver(driver);
  return inputs;
}

unsigned refusedRequest() {
  ca::ElevatedEnd end;
  end.kind = ca::ElevatedEnd::Refused;
  end.refusal = ca::ElevatedRefusal::BadRequest;
  return ca::elevatedExitCode(end);
}

}  // namespace

int runAsAdministrator(const std::vector<std::string>& arguments) {
  // No library is ever looked for in the current folder, the teacher's.
  SetDllDirectoryW(L"");
  ca::ElevatedRequest request;
  if (!ca::parseElevatedArguments(arguments, request)) return static_cast<int>(refusedRequest());
  const ca::FileSystem files = ca::platformFileSystem();
  const ca::FolderQueries queries = windowsFolderQueries();
  const ca::ElevatedPreparation prepared = ca::prepareElevated(files, queries, request, driverInputs);
  if (prepared.end) return static_cast<int>(ca::elevatedExitCode(*prepared.end));
  const Language language = request.french ? Language::French : Language::English;
  ca::ElevatedEnd end;
  switch (askConsent(consentTexts(prepared.consent, language))) {
    case ConsentAnswer::Confirmed:
      end = ca::runConsented(files, queries, prepared.consent);
      break;
    case ConsentAnswer::Cancelled:
      end.kind = ca::ElevatedEnd::Cancelled;
      break;
    case ConsentAnswer::NotShown:
      end.kind = ca::ElevatedEnd::CouldNotRun;
      end.failure = ca::ElevatedFailure::NoWindow;
      break;
  }
  return static_cast<int>(ca::elevatedExitCode(end));
}

}  // namespace modacq_view
