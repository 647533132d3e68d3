// The tools' text conversions: the driver's Windows-1252 bytes, UTF-16 and UTF-8, with what
// each does with a character or a byte it cannot take.
#include <gtest/gtest.h>

#include <string>

#include "tools/client/conversions/csv_cell.h"
#include "tools/client/conversions/number_text.h"
#include "tools/client/conversions/text_encoding.h"

namespace {

using namespace modacq_client;

// Euro and œ take bytes from 0x80–0x9F, where Windows-1252 differs from Latin-1; é keeps its
// Latin-1 byte.
TEST(TextEncoding, LabelsGoToWindows1252AndBack) {
  std::string bytes;
  ASSERT_TRUE(windows1252FromUtf16(L"U \u20AC \u00E9\u0153 (V)", bytes));
  EXPECT_EQ(bytes, "U \x80 \xE9\x9C (V)");
  EXPECT_EQ(utf16FromWindows1252(bytes), L"U \u20AC \u00E9\u0153 (V)");
  // A refusal returns false and leaves the output as it was.
  EXPECT_FALSE(windows1252FromUtf16(L"\u03A9", bytes)) << "no Greek in Windows-1252";
  // U+0081 is refused although byte 0x81 decodes to it below: undefined bytes are kept when
  // decoding, never produced when encoding.
  EXPECT_FALSE(windows1252FromUtf16(L"\u0081", bytes)) << "an unused byte is no letter";
  EXPECT_EQ(bytes, "U \x80 \xE9\x9C (V)") << "left as it was";
  EXPECT_EQ(utf16FromWindows1252("\x81\xFF"), L"\u0081\u00FF");
  // The lenient form puts '?' for each character without a byte, here the Omega.
  EXPECT_EQ(windows1252Of(L"\u00C9t\u03A9 \u20AC"), "\xC9t? \x80");
}

TEST(TextEncoding, EveryWindows1252ByteReachesUtf8AndBack) {
  std::string all;
  // Bytes 1 to 255, read through UTF-8 and directly, must give the same wide text.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = utf8FromWindows1252(all);
  EXPECT_EQ(utf16FromUtf8(utf8), utf16FromWindows1252(all));
  EXPECT_EQ(utf8FromWindows1252("\xE9\x80"), "\xC3\xA9\xE2\x82\xAC");
}

TEST(TextEncoding, Utf8OutsideTheFirstPlaneAndHalfPairs) {
  const std::wstring clef = utf16FromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E
  EXPECT_EQ(utf8FromUtf16(clef), "\xF0\x9D\x84\x9E");
  // Where wchar_t has two bytes, wide text is UTF-16; a lone high surrogate then becomes U+FFFD in
  // the lenient form.
  if constexpr (sizeof(wchar_t) == 2) {
    EXPECT_EQ(clef.size(), 2u) << "a surrogate pair";
    EXPECT_EQ(utf8FromUtf16(std::wstring(1, static_cast<wchar_t>(0xD834))), "\xEF\xBF\xBD");
  } else {
    EXPECT_EQ(clef.size(), 1u);
  }
}

// A name typed with half a surrogate pair cannot be carried as UTF-8: the exact form refuses it
// rather than naming another file with U+FFFD; everything else goes through unchanged.
TEST(TextEncoding, ExactUtf8RefusesALoneSurrogateOnly) {
  const auto unit = [](unsigned value) { return std::wstring(1, static_cast<wchar_t>(value)); };
  // Lone high, lone low, one inside a path, a reversed pair, a trailing high.
  const std::wstring refused[] = {unit(0xD83D), unit(0xDE00), L"C:\\a" + unit(0xD83D) + L"b",
                                  unit(0xDE00) + unit(0xD83D), L"x" + unit(0xDBFF)};
  for (const std::wstring& typed : refused) {
    std::string utf8 = "kept";
    EXPECT_FALSE(utf8FromUtf16(typed, utf8)) << utf8FromUtf16(typed);
    EXPECT_EQ(utf8, "kept");
  }
  struct Kept {
    std::wstring typed;
    std::string utf8;
  };
  // Split literals keep the following d out of the hex escape.
  const Kept kept[] = {{L"C:\\\u0141\u00F3d\u017A", "C:\\\xC5\x81\xC3\xB3" "d\xC5\xBA"},
                       {L"\uFFFD typed", "\xEF\xBF\xBD typed"},
                       {utf16FromUtf8("\xF0\x9F\x98\x80"), "\xF0\x9F\x98\x80"},
                       {L"", ""}};
  for (const Kept& k : kept) {
    std::string utf8;
    ASSERT_TRUE(utf8FromUtf16(k.typed, utf8)) << k.utf8;
    EXPECT_EQ(utf8, k.utf8);
  }
}

TEST(TextEncoding, StrictUtf8RefusesWhatIsNotUtf8AndTheLenientFormShowsIt) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case refused[] = {
      {"a stray continuation byte", "a\x80z"},
      {"a character cut short", "\xC3"},
      {"an overlong slash", "\xC0\xAF"},
      {"an encoded surrogate", "\xED\xA0\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
  };
  // Each is refused whole, and the output keeps its earlier value.
  for (const Case& c : refused) {
    std::wstring wide = L"kept";
    EXPECT_FALSE(utf16FromUtf8(c.bytes, wide)) << c.what;
    EXPECT_EQ(wide, L"kept") << c.what;
  }
  std::wstring wide;
  ASSERT_TRUE(utf16FromUtf8("C:\\\xC3\xA9l\xC3\xA8ves \xCE\xA9", wide));
  EXPECT_EQ(wide, L"C:\\\u00E9l\u00E8ves \u03A9");
  // The lenient form gives one '?' per unreadable byte: the two-byte overlong gives two.
  EXPECT_EQ(utf16FromUtf8(std::string_view("a\x80z")), L"a?z");
  EXPECT_EQ(utf16FromUtf8(std::string_view("\xC0\xAF")), L"??");
}

TEST(NumberText, ExactTextsReadBackAndKeepPlainDigitsForSensorMagnitudes) {
  EXPECT_EQ(exactNumberText(100000), "100000");
  EXPECT_EQ(exactNumberText(0.1), "0.1");
  EXPECT_EQ(exactNumberText(-0.0), "-0");
  EXPECT_EQ(exactNumberText(1e15), "1e+15");
  EXPECT_EQ(exactNumberText(5e-324), "5e-324");
  // Plain digits up to sensor sizes, exponent form by 1e15; the smallest subnormal and minus
  // infinity get texts too.
  EXPECT_EQ(exactNumberText(-1.0 / 0.0), "-Inf");
}

TEST(CsvCell, QuotedOnlyWhenItHoldsTheSeparatorAQuoteOrALineEnd) {
  // Split so C is not read into the hex escape; a lone non-ASCII byte needs no quotes.
  EXPECT_EQ(csvCell("C0:Temp (\xB0""C)"), "C0:Temp (\xB0""C)");
  EXPECT_EQ(csvCell("a,b"), "\"a,b\"");
  EXPECT_EQ(csvCell("a,b", ';'), "a,b");
  // Inner quotes are doubled, and a line end forces quotes whatever the separator.
  EXPECT_EQ(csvCell("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csvCell("two\nlines", ';'), "\"two\nlines\"");
}

}  // namespace
