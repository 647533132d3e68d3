// The window's text table: every text in both languages, and the same placeholders in both, so
// that neither language loses a value the window fills in.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "viewer/view_texts.h"

namespace {

using modacq_view::filledIn;
using modacq_view::Language;
using modacq_view::Text;
using modacq_view::textOf;

std::set<std::wstring> placeholdersOf(std::wstring_view text) {
  std::set<std::wstring> found;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == L'{' && text[i + 2] == L'}') found.insert(std::wstring(text.substr(i, 3)));
  }
  return found;
}

std::set<wchar_t> mnemonicsOf(std::wstring_view text) {
  std::set<wchar_t> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == L'&') found.insert(static_cast<wchar_t>(std::towlower(text[i + 1])));
  }
  return found;
}

TEST(ViewTexts, EveryTextHasBothLanguagesAndTheSamePlaceholders) {
  for (int i = 0; i < static_cast<int>(Text::Count); ++i) {
    const auto id = static_cast<Text>(i);
    const std::wstring_view english = textOf(id, Language::English);
    const std::wstring_view french = textOf(id, Language::French);
    EXPECT_FALSE(english.empty()) << "text " << i << " has no English";
    EXPECT_FALSE(french.empty()) << "text " << i << " has no French";
    EXPECT_EQ(placeholdersOf(english), placeholdersOf(french)) << "text " << i;
    EXPECT_EQ(mnemonicsOf(english).size(), mnemonicsOf(french).size())
        << "text " << i << ": a mnemonic in one language only";
    for (const wchar_t c : french) {
      // Accented letters are escapes in the source: a raw UTF-8 byte would show as two letters.
      EXPECT_FALSE(c == 0xC3 || c == 0xC2) << "text " << i << " holds UTF-8 read as bytes";
    }
  }
}

TEST(ViewTexts, FrenchDiffersFromEnglishWhereThereAreWords) {
  // An English text copied into the French column shows; even "Description:" differs by the
  // blank French puts before a colon.
  for (int i = 0; i < static_cast<int>(Text::Count); ++i) {
    const auto id = static_cast<Text>(i);
    EXPECT_NE(textOf(id, Language::English), textOf(id, Language::French)) << "text " << i;
  }
}

// The mnemonics of the window's buttons and the assistant's controls are distinct, in each
// language.
TEST(ViewTexts, TheAssistantsMnemonicsAreDistinct) {
  const Text withMnemonic[] = {Text::CloseButton,        Text::AssistantInput,
                               Text::AssistantFolder,    Text::AssistantReference1,
                               Text::AssistantReference2, Text::AssistantTake1,
                               Text::AssistantTake2,     Text::AssistantLabel,
                               Text::AssistantReset,     Text::AssistantPreview,
                               Text::AssistantWrite,     Text::AssistantUndo,
                               Text::AssistantSetAside,  Text::CopyTableButton,
                               Text::SaveReadingsButton};
  for (const Language language : {Language::English, Language::French}) {
    std::set<wchar_t> seen;
    for (const Text id : withMnemonic) {
      const auto keys = mnemonicsOf(textOf(id, language));
      ASSERT_EQ(keys.size(), 1u) << static_cast<int>(id);
      EXPECT_TRUE(seen.insert(*keys.begin()).second)
          << "mnemonic " << static_cast<char>(*keys.begin()) << " twice, text "
          << static_cast<int>(id);
    }
  }
}

TEST(ViewTexts, FilledInReplacesEachPlaceholderOnce) {
  struct Case {
    std::wstring_view text;
    std::vector<std::wstring> values;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"{0} and {1}", {L"a", L"b"}, L"a and b"},
      {L"{1}{0}{1}", {L"x", L"y"}, L"yxy"},
      {L"{0} keeps {2}", {L"{1}", L"z"}, L"{1} keeps {2}"},  // a value is not filled again
      {L"no value {0}", {}, L"no value {0}"},
      {L"{", {L"a"}, L"{"},
      {L"end {0", {L"a"}, L"end {0"},
  };
  for (const Case& c : cases) EXPECT_EQ(filledIn(c.text, c.values), c.expected);
}

}  // namespace
