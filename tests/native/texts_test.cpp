// The one table of the tools' texts. The build checks its rows (texts.cpp): one for each id, in
// order, both languages written, the same places in both; here the same through textOf, what a
// reader of either language would miss besides, and the filling of the places.
#include "tools/client/text_table/texts.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "tools/client/conversions/text_encoding.h"

namespace {

using modacq_client::fillIn;
using modacq_client::Language;
using modacq_client::placeSetOf;
using modacq_client::Text;
using modacq_client::textOf;
using modacq_client::utf8FromUtf16;

std::set<wchar_t> mnemonicsOf(std::wstring_view text) {
  std::set<wchar_t> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == L'&') found.insert(static_cast<wchar_t>(std::towlower(text[i + 1])));
  }
  return found;
}

// The --options a text names.
std::set<std::string> optionsIn(std::wstring_view text) {
  const std::string utf8 = utf8FromUtf16(text);
  const auto isNameCharacter = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  std::set<std::string> options;
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "--") != 0 || utf8[i + 2] < 'a' || utf8[i + 2] > 'z') continue;
    std::size_t end = i + 2;
    while (end < utf8.size() && isNameCharacter(utf8[end])) ++end;
    options.insert(utf8.substr(i, end - i));
    i = end;
  }
  return options;
}

TEST(Texts, EveryTextInBothLanguagesWithTheSamePlacesAndOptions) {
  for (std::size_t i = 0; i < modacq_client::textCount; ++i) {
    const auto id = static_cast<Text>(i);
    const std::wstring_view english = textOf(id, Language::English);
    const std::wstring_view french = textOf(id, Language::French);
    SCOPED_TRACE("text " + std::to_string(i) + ": " + utf8FromUtf16(english));
    EXPECT_FALSE(english.empty());
    EXPECT_FALSE(french.empty());
    // Numbered from 1 with none left out, in whatever order the sentence needs.
    const std::uint64_t places = placeSetOf(english);
    EXPECT_EQ(places, placeSetOf(french)) << utf8FromUtf16(french);
    EXPECT_EQ(places & (places + 1), 0u) << "a place left out";
    EXPECT_EQ(optionsIn(english), optionsIn(french)) << utf8FromUtf16(french);
    EXPECT_EQ(mnemonicsOf(english).size(), mnemonicsOf(french).size())
        << "a mnemonic in one language only: " << utf8FromUtf16(french);

    // Characters that Windows-1252 and a French console's code page both show; accented
    // letters are escapes in the source, where a UTF-8 byte read as a letter would show as two.
    for (const std::wstring_view text : {english, french}) {
      for (const wchar_t c : text) {
        EXPECT_TRUE(modacq_client::isPortableCharacter(c))
            << "U+" << std::hex << static_cast<unsigned long>(c) << " in " << utf8FromUtf16(text);
        EXPECT_FALSE(c == 0xC3 || c == 0xC2) << "UTF-8 read as bytes in " << utf8FromUtf16(text);
      }
    }
  }
}

TEST(Texts, FrenchDiffersFromEnglishWhereThereAreWords) {
  // An English text copied into the French column shows; even "Description:" differs by the
  // blank French puts before a colon. " gain {1}" is the same word in both.
  for (std::size_t i = 0; i < modacq_client::textCount; ++i) {
    const auto id = static_cast<Text>(i);
    if (id == Text::setsGain) continue;
    EXPECT_NE(textOf(id, Language::English), textOf(id, Language::French))
        << "text " << i << ": " << utf8FromUtf16(textOf(id, Language::English));
  }
}

// The mnemonics of the window's buttons and the assistant's controls are distinct, in each
// language.
TEST(Texts, TheWindowsMnemonicsAreDistinct) {
  const Text withMnemonic[] = {Text::closeButton,         Text::assistantInput,
                               Text::assistantFolder,     Text::assistantReference1,
                               Text::assistantReference2, Text::assistantTake1,
                               Text::assistantTake2,      Text::assistantLabel,
                               Text::assistantReset,      Text::assistantPreview,
                               Text::assistantWrite,      Text::assistantUndo,
                               Text::assistantSetAside,   Text::copyTableButton,
                               Text::saveReadingsButton,  Text::assistantSaysElevationOffer};
  for (const Language language : {Language::English, Language::French}) {
    std::set<wchar_t> seen;
    for (const Text id : withMnemonic) {
      const std::wstring_view text = textOf(id, language);
      const auto keys = mnemonicsOf(text);
      ASSERT_EQ(keys.size(), 1u) << utf8FromUtf16(text);
      EXPECT_TRUE(seen.insert(*keys.begin()).second)
          << "mnemonic " << static_cast<char>(*keys.begin()) << " twice: " << utf8FromUtf16(text);
    }
  }
}

// What the build's check of the places rests on.
TEST(Texts, PlaceSetsHoldEachNumberOnce) {
  const struct {
    const wchar_t* pattern;
    std::uint64_t places;
  } cases[] = {
      {L"no place", 0},
      {L"{1}", 0b1},
      {L"{2} before {1}, {2} again", 0b11},
      {L"{1} and {3}", 0b101},
      {L"{10}", std::uint64_t{1} << 9},
      {L"{0} {} {x} {1", 0},
      {L"{64} {99999}", std::uint64_t{1} << 63},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placeSetOf(c.pattern), c.places) << utf8FromUtf16(c.pattern);
  }
}

// Narrow (UTF-8, Windows-1252) and wide texts are filled alike.
TEST(Texts, PlacesAreFilledInOnePass) {
  const struct {
    const char* pattern;
    std::vector<std::string> values;
    const char* expected;
  } cases[] = {
      {"{1}: cannot be read ({2})", {"a.dat", "denied"}, "a.dat: cannot be read (denied)"},
      {"{2} before {1}", {"one", "two"}, "two before one"},
      {"{2}{1}{2}", {"x", "y"}, "yxy"},
      // A value is never read as a pattern: a file name may hold braces.
      {"{1} and {2}", {"{2}", "x"}, "{2} and x"},
      {"{10}, {1}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, "j, a"},
      {"{3} has no value", {"a"}, "{3} has no value"},
      {"no value {1}", {}, "no value {1}"},
      {"{0} {} {x} {1", {"a"}, "{0} {} {x} {1"},
      {"ends with {", {"a"}, "ends with {"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string_view> values(c.values.begin(), c.values.end());
    EXPECT_EQ(fillIn(std::string_view(c.pattern), std::span(values)), c.expected) << c.pattern;

    const auto wide = [](std::string_view text) { return std::wstring(text.begin(), text.end()); };
    std::vector<std::wstring> wideValues;
    for (const std::string& value : c.values) wideValues.push_back(wide(value));
    const std::vector<std::wstring_view> wideViews(wideValues.begin(), wideValues.end());
    const std::wstring widePattern = wide(c.pattern);
    EXPECT_EQ(fillIn(std::wstring_view(widePattern), std::span(wideViews)), wide(c.expected))
        << c.pattern;
  }
}

}  // namespace
