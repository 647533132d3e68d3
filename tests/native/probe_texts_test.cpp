/*
 * Checks the client's table of texts in two languages and the filler of numbered places such as
 * {1}. The first test walks every index below textCount and requires of each text non-empty
 * English and French, the same places (as a multiset), numbered from 1 without gaps, the same
 * --option names, and only characters isPortableCharacter accepts. The second runs each case
 * through the narrow and the wide fillIn and expects the same result from both.
 */
#include "client/probe_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

namespace {

using modacq_client::fillIn;
using modacq_client::placesOf;
using modacq_client::Text;

// The --options a text names.
std::set<std::string> optionsIn(std::wstring_view text) {
  // Works on UTF-8 bytes: option names use only lowercase ASCII letters and '-', and the bytes of
  // a multi-byte character never fall in that range, so they always end a name.
  const std::string utf8 = modacq_client::utf8FromUtf16(text);
  const auto isNameCharacter = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
  std::set<std::string> options;
  // i + 2 < size keeps utf8[i + 2] readable; only "--" followed by a lowercase letter starts a
  // name, so a bare "--" is skipped. Example: "use --dry-run now" gives "--dry-run".
  for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
    if (utf8.compare(i, 2, "--") != 0 || utf8[i + 2] < 'a' || utf8[i + 2] > 'z') continue;
    std::size_t end = i + 2;
    while (end < utf8.size() && isNameCharacter(utf8[end])) ++end;
    options.insert(utf8.substr(i, end - i));
    // The loop's ++i also steps over the character that ended the name; that character is not '-',
    // so no option can start there.
    i = end;
  }
  return options;
}

TEST(ProbeTexts, EveryTextHasBothLanguagesWithTheSamePlaces) {
  for (std::size_t i = 0; i < modacq_client::textCount; ++i) {
    const modacq_client::Translation& text = modacq_client::translationOf(static_cast<Text>(i));
    const std::string english = modacq_client::utf8FromUtf16(text.english);
    // Every failure inside this loop body is reported with the English text.
    SCOPED_TRACE(english);
    EXPECT_FALSE(text.english.empty());
    EXPECT_FALSE(text.french.empty());

    // The same places, in whatever order the sentence needs, numbered from 1 with none left out.
    std::vector<int> places = placesOf(text.english), frenchPlaces = placesOf(text.french);
    // Sorting both lists lets the sentence order differ: "{2} before {1}" matches a translation
    // holding {1} and {2} in the other order, but a place used twice in one language must be used
    // twice in the other.
    std::sort(places.begin(), places.end());
    std::sort(frenchPlaces.begin(), frenchPlaces.end());
    EXPECT_EQ(places, frenchPlaces) << modacq_client::utf8FromUtf16(text.french);
    // With duplicates gone, the k-th distinct place must be k + 1, so a text holding {1} and {3}
    // without {2} fails.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (std::size_t k = 0; k < places.size(); ++k) EXPECT_EQ(places[k], static_cast<int>(k + 1));

    EXPECT_EQ(optionsIn(text.english), optionsIn(text.french))
        << modacq_client::utf8FromUtf16(text.french);

    // Characters that Windows-1252 and a French console's code page both show.
    for (const std::wstring_view language : {text.english, text.french}) {
      for (const wchar_t c : language) {
        EXPECT_TRUE(modacq_client::isPortableCharacter(c))
            << "U+" << std::hex << static_cast<unsigned long>(c) << " in "
            << modacq_client::utf8FromUtf16(language);
      }
    }
  }
}

// Narrow (UTF-8, Windows-1252) and wide texts are filled alike.
TEST(ProbeTexts, PlacesAreFilledInOnePass) {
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
    // The views point into c.values, which outlives the call.
    const std::vector<std::string_view> values(c.values.begin(), c.values.end());
    EXPECT_EQ(fillIn(std::string_view(c.pattern), std::span(values)), c.expected) << c.pattern;

    // Widens one char at a time, which copies ASCII unchanged; every pattern and value here is
    // ASCII.
    const auto wide = [](std::string_view text) { return std::wstring(text.begin(), text.end()); };
    // Every wide value is pushed before wideViews is built, so no later growth of wideValues can
    // move the strings the views point to.
    std::vector<std::wstring> wideValues;
    for (const std::string& value : c.values) wideValues.push_back(wide(value));
    const std::vector<std::wstring_view> wideViews(wideValues.begin(), wideValues.end());
    const std::wstring widePattern = wide(c.pattern);
    EXPECT_EQ(fillIn(std::wstring_view(widePattern), std::span(wideViews)), wide(c.expected))
        << c.pattern;
  }
}

}  // namespace
