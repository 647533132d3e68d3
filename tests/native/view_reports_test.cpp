// What the window's status line says of a load: the missing file and where it was looked for,
// no interface, no sensor; nothing when the driver found sensors. Both languages.
#include <gtest/gtest.h>

#include "viewer/reports.h"

namespace {

using namespace modacq_view;

bool has(const std::wstring& text, std::wstring_view part) {
  return text.find(part) != std::wstring::npos;
}

TEST(ViewReports, TheLoadsProblemNamesTheFileAndTheFolder) {
  LoadReport missing;
  missing.driverFileMissing = true;
  missing.driverFolder = L"C:\\school\\tools";
  for (const Language language : {Language::English, Language::French}) {
    const std::wstring text = loadProblemText(missing, language);
    EXPECT_TRUE(has(text, L"modacq_pasco_usblink.dll"));
    EXPECT_TRUE(has(text, L"C:\\school\\tools"));
  }
  LoadReport vendor;
  vendor.vendorFileMissing = true;
  vendor.driverFolder = L"D:\\x";
  EXPECT_TRUE(has(loadProblemText(vendor, Language::English), L"pasco_api.dll"));
  EXPECT_TRUE(has(loadProblemText(vendor, Language::French), L"D:\\x"));
  LoadReport refused;
  refused.error = "modacq_pasco_usblink.dll could not be loaded (Windows error 193: \xC3\xA9)";
  EXPECT_TRUE(has(loadProblemText(refused, Language::English), L"error 193: \u00E9)"));
}

TEST(ViewReports, NoInterfaceNoSensorOrNothingToSay) {
  LoadReport report;
  report.loaded = true;
  report.noInterface = true;
  EXPECT_TRUE(has(loadProblemText(report, Language::English), L"no interface"));
  EXPECT_TRUE(has(loadProblemText(report, Language::French), L"aucune interface"));
  report.noInterface = false;
  report.title = "USB Link";
  EXPECT_TRUE(has(loadProblemText(report, Language::English), L"no sensor"));
  report.present[7] = true;
  EXPECT_EQ(loadProblemText(report, Language::English), L"");
}

}  // namespace
