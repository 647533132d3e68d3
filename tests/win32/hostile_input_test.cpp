// Hostile arguments through the real module: texts that are null, empty, 64 KiB long, carry a
// ten-thousand-digit exponent, control bytes or bytes above 127, and doubles that are NaN,
// infinite, huge, negative zero or at the edges of the 64-bit range. Each is called under the
// Windows default FPU setting and under a Delphi host's, which unmasks invalid, zero-divide and
// overflow: no trap may be left pending and the control words must come back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/win32/host.h"

namespace {


// The number text of what input i reads: " 1.cm000000000000E+0002".
std::string inputText(int input) {
  // Builds the number text that an ead entry answers for input 0 to 8, with the channel digit from
  // input / 3 and the measurement digit from input % 3; input 4, for example, gives "
  // 1.11000000000000E+0002", which is 111 and matches the 100 + 10 × channel + measurement that
  // the double entries expect.
  return std::string(" 1.") + static_cast<char>('0' + input / 3) +
         static_cast<char>('0' + input % 3) + "000000000000E+0002";
}
// The text of -777, which every ead text entry answers when its index names no input.
const std::string badIndexText = "-7.77000000000000E+0002";
// The text of 777, which the sb text entries always answer and which the eb text entries answer
// when the index names nothing.
const std::string refusedText = " 7.77000000000000E+0002";
// The infinity texts are padded to the same 23 characters as the number texts, so a stored
// overflow is compared as a whole line.
const std::string plusInfText = "                   +Inf";
const std::string minusInfText = "                   -Inf";

std::string repeat(std::size_t count, char c) { return std::string(count, c); }

// Hostile texts, built once; kept alive for the whole program since the module may be handed
// their addresses at any time.
const std::string nines64k = repeat(65536, '9');
// 65535 zeros plus a final 4 make exactly 64 KiB of text whose value is still 4.
const std::string zeros64kThen4 = repeat(65535, '0') + "4";
// The exponent is zero however long it is, so the value stays 4.
const std::string exponentOfZeros = "4e" + repeat(10000, '0');
const std::string negativeExponentOfZeros = "4e-" + repeat(10000, '0');
// A positive exponent of ten thousand nines overflows every double, so the reading gives an
// infinity or an index that names no input.
const std::string exponentOfNines = "1e" + repeat(10000, '9');
const std::string negativeExponentOfNines = "1e-" + repeat(10000, '9');
// Zero times any power of ten is zero, so this text tests that the huge exponent is not allowed to
// overflow first.
const std::string zeroTimesHugeExponent = "0e" + repeat(10000, '9');
const std::string minusZeroTimesHugeExponent = "-0e" + repeat(10000, '9');
const std::string minusTinyValue = "-1e-" + repeat(10000, '9');
const std::string minusNines64k = "-" + nines64k;
// "1" followed by 65535 zeros is 10^65535, and scaling by e-65535 must bring it back to exactly 1.
const std::string longOneScaledDown = "1" + repeat(65535, '0') + "e-65535";
// The fraction is 4 × 10^-10000, and e10000 scales it back to 4; an intermediate result that
// underflows to zero would fail the index and sad cases that use it.
const std::string longFractionScaledUp = "0." + repeat(9999, '0') + "4e10000";
const std::string thirds64k = "0." + repeat(65536, '3');
// The 400 nines already overflow a double before the letter ends the reading, so the failed
// reading still carries an infinite value.
const std::string nines400ThenLetter = repeat(400, '9') + "x";
const std::string fourThenSpaces64k = "4" + repeat(65535, ' ');
const std::string zeros64kThen4ThenLetter = zeros64kThen4 + "x";

// The fixture is parameterised by FpuSetting, so each test body runs once under each setting that
// the instantiation at the end of the file lists. The module is loaded with the constant-inputs
// bench before each test.
class HostileInput : public WithModule<::testing::TestWithParam<FpuSetting>> {
 protected:
  void SetUp() override { load(constantInputsBench()); }

  ThunkResult call(const std::string& name, const std::vector<Arg>& args) {
    // Every call in this suite goes through callChecked with the current parameter, so no test can
    // skip the FPU checks by calling the module directly.
    return callChecked(module, name, args, GetParam());
  }
  std::string text(const std::string& name, const std::vector<Arg>& args) {
    // Text entries return a char pointer in eax. A null result becomes "<null>" rather than being
    // used to build a std::string, so a null return fails the comparison with a readable value.
    const char* t = reinterpret_cast<const char*>(call(name, args).eax);
    return t ? std::string(t) : std::string("<null>");
  }
  long double number(const std::string& name, const std::vector<Arg>& args) {
    // Number entries return on the x87 stack. The result is kept as a long double, so expected
    // values are compared without being narrowed first.
    return call(name, args).st0;
  }
  // Whether ead now screens input 0: a jump from 100 to 1000 passes only with the guard off.
  bool guardIsOn() {
    EXPECT_TRUE(loadScenario(R"({"sleep": false, "handle": 5,
      "devices": [{"index": 0, "productId": 6}],
      "channels": [{"signals": [{"kind": "constant", "value": 100}]}]})"));
    // This first reading is discarded; it gives ead the value of 100 against which the jump to
    // 1000 is judged.
    number("ead", {intArg(0)});
    EXPECT_TRUE(loadScenario(R"({"sleep": false, "handle": 5,
      "devices": [{"index": 0, "productId": 6}],
      "channels": [{"signals": [{"kind": "constant", "value": 1000}]}]})"));
    const long double second = number("ead", {intArg(0)});
    // Restores the constant bench, so the tests that call this between cases go on reading the
    // same inputs.
    EXPECT_TRUE(loadScenario(constantInputsBench()));
    return second != 1000.0L;
  }
};

struct IndexTextCase {
  const char* title;
  const char* text;
  int input;  // the input read, or -1 for an index that names none
};

// The index text is read by parseDecimal, whose value counts even when the reading fails, and
// goes to an index through the 64-bit integer nearest to it.
const std::vector<IndexTextCase>& indexTexts() {
  // A function-local static built on first use, after the namespace-scope strings above have been
  // constructed. Its c_str pointers stay valid for the whole run. Worked cases: "4294967300x" is
  // 2^32 + 4, whose low 32 bits give 4; "-3\x02" fails to read, so its sign is dropped and it
  // gives 3; a leading tab or line end stops the reading at once and gives 0.
  static const std::vector<IndexTextCase> cases = {
      {"null", nullptr, 0},
      {"empty", "", 0},
      {"64 KiB of nines", nines64k.c_str(), -1},
      {"64 KiB of zeros, then 4", zeros64kThen4.c_str(), 4},
      {"the same followed by a letter", zeros64kThen4ThenLetter.c_str(), 4},
      {"4 followed by 64 KiB of spaces", fourThenSpaces64k.c_str(), 4},
      {"exponent of 10000 zeros", exponentOfZeros.c_str(), 4},
      {"negative exponent of 10000 zeros", negativeExponentOfZeros.c_str(), 4},
      {"exponent of 10000 nines", exponentOfNines.c_str(), -1},
      {"negative exponent of 10000 nines", negativeExponentOfNines.c_str(), 0},
      {"zero with an exponent of 10000 nines", zeroTimesHugeExponent.c_str(), 0},
      {"64 KiB mantissa scaled down", longOneScaledDown.c_str(), 1},
      {"long fraction scaled up", longFractionScaledUp.c_str(), 4},
      {"exponent beyond 32 bits", "4e4294967296", -1},
      {"negative exponent beyond 32 bits", "4e-4294967296", 0},
      {"tab after", "4\t", 4},
      {"tab before is not skipped", "\t4", 0},
      {"control byte inside", "4\x01" "5", 4},
      {"delete after", "5\x7F", 5},
      {"line end after", "6\r\n", 6},
      {"line end before", "\n6", 0},
      {"sign ignored in a failed reading", "-3\x02", 3},
      {"point and digits run together", "0.4x", 4},
      {"two points", "1.2.3", -1},
      {"exponent letter at the end", "8e", 8},
      {"exponent sign at the end", "5e+", 5},
      {"low 32 bits of a failed reading", "4294967300x", 4},
      {"superscript two after", "4\xB2", 4},
      {"superscript two alone", "\xB2", 0},
      {"no-break space before", "\xA0" "7", 0},
      {"accented letter after", "7\xE9", 7},
      {"UTF-8 byte-order mark before", "\xEF\xBB\xBF" "8", 0},
      {"byte 0x80 after", "2\x80", 2},
      {"every byte above 127", "\xFF\xFE\xFD", 0},
  };
  return cases;
}

TEST_P(HostileInput, EadTextEntriesReadTheIndexTheyParse) {
  // Both calling conventions of the entry must agree on every case. The entry name is streamed
  // into the failure message so that a failure shows which of the two broke.
  for (const char* entry : {"stdeadstr", "ceadstr"}) {
    for (const IndexTextCase& c : indexTexts()) {
      EXPECT_EQ(text(entry, {pointerArg(c.text)}), c.input < 0 ? badIndexText : inputText(c.input))
          << entry << ": " << c.title;
    }
  }
}

TEST_P(HostileInput, LabelTextEntriesReadTheIndexTheyParse) {
  const char* neadLabels[9] = {"C0:Voltage", "C0:Current", "C0:Power", "C1:Force", "C1:Mass",
                               "C1:Weight",  "C2:Light",   "C2:Blue",  "C2:Red"};
  for (const char* entry : {"stdneadstr", "cneadstr"}) {
    for (const IndexTextCase& c : indexTexts()) {
      // An index that names no input gives an empty label rather than a null pointer.
      EXPECT_EQ(text(entry, {pointerArg(c.text)}), c.input < 0 ? "" : neadLabels[c.input])
          << entry << ": " << c.title;
    }
  }
  // The single-line labels answer only their own indices.
  struct Case {
    const char* entry;
    const char* text;
    const char* label;
  } cases[] = {
      {"stdnsbstr", "\t0", "Protect. points aberrants?"},
      {"cnsbstr", exponentOfNines.c_str(), ""},
      {"cnsbstr", nullptr, "Protect. points aberrants?"},
      {"stdnsadstr", "0\x01", "sortie analogique fictive"},
      {"cnsadstr", "4294967296", "sortie analogique fictive"},
      {"cnsadstr", nines64k.c_str(), ""},
      {"stdnebstr", "1\xB2", "EB fictive 1"},
      {"cnebstr", "-1x", "EB fictive 1"},
      {"cnebstr", minusZeroTimesHugeExponent.c_str(), "EB fictive 0"},
      {"stdnebstr", minusNines64k.c_str(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(text(c.entry, {pointerArg(c.text)}), c.label) << c.entry;
  }
  for (const char* entry : {"stdebstr", "cebstr"}) {
    // The eb text entries answer with the input's value, 1 for index 1 and 0 for index 0. Like the
    // index texts, "-1\xFF" fails to read, so it loses its sign and names input 1.
    EXPECT_EQ(text(entry, {pointerArg("1\x01")}), " 1.00000000000000E+0000") << entry;
    EXPECT_EQ(text(entry, {pointerArg("-1\xFF")}), " 1.00000000000000E+0000") << entry;
    EXPECT_EQ(text(entry, {pointerArg(nullptr)}), " 0.00000000000000E+0000") << entry;
    EXPECT_EQ(text(entry, {pointerArg(nines64k.c_str())}), refusedText) << entry;
    EXPECT_EQ(text(entry, {pointerArg(exponentOfNines.c_str())}), refusedText) << entry;
  }
}

// The value text of sad is stored as parsed, overflow as an infinity and a vanishing negative
// value as negative zero, and read back unchanged.
TEST_P(HostileInput, SadTextEntriesStoreTheValueTheyParse) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* title;
    const char* value;
    std::string expected;
    double stored;
  } cases[] = {
      {"64 KiB of nines", nines64k.c_str(), plusInfText, inf},
      {"minus 64 KiB of nines", minusNines64k.c_str(), minusInfText, -inf},
      {"overflowing failed reading", nines400ThenLetter.c_str(), plusInfText, inf},
      {"vanishing", negativeExponentOfNines.c_str(), " 0.00000000000000E+0000", 0.0},
      {"vanishing negative", minusTinyValue.c_str(), "-0.00000000000000E+0000", -0.0},
      {"minus zero, huge exponent", minusZeroTimesHugeExponent.c_str(),
       "-0.00000000000000E+0000", -0.0},
      {"64 KiB mantissa scaled down", longOneScaledDown.c_str(), " 1.00000000000000E+0000", 1.0},
      {"long fraction scaled up", longFractionScaledUp.c_str(), " 4.00000000000000E+0000", 4.0},
      {"64 KiB of threes after the point", thirds64k.c_str(), " 3.33333333333333E-0001",
       1.0 / 3.0},
      {"control byte after", "2.5\x01", " 2.50000000000000E+0001", 25.0},
      {"no-break space after, sign dropped", "-2.5\xA0", " 2.50000000000000E+0001", 25.0},
      {"smallest positive double", "4.94065645841247e-324", " 4.94065645841247E-0324",
       std::numeric_limits<double>::denorm_min()},
      {"rounds up to the smallest positive double", "3e-324", " 4.94065645841247E-0324",
       std::numeric_limits<double>::denorm_min()},
      {"rounds down to zero", "2e-324", " 0.00000000000000E+0000", 0.0},
      {"largest double", "1.7976931348623157e308", " 1.79769313486232E+0308",
       std::numeric_limits<double>::max()},
      {"just out of range", "1e309", plusInfText, inf},
      {"null", nullptr, " 0.00000000000000E+0000", 0.0},
  };
  for (const char* entry : {"stdsadstr", "csadstr"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(entry) + ": " + c.title);
      // The index text "0" selects slot 0, and the entry answers the value text it stored, as
      // shown in the table. A value such as 3e-324 lies above half of the smallest subnormal,
      // about 2.47e-324, so it rounds up to that subnormal; 2e-324 lies below that half and rounds
      // to zero.
      EXPECT_EQ(text(entry, {pointerArg("0"), pointerArg(c.value)}), c.expected);
      const long double back = number("rsad", {intArg(0)});
      EXPECT_EQ(back, static_cast<long double>(c.stored));
      // Checked separately because -0.0 == 0.0 holds, so EXPECT_EQ alone cannot tell a lost sign
      // from a kept one.
      EXPECT_EQ(std::signbit(back), std::signbit(c.stored));
    }
    // Hostile index texts: 0 reached through a failed reading, or no index at all.
    EXPECT_EQ(text(entry, {pointerArg("\x01" "0"), pointerArg("7")}), " 7.00000000000000E+0000");
    EXPECT_EQ(number("rsad", {intArg(0)}), 7.0L);
    EXPECT_EQ(text(entry, {pointerArg(exponentOfNines.c_str()), pointerArg("8")}), badIndexText);
    EXPECT_EQ(text(entry, {pointerArg(nines64k.c_str()), pointerArg("8")}), badIndexText);
    // Slot 0 still holds the 7 stored above, so a bad index stored nothing anywhere it could be
    // read back.
    EXPECT_EQ(number("rsad", {intArg(0)}), 7.0L);
  }
}

// The value text of sb goes to an integer twice over: parsed, then taken to the nearest 64-bit
// integer and cut to its low 32 bits; an unusable value is stored as -2147483648.
TEST_P(HostileInput, SbTextEntriesStoreTheIntegerTheyParse) {
  constexpr int32_t unusable = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* index;
    const char* value;
    int32_t slot;
    int32_t stored;
    bool guardOn;
  } cases[] = {
      {"0", "1\x01", 0, 1, true},
      {"0", nines64k.c_str(), 0, unusable, false},
      {"0", "4294967297", 0, 1, true},
      {"0", "-1x", 0, 1, true},  // the failed reading drops the sign
      {"0", "0.6", 0, 1, true},
      {"0", "1.5", 0, 2, false},
      {"0", negativeExponentOfNines.c_str(), 0, 0, false},
      {"\x01", "1", 0, 1, true},
      {"4294967296", "5", 0, 5, false},
      {"-4294967289", "3", 7, 3, false},
      {"7", "2147483648", 7, unusable, false},
      {"7", minusNines64k.c_str(), 7, unusable, false},
      {"7", exponentOfZeros.c_str(), 7, 4, false},
  };
  for (const char* entry : {"stdsbstr", "csbstr"}) {
    for (const Case& c : cases) {
      // The value is cut to 20 characters in the trace, so the 64 KiB texts do not flood the
      // failure message.
      SCOPED_TRACE(std::string(entry) + " value " + std::string(c.value).substr(0, 20));
      EXPECT_EQ(text(entry, {pointerArg(c.index), pointerArg(c.value)}), refusedText);
      // Index "-4294967289" is -(2^32 - 7), whose low 32 bits name slot 7. "1.5" lies halfway
      // between 1 and 2, and ties go to the even integer 2. "0.6" goes to the nearest integer, 1.
      // In the table, the guard is on exactly where slot 0 has just received 1.
      EXPECT_EQ(static_cast<int32_t>(call("rsb", {intArg(c.slot)}).eax), c.stored);
      // guardIsOn reloads the bench and reads ead, so it is checked after rsb, which reads the
      // slot first.
      EXPECT_EQ(guardIsOn(), c.guardOn);
    }
    // No index: nothing stored, the guard left as it was.
    EXPECT_EQ(text(entry, {pointerArg(exponentOfNines.c_str()), pointerArg("1")}), refusedText);
    // The expected slot contents are the last values stored by the table: 5 through index 2^32
    // into slot 0, and 4 through the exponent of zeros into slot 7.
    EXPECT_EQ(static_cast<int32_t>(call("rsb", {intArg(0)}).eax), 5);
    EXPECT_EQ(static_cast<int32_t>(call("rsb", {intArg(7)}).eax), 4);
    EXPECT_FALSE(guardIsOn());
  }
}

// The exponent bits are all ones, the quiet bit is clear and the mantissa is non-zero, which IEEE
// 754 defines as a signaling NaN.
constexpr uint64_t signalingNanBits = 0x7FF0000000000001ull;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
// 2^63 is exactly representable as a double, but lies one past the largest signed 64-bit integer.
const double twoTo63 = 9223372036854775808.0;

struct DoubleIndexCase {
  const char* title;
  Arg index;
  int input;  // -1: no input
};

const std::vector<DoubleIndexCase>& doubleIndices() {
  // A double index goes to the nearest 64-bit integer, ties to even, and is then cut to its low 32
  // bits. For example, the largest double below 2^63 is 2^63 - 1024, whose low 32 bits read as
  // -1024, so it names no input. 2147483647.5 rounds to the even 2^31, whose low 32 bits read as
  // -2^31. Values that are NaN, infinite or beyond the 64-bit range name nothing.
  static const std::vector<DoubleIndexCase> cases = {
      {"NaN", doubleArg(nan), -1},
      {"negative NaN", doubleBitsArg(0xFFF8000000000000ull), -1},
      {"signaling NaN", doubleBitsArg(signalingNanBits), -1},
      {"+infinity", doubleArg(inf), -1},
      {"-infinity", doubleArg(-inf), -1},
      {"1e300", doubleArg(1e300), -1},
      {"-1e300", doubleArg(-1e300), -1},
      {"-0.0", doubleArg(-0.0), 0},
      {"smallest subnormal", doubleBitsArg(1), 0},
      {"2^63", doubleArg(twoTo63), -1},
      {"-2^63, whose low 32 bits are 0", doubleArg(-twoTo63), 0},
      {"largest double below 2^63", doubleArg(9223372036854774784.0), -1},
      {"3 × 2^32 + 4.5, halfway to even", doubleArg(12884901892.5), 4},
      {"3 × 2^32 + 5.5, halfway to even", doubleArg(12884901893.5), 6},
      {"-(2^32 - 7)", doubleArg(-4294967289.0), 7},
      {"0.5, halfway to even", doubleArg(0.5), 0},
      {"8.5, halfway to even", doubleArg(8.5), 8},
      {"7.5, halfway to even", doubleArg(7.5), 8},
      {"-2^31, the 32-bit integer indefinite's value", doubleArg(-2147483648.0), -1},
      {"2^31 - 0.5, rounding to 2^31", doubleArg(2147483647.5), -1},
      {"2^32 + 2, whose low 32 bits are 2", doubleArg(4294967298.0), 2},
  };
  return cases;
}

TEST_P(HostileInput, DoubleEntriesTakeAnyIndex) {
  const char* neadLabels[9] = {"C0:Voltage", "C0:Current", "C0:Power", "C1:Force", "C1:Mass",
                               "C1:Weight",  "C2:Light",   "C2:Blue",  "C2:Red"};
  for (const DoubleIndexCase& c : doubleIndices()) {
    SCOPED_TRACE(c.title);
    for (const char* entry : {"eadouble", "stdeadouble", "ceadouble"}) {
      // The expected value is rebuilt from the input number in the same way as inputText, so the
      // text and double entries are checked against one rule.
      EXPECT_EQ(number(entry, {c.index}),
                c.input < 0 ? -777.0L : static_cast<long double>(
                                            100 + 10 * (c.input / 3) + c.input % 3))
          << entry;
    }
    EXPECT_EQ(text("neadouble", {c.index}), c.input < 0 ? "" : neadLabels[c.input]);
    // Only index 0 names an eb input, and the bench reads 0 there; every other index gives 777.
    EXPECT_EQ(number("ebdouble", {c.index}), c.input == 0 ? 0.0L : 777.0L);
    EXPECT_EQ(number("crsbdouble", {c.index}), c.input < 0 ? 777.0L : 0.0L);
    EXPECT_EQ(text("stdnsbdouble", {c.index}), c.input == 0 ? "Protect. points aberrants?" : "");
    EXPECT_EQ(number("rsadouble", {c.index}), c.input == 0 ? 0.0L : -777.0L);
    // An index that names no output stores nothing.
    EXPECT_EQ(number("stdsadouble", {c.index, doubleArg(-5.5)}), c.input == 0 ? -5.5L : -777.0L);
    // Puts 0 back into output 0, so that the next case's rsadouble check, which expects 0 for
    // index 0, does not see the -5.5 stored just now.
    EXPECT_EQ(number("csadouble", {doubleArg(0.0), doubleArg(0.0)}), 0.0L);
  }
}

// sad keeps the value as given, sign and all; sb takes it to an integer, -2147483648 where no
// integer fits, which is not 1 and so switches the guard off.
TEST_P(HostileInput, DoubleEntriesTakeAnyValue) {
  struct SadCase {
    const char* title;
    Arg value;
    double expected;
  } sadCases[] = {
      {"-0.0", doubleArg(-0.0), -0.0},     {"+infinity", doubleArg(inf), inf},
      {"-infinity", doubleArg(-inf), -inf}, {"1e300", doubleArg(1e300), 1e300},
      {"2^63", doubleArg(twoTo63), twoTo63}, {"-2^63", doubleArg(-twoTo63), -twoTo63},
      {"smallest subnormal", doubleBitsArg(1), std::numeric_limits<double>::denorm_min()},
  };
  for (const char* entry : {"sadouble", "stdsadouble", "csadouble"}) {
    for (const SadCase& c : sadCases) {
      SCOPED_TRACE(std::string(entry) + " " + c.title);
      // Each set entry answers the value it stored, and this is compared before reading it back
      // through rsadouble.
      const long double set = number(entry, {doubleArg(0.0), c.value});
      EXPECT_EQ(set, static_cast<long double>(c.expected));
      EXPECT_EQ(std::signbit(set), std::signbit(c.expected));
      const long double back = number("rsadouble", {doubleArg(0.0)});
      EXPECT_EQ(back, static_cast<long double>(c.expected));
      EXPECT_EQ(std::signbit(back), std::signbit(c.expected));
    }
    // NaNs come back as NaNs; a signaling one is quieted on the way out, with no trap.
    for (const Arg& value : {doubleArg(nan), doubleBitsArg(signalingNanBits)}) {
      // NaN never compares equal to itself, so only isnan can check these cases.
      EXPECT_TRUE(std::isnan(number(entry, {doubleArg(0.0), value}))) << entry;
      EXPECT_TRUE(std::isnan(number("rsadouble", {doubleArg(0.0)}))) << entry;
    }
  }

  constexpr int32_t unusable = std::numeric_limits<int32_t>::min();
  struct SbCase {
    const char* title;
    Arg value;
    int32_t stored;
    bool guardOn;
  } sbCases[] = {
      {"NaN", doubleArg(nan), unusable, false},
      {"signaling NaN", doubleBitsArg(signalingNanBits), unusable, false},
      {"2^32 + 1", doubleArg(4294967297.0), 1, true},
      {"+infinity", doubleArg(inf), unusable, false},
      {"1 again", doubleArg(1.0), 1, true},
      {"-infinity", doubleArg(-inf), unusable, false},
      {"0.5000000000000001", doubleArg(0.5000000000000001), 1, true},
      {"1e300", doubleArg(1e300), unusable, false},
      {"-0.0", doubleArg(-0.0), 0, false},
      {"2^63", doubleArg(twoTo63), unusable, false},
      {"-2^63", doubleArg(-twoTo63), 0, false},
      {"largest double below 2^63", doubleArg(9223372036854774784.0), -1024, false},
  };
  for (const char* entry : {"sbdouble", "stdsbdouble", "csbdouble"}) {
    for (const SbCase& c : sbCases) {
      SCOPED_TRACE(std::string(entry) + " " + c.title);
      // The sb double entries answer 777 whatever they store, so the stored integer is read back
      // through rsbdouble.
      EXPECT_EQ(number(entry, {doubleArg(0.0), c.value}), 777.0L);
      EXPECT_EQ(number("rsbdouble", {doubleArg(0.0)}), static_cast<long double>(c.stored));
      EXPECT_EQ(guardIsOn(), c.guardOn);
    }
  }
}

// Test names come from comparing the x87 control word with delphiFpu's; any other setting added
// here would also be named WindowsDefault.
INSTANTIATE_TEST_SUITE_P(Fpu, HostileInput, ::testing::Values(windowsDefaultFpu, delphiFpu),
                         [](const ::testing::TestParamInfo<FpuSetting>& setting) {
                           return setting.param.x87Control == delphiFpu.x87Control
                                      ? std::string("DelphiHost")
                                      : std::string("WindowsDefault");
                         });

}  // namespace
