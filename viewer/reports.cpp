#include "viewer/reports.h"

#include "viewer/view_format.h"

namespace modacq_view {

namespace {


}  // namespace

std::wstring loadProblemText(const LoadReport& report, Language language) {
  if (report.driverFileMissing) {
    return filledIn(textOf(Text::ProblemDriverMissing, language),
                    {std::wstring(modacq_client::driverFileNameWide), report.driverFolder});
  }
  if (report.vendorFileMissing) {
    return filledIn(textOf(Text::ProblemVendorMissing, language), {report.driverFolder});
  }
  if (!report.loaded) {
    return filledIn(textOf(Text::ProblemDriverNotLoaded, language), {utf16FromUtf8(report.error)});
  }
  if (report.noInterface) return std::wstring(textOf(Text::ProblemNoInterface, language));
  for (const bool present : report.present) {
    if (present) return {};
  }
  return filledIn(textOf(Text::ProblemNoSensor, language),
                  {utf16FromWindows1252(modacq_client::interfaceNameOf(report.title))});
}

}  // namespace modacq_view
