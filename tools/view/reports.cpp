/*
 * Reads the calibration file right after a load and words the load's outcome for the status line.
 * loadProblemText tests the report's failures from the earliest stage to the latest and returns
 * the first one found. reloadFailureText does the same for a load that followed a write.
 */
#include "tools/view/reports.h"

#include "tools/assistant/calibration_store.h"
#include "tools/view/view_format.h"

namespace modacq_view {

void readCalibrationFile(LoadReport& report, const modacq_assistant::FileSystem& files) {
  modacq_assistant::FileState file;
  const modacq_assistant::FileError read = modacq_assistant::readCalibrationAsDriver(
      files, utf8FromUtf16(report.currentFolder), file);
  // A failed read still counts as found: the file is there but held or refused.
  report.calibrationFileFound = file.exists || modacq_assistant::failed(read);
  // Moved out, so file.bytes is empty afterwards.
  report.calibrationFile = std::move(file.bytes);
  report.calibrationFileError = read;
}

std::wstring loadProblemText(const LoadReport& report, Language language) {
  // A missing driver file is tested before the load failure, since without the file there is
  // nothing else to report.
  if (report.driverFileMissing) {
    return fillIn(textOf(Text::problemDriverMissing, language),
                  {std::wstring(modacq_client::driverFileNameWide), report.driverFolder});
  }
  if (report.loadFailure.kind == modacq_client::LoadFailureKind::VendorMissing) {
    return fillIn(textOf(Text::problemVendorMissing, language), {report.driverFolder});
  }
  if (!report.loaded) {
    return fillIn(textOf(Text::problemDriverNotLoaded, language),
                  {modacq_client::loadFailureText(report.loadFailure, language)});
  }
  if (report.noInterface) return std::wstring(textOf(Text::problemNoInterface, language));
  // One present input is enough for no problem. With none, the message names the interface taken
  // from the title.
  for (const bool present : report.present) {
    if (present) return {};
  }
  return fillIn(textOf(Text::problemNoSensor, language),
                {utf16FromWindows1252(modacq_client::interfaceNameOf(report.title))});
}

std::wstring reloadFailureText(const LoadReport& report, Language language) {
  // The folder is tested first: if it could not be made current, its system error is the reason,
  // whatever loaded says.
  if (!report.folderChanged) return modacq_client::systemErrorText(report.folderError, language);
  if (!report.loaded) return modacq_client::loadFailureText(report.loadFailure, language);
  return {};
}

}  // namespace modacq_view
