/*
 * Tests the installer's decisions that need no system calls: which host folder and language an
 * install uses, given a command-line value, a remembered one and the system's language; which
 * refusal, if any, a set of gathered facts leads to; and that a list of fields survives being
 * joined and split again. Each test walks a table of rows and streams the row's inputs into the
 * failure message, so a failing row names itself.
 */
#include "packaging/installer/install_settings.h"

#include <gtest/gtest.h>

namespace {

using modacq_client::Language;
using modacq_client::Text;
using namespace modacq_installer;

// A non-empty given folder wins over the remembered one. Trailing separators collapse to exactly
// one backslash, a forward slash inside stays but still gets a backslash added ("C:/Host/" gives
// "C:/Host\"), and a bare drive "C:" becomes "C:\". Two empty inputs give an empty folder, which
// refusalOf then turns into installNeedsHostFolder.
TEST(InstallSettings, HostFolderGivenElseRememberedWithOneBackslashAtItsEnd) {
  const struct {
    const wchar_t* given;
    const wchar_t* remembered;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\Host", L"D:\\Old\\", L"C:\\Host\\"},  // the command line wins
      {L"", L"D:\\Old\\", L"D:\\Old\\"},          // an upgrade, a repair, an uninstall
      {L"C:\\Host\\", L"", L"C:\\Host\\"},
      {L"C:\\Host\\\\", L"", L"C:\\Host\\"},
      {L"C:/Host/", L"", L"C:/Host\\"},
      {L"\\\\server\\share\\Host", L"", L"\\\\server\\share\\Host\\"},
      {L"C:\\", L"", L"C:\\"},
      {L"C:", L"", L"C:\\"},
      {L"", L"", L""},  // nothing given, nothing installed before: refused below
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chosenHostFolder(c.given, c.remembered), c.expected) << c.given << " " << c.remembered;
  }
}

// Given beats remembered, which beats the system's language, and the given code is matched
// regardless of case ("EN" gives English). An unknown remembered value falls through to the
// system's language, while an unknown given one, "de" or one with an extra non-ASCII letter, gives
// nullopt instead of a fallback.
TEST(InstallSettings, LanguageGivenElseRememberedElseWindows) {
  const struct {
    const wchar_t* given;
    const wchar_t* remembered;
    Language system;
    std::optional<Language> expected;
  } cases[] = {
      {L"fr", L"en", Language::English, Language::French},
      {L"EN", L"fr", Language::French, Language::English},
      {L"", L"fr", Language::English, Language::French},
      {L"", L"", Language::French, Language::French},
      {L"", L"xx", Language::English, Language::English},  // a value no longer known
      // A language asked for and not had is refused, never replaced by another.
      {L"de", L"fr", Language::French, std::nullopt},
      {L"fr\u00E9", L"", Language::French, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chosenLanguage(c.given, c.remembered, c.system), c.expected) << c.given;
  }
  EXPECT_EQ(languageName(Language::French), L"fr");
  EXPECT_EQ(languageName(Language::English), L"en");
}

// Starts from facts that refuse nothing, then each row breaks one fact and expects both the Text
// shown and the value quoted in it. calibrationIsFile and calibratorsKnown being false refuse
// nothing while calibration and calibrators are left empty.
TEST(InstallSettings, RefusalNamesTheFirstPropertyThatCannotBeHad) {
  InstallFacts good;
  good.hostFolder = L"C:\\Host\\";
  good.hostFolderExists = true;
  good.languageKnown = true;
  EXPECT_FALSE(refusalOf(good).has_value());
  InstallFacts optionalUnset = good;  // not asked for: not checked
  optionalUnset.calibrationIsFile = false;
  optionalUnset.calibratorsKnown = false;
  EXPECT_FALSE(refusalOf(optionalUnset).has_value());

  const struct {
    const char* what;
    void (*change)(InstallFacts&);
    Text text;
    const wchar_t* value;
  } cases[] = {
      {"no HOSTDIR", [](InstallFacts& f) { f.hostFolder.clear(); }, Text::installNeedsHostFolder,
       L""},
      {"no such folder", [](InstallFacts& f) { f.hostFolderExists = false; },
       Text::installHostFolderMissing, L"C:\\Host\\"},
      {"unknown language",
       [](InstallFacts& f) {
         f.language = L"de";
         f.languageKnown = false;
       },
       Text::installLanguageUnknown, L"de"},
      {"no calibration file", [](InstallFacts& f) { f.calibration = L"C:\\School\\none.dat"; },
       Text::installCalibrationMissing, L"C:\\School\\none.dat"},
      {"unknown group", [](InstallFacts& f) { f.calibrators = L"Nobody"; },
       Text::installCalibratorsUnknown, L"Nobody"},
      // A newer version refuses before anything else, HOSTDIR or not.
      {"newer installed",
       [](InstallFacts& f) {
         f.newerInstalled = true;
         f.hostFolder.clear();
       },
       Text::installNewerInstalled, L""},
  };
  for (const auto& c : cases) {
    InstallFacts facts = good;
    c.change(facts);
    const std::optional<Refusal> refusal = refusalOf(facts);
    ASSERT_TRUE(refusal.has_value()) << c.what;
    EXPECT_EQ(refusal->text, c.text) << c.what;
    EXPECT_EQ(refusal->value, c.value) << c.what;
  }
}

// Joining then splitting must give back the same vector: empty fields in the middle and at the
// end, spaces inside a field, and a list holding only one empty field.
TEST(InstallSettings, FieldsComeBackAsJoinedEmptyOnesAndSpacesIncluded) {
  const std::vector<std::vector<std::wstring>> cases = {
      {L"C:\\Program Files (x86)\\Host\\", L"", L"", L"en"},
      {L"C:\\Host\\", L"\\\\server\\share\\sens dat.dat", L"Enseignants de physique", L"fr"},
      {L""},
  };
  for (const auto& fields : cases) {
    EXPECT_EQ(splitFields(joinedFields(fields)), fields) << joinedFields(fields);
  }
}

}  // namespace
