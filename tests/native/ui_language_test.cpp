/*
 * Checks how a Windows LANGID picks French or English and which names the language choice accepts;
 * any other language, German included, gives English.
 */
#include "tools/client/language/ui_language.h"

#include <gtest/gtest.h>

namespace {

using modacq_client::Language;

// The primary language is the LANGID's low ten bits: 0x080C & 0x3FF is 0x00C, French, whatever the
// region, while 0x0C00 gives 0, so English.
TEST(UiLanguage, FrenchForEveryFrenchLocaleEnglishForOthers) {
  const struct {
    std::uint16_t langId;
    Language expected;
  } cases[] = {
      {0x040C, Language::French},   // France
      {0x080C, Language::French},   // Belgium
      {0x0C0C, Language::French},   // Canada
      {0x100C, Language::French},   // Switzerland
      {0x000C, Language::French},   // neutral French
      {0x0409, Language::English},  // United States
      {0x0809, Language::English},  // United Kingdom
      {0x0407, Language::English},  // German: not translated, English
      {0x0C00, Language::English},  // custom default: primary language 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(modacq_client::languageOfLangId(c.langId), c.expected) << std::hex << c.langId;
  }
}

TEST(UiLanguage, LangOptionTakesFrAndEnInAnyCaseOnly) {
  const struct {
    const char* text;
    bool accepted;
    Language expected;
  } cases[] = {
      {"fr", true, Language::French},   {"FR", true, Language::French},
      {"En", true, Language::English},  {"en", true, Language::English},
      {"", false, Language::English},   {"f", false, Language::English},
      {"fra", false, Language::English}, {"de", false, Language::English},
      {"e\xCE", false, Language::English},
  };
  for (const auto& c : cases) {
    // English is set first so that a refused name is seen to leave it unchanged; starting from
    // French below checks the same the other way.
    Language language = Language::English;
    EXPECT_EQ(modacq_client::parseLanguageName(c.text, language), c.accepted) << c.text;
    EXPECT_EQ(language, c.expected) << c.text;
  }
  Language kept = Language::French;
  EXPECT_FALSE(modacq_client::parseLanguageName("xx", kept));
  EXPECT_EQ(kept, Language::French);
}

}  // namespace
