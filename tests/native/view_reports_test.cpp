// What the window's status line says of a load: the missing file and where it was looked for,
// no interface, no sensor; nothing when the driver found sensors. Both languages.
#include <gtest/gtest.h>

#include "tools/view/reports.h"

namespace {

using namespace modacq_view;
using modacq_client::LoadFailure;
using modacq_client::LoadFailureKind;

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
  vendor.loadFailure.kind = LoadFailureKind::VendorMissing;
  vendor.driverFolder = L"D:\\x";
  EXPECT_TRUE(has(loadProblemText(vendor, Language::English), L"pasco_api.dll"));
  EXPECT_TRUE(has(loadProblemText(vendor, Language::French), L"D:\\x"));
  LoadReport refused;
  refused.loadFailure = {193, {}, LoadFailureKind::NotLoaded, "\xC3\xA9", {}};
  EXPECT_EQ(loadProblemText(refused, Language::English),
            L"The driver could not be loaded: modacq_pasco_usblink.dll could not be loaded "
            L"(Windows error 193: \u00E9)");
}

// Each reason the loader gives, worded in both languages: the vendor library said missing only
// where the loader found a module missing and pasco_api.dll is nowhere it looks.
TEST(ViewReports, TheLoadersReasonInTheTeachersLanguage) {
  struct Case {
    LoadFailure failure;
    Language language;
    std::wstring text;
  };
  const Case cases[] = {
      {{126, {}, LoadFailureKind::VendorMissing, "Module introuvable.", {}}, Language::French,
       L"la biblioth\u00E8que du fabricant pasco_api.dll, dont modacq_pasco_usblink.dll a besoin, "
       L"n'est ni \u00E0 c\u00F4t\u00E9 de lui ni dans les dossiers de Windows (erreur Windows "
       L"126 : Module introuvable.)"},
      {{126, {}, LoadFailureKind::VendorNeedsLibrary, "", "C:\\Labo\\pasco_api.dll"},
       Language::English,
       L"the vendor's library is there (C:\\Labo\\pasco_api.dll), but a library it needs is "
       L"missing: install the vendor's software again (Windows error 126)"},
      {{127, {}, LoadFailureKind::VendorLacksEntry, "", "C:\\Labo\\pasco_api.dll"},
       Language::French,
       L"il manque \u00E0 la biblioth\u00E8que du fabricant C:\\Labo\\pasco_api.dll une fonction "
       L"dont modacq_pasco_usblink.dll a besoin : ce n'est pas une version avec laquelle le pilote "
       L"fonctionne (erreur Windows 127)"},
      {{2, {}, LoadFailureKind::DriverMissing, "", {}}, Language::English,
       L"modacq_pasco_usblink.dll was not found (Windows error 2)"},
      {{5, {}, LoadFailureKind::NotLoaded, "Acc\xC3\xA8s refus\xC3\xA9.", {}}, Language::French,
       L"modacq_pasco_usblink.dll n'a pas pu \u00EAtre charg\u00E9 (erreur Windows 5 : "
       L"Acc\u00E8s refus\u00E9.)"},
      {{0, "stdea", LoadFailureKind::NotThisDriver, "", {}}, Language::French,
       L"modacq_pasco_usblink.dll a \u00E9t\u00E9 charg\u00E9 mais n'a pas d'entr\u00E9e stdea : "
       L"ce n'est pas ce pilote"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loadFailureText(c.failure, c.language), c.text);
  }
  // Not the vendor library, whatever is beside the driver: the status line words the loader's
  // own reason.
  LoadReport report;
  report.loadFailure = cases[4].failure;
  EXPECT_FALSE(has(loadProblemText(report, Language::French), L"pasco_api.dll"));
  // After a write: the folder that could not be made current, else the load's reason.
  report.afterWrite = true;
  report.folderChanged = false;
  report.folderError = {3, "Chemin introuvable."};
  EXPECT_EQ(reloadFailureText(report, Language::French), L"erreur Windows 3 : Chemin introuvable.");
  report.folderChanged = true;
  EXPECT_EQ(reloadFailureText(report, Language::English),
            L"modacq_pasco_usblink.dll could not be loaded (Windows error 5: Acc\u00E8s refus\u00E9.)");
  report.loaded = true;
  EXPECT_EQ(reloadFailureText(report, Language::English), L"");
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
