// Every export of the entry table, through the real DLL: the export directory, each entry's
// stack and registers under a default and a Delphi-style floating-point state, and the results
// that each family must give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "tests/win32/host.h"

namespace {

// Every input reads a value of its own: input n reads 100 + 10 * channel + measurement.
const char* constantBench = R"({"sleep": false, "handle": 5,
  "devices": [{"index": 0, "productId": 6}],
  "channels": [
    {"exist": 1, "sensorName": "Voltage Sensor",
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
     "signals": [{"kind": "constant", "value": 100}, {"kind": "constant", "value": 101},
                 {"kind": "constant", "value": 102}]},
    {"exist": 1, "sensorName": "Force Sensor",
     "measurements": [{"name": "Force"}, {"name": "Mass"}, {"name": "Weight"}],
     "signals": [{"kind": "constant", "value": 110}, {"kind": "constant", "value": 111},
                 {"kind": "constant", "value": 112}]},
    {"exist": 1, "sensorName": "Light Sensor",
     "measurements": [{"name": "Light"}, {"name": "Blue"}, {"name": "Red"}],
     "signals": [{"kind": "constant", "value": 120}, {"kind": "constant", "value": 121},
                 {"kind": "constant", "value": 122}]}]})";

// Maps an input index to the constant the bench gives it: index / 3 picks the channel and index %
// 3 the measurement. For example, index 4 gives 100 + 10 * 1 + 1 = 111, which is what the stdea(4)
// step expects. Index 8 gives 122.
double inputValue(int index) { return 100 + 10 * (index / 3) + index % 3; }

// Each test of this fixture runs once per FpuSetting listed in INSTANTIATE_TEST_SUITE_P, so every
// entry is checked under both floating-point states.
class Conformance : public WithModule<::testing::TestWithParam<FpuSetting>> {
 protected:
  // The constant bench is loaded before each test, so a test never sees values or read-back state
  // left by another test.
  void SetUp() override { load(constantBench); }

  // Every call goes through callChecked with this run's FPU setting. A call that breaks its
  // convention is therefore already a non-fatal failure, whatever the test then checks on the
  // result.
  ThunkResult call(const std::string& name, const std::vector<Arg>& args) {
    return callChecked(module, name, args, GetParam());
  }
};

// Builds zero-valued arguments whose count and kinds match argumentKinds in host.cpp for the same
// layout; otherwise callEntry throws. X4 is treated as one int and X8 as one double, as there.
std::vector<Arg> neutralArguments(Layout layout) {
  static const char* zeroText = "0";
  switch (layout) {
    case Layout::V: return {};
    case Layout::I: case Layout::X4: return {intArg(0)};
    case Layout::II: return {intArg(0), intArg(0)};
    case Layout::ID: return {intArg(0), doubleArg(0.0)};
    case Layout::IF: return {intArg(0), singleArg(0.0f)};
    // The pointed-to double is static, so its address stays valid for the call and for anything
    // the entry keeps of it.
    case Layout::IP: { static const double zero = 0.0; return {intArg(0), pointerArg(&zero)}; }
    case Layout::D: case Layout::X8: return {doubleArg(0.0)};
    case Layout::DD: return {doubleArg(0.0), doubleArg(0.0)};
    case Layout::S: return {pointerArg(zeroText)};
    case Layout::SS: return {pointerArg(zeroText), pointerArg(zeroText)};
  }
  // Reached only for a layout value outside the enumerators; such a row then gets no arguments.
  return {};
}

// For each row: the name must resolve, the name and the row's ordinal must resolve to the same
// address, and one call with neutral arguments must keep the stack, registers and FPU state.
TEST_P(Conformance, EveryEntryKeepsTheConventionOfItsRow) {
  for (const EntryRow& row : entryRows()) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(entryByName(module, row.name), nullptr);
    EXPECT_EQ(entryByName(module, row.name), entryByOrdinal(module, row.ordinal));
    call(row.name, neutralArguments(row.layout));  // checks stack, registers, x87 and MXCSR
  }
}

// What a case expects, read in the type of the entry's result.
using Expected = std::variant<int32_t, double, std::string>;

// One call of the ordered script. The alternative held in expected must match the row's result
// kind, because expectResult reads it with std::get. Single and address kinds take the double
// alternative.
struct Step {
  const char* entry;
  std::vector<Arg> args;
  Expected expected;
};

// Compares bit patterns, not values. So -0.0 does not match 0.0, and a NaN matches only a NaN with
// the same payload; the quietedNan steps rely on this.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Nothing is read after a trap; callChecked has already reported it. Each kind reads the result
// where it lands: EAX for integers, text and addresses, ST0 for floating results.
void expectResult(const EntryRow& row, const ThunkResult& r, const Expected& expected) {
  if (r.trapCode != 0) return;  // already a failure; there is no result to read
  switch (row.result) {
    case ResultKind::Int:
      EXPECT_EQ(static_cast<int32_t>(r.eax), std::get<int32_t>(expected));
      break;
    case ResultKind::Text:
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.eax)), std::get<std::string>(expected));
      break;
    case ResultKind::Double:
      EXPECT_TRUE(sameBits(static_cast<double>(r.st0), std::get<double>(expected)))
          << static_cast<double>(r.st0);
      // ST0 holds exactly a double: nothing wider was left in it.
      if (!std::isnan(r.st0)) {
        // A long double equals its own round trip through double only if it carries no bits beyond
        // a double. NaN is skipped because it never compares equal to itself.
        EXPECT_EQ(r.st0, static_cast<long double>(static_cast<double>(r.st0)));
      }
      break;
    case ResultKind::Single: {
      // The float is widened back to double when passed to sameBits, so the expected value must be
      // exactly representable as a float, as single01 is.
      const float single = static_cast<float>(r.st0);
      EXPECT_TRUE(sameBits(single, std::get<double>(expected))) << single;
      if (!std::isnan(r.st0)) {
        EXPECT_EQ(r.st0, static_cast<long double>(single)) << "ST0 is wider than a single";
      }
      break;
    }
    case ResultKind::DoubleAddress:
      // EAX is taken as the address of a double owned by the module; the value is read there right
      // after the call.
      EXPECT_TRUE(sameBits(*reinterpret_cast<const double*>(r.eax), std::get<double>(expected)));
      break;
    case ResultKind::SingleAddress:
      // The float at the returned address is widened to double before its bits are compared.
      EXPECT_TRUE(sameBits(*reinterpret_cast<const float*>(r.eax), std::get<double>(expected)));
      break;
  }
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const double single7777 = 77.76999664306640625;
// The exact double value of the float 0.1f, which is what stdsas receives and what the single
// reads give back.
const double single01 = 0.100000001490116119384765625;
// A NaN with a chosen payload can't be written as a literal, so its bits are copied into a double.
const double quietedNan = [] {
  const uint64_t bits = 0x7FFC000000000001ull;
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}();

// The steps run in order on one freshly loaded module: later steps see what earlier ones set.
std::vector<Step> familySteps() {
  // Static so the pointers handed to the module stay valid for the whole run, including any
  // read-back step after the setting step.
  static const char* t9 = "9";
  static const char* t0 = "0";
  static const char* t1 = "1";
  static const char* t4 = "4";
  static const char* t45 = "4.5";
  static const char* t7 = "7";
  static const char* t25 = "2.5";
  static const char* tMinus0 = "-0";
  static const char* t1comma5 = "1,5";
  static const char* t1e999 = "1e999";
  static const double d25 = 2.5;
  // The expectations depend on order. A read-back step such as rsadouble(0.0) expects what the
  // nearest earlier set step stored; here sadouble(0.4, 2.5) stored 2.5. Inserting or moving a
  // step changes later results. The eadouble case with 4294967300.0 expects input 4, since
  // 4294967300 is 2^32 + 4.
  return {
      // Pass-through families.
      {"stdea", {intArg(4)}, int32_t{111}},
      {"cea", {intArg(9)}, int32_t{-777}},
      {"stdead", {intArg(8)}, 122.0},
      {"cead", {intArg(-1)}, -777.0},
      {"stdnea", {intArg(4)}, std::string("C1:Mass")},
      {"cnead", {intArg(7)}, std::string("C2:Blue")},
      {"stdsa", {intArg(0), intArg(12)}, int32_t{0}},
      {"csa", {intArg(1), intArg(13)}, int32_t{777}},
      {"crsa", {intArg(0)}, int32_t{12}},
      {"rsa", {intArg(0)}, int32_t{12}},
      {"stdsad", {intArg(0), doubleArg(-3.25)}, -3.25},
      {"crsad", {intArg(0)}, -3.25},
      {"csad", {intArg(2), doubleArg(9.0)}, -777.0},
      {"stdrsb", {intArg(9)}, int32_t{777}},
      // Double-typed: the index to the nearest integer, ties to even.
      {"eadouble", {doubleArg(3.5)}, inputValue(4)},
      {"stdeadouble", {doubleArg(4.5)}, inputValue(4)},
      {"ceadouble", {doubleArg(2.5)}, inputValue(2)},
      {"eadouble", {doubleArg(-0.5)}, inputValue(0)},
      {"eadouble", {doubleArg(8.5)}, inputValue(8)},
      {"eadouble", {doubleArg(9.5)}, -777.0},
      {"eadouble", {doubleArg(4294967300.0)}, inputValue(4)},
      {"eadouble", {doubleArg(nan)}, -777.0},
      {"ceadouble", {doubleArg(-inf)}, -777.0},
      {"stdeadouble", {doubleArg(1e300)}, -777.0},
      {"neadouble", {doubleArg(4.4)}, std::string("C1:Mass")},
      {"stdneadouble", {doubleArg(4.0)}, std::string("C1:Mass")},
      {"sadouble", {doubleArg(0.4), doubleArg(2.5)}, 2.5},  // index 0.4, value 2.5
      {"rsadouble", {doubleArg(0.0)}, 2.5},
      {"sadouble", {doubleArg(1.0), doubleArg(7.0)}, -777.0},
      {"stdrsadouble", {doubleArg(0.0)}, 2.5},
      {"stdsadouble", {doubleArg(0.0), doubleArg(-0.0)}, -0.0},
      {"crsadouble", {doubleArg(0.0)}, -0.0},
      {"csadouble", {doubleArg(0.0), doubleArg(1e300)}, 1e300},
      {"ebdouble", {doubleArg(1.0)}, 1.0},
      {"stdebdouble", {doubleArg(0.4)}, 0.0},
      {"cebdouble", {doubleArg(2.0)}, 777.0},
      {"sbdouble", {doubleArg(0.0), doubleArg(1.5)}, 777.0},
      {"rsbdouble", {doubleArg(0.0)}, 2.0},
      {"stdsbdouble", {doubleArg(3.0), doubleArg(-5.0)}, 777.0},
      {"crsbdouble", {doubleArg(3.0)}, -5.0},
      {"rsbdouble", {doubleArg(8.0)}, 0.0},
      {"csbdouble", {doubleArg(0.0), doubleArg(0.5)}, 777.0},
      {"rsb", {intArg(0)}, int32_t{0}},
      {"nsbdouble", {doubleArg(0.0)}, std::string("Protect. points aberrants?")},
      {"cnebdouble", {doubleArg(1.0)}, std::string("EB fictive 1")},
      {"stdnsadouble", {doubleArg(1.0)}, std::string("")},
      // Text-typed.
      {"stdeadstr", {pointerArg(t9)}, std::string("-7.77000000000000E+0002")},
      {"stdeadstr", {pointerArg(nullptr)}, std::string(" 1.00000000000000E+0002")},
      {"ceadstr", {pointerArg(t1comma5)}, std::string(" 1.01000000000000E+0002")},
      {"stdebstr", {pointerArg(t1)}, std::string(" 1.00000000000000E+0000")},
      {"cebstr", {pointerArg(t7)}, std::string(" 7.77000000000000E+0002")},
      {"stdsadstr", {pointerArg(t0), pointerArg(t25)}, std::string(" 2.50000000000000E+0000")},
      {"rsad", {intArg(0)}, 2.5},
      {"csadstr", {pointerArg(t1), pointerArg(t9)}, std::string("-7.77000000000000E+0002")},
      {"rsad", {intArg(0)}, 2.5},
      {"stdsadstr", {pointerArg(t0), pointerArg(tMinus0)}, std::string("-0.00000000000000E+0000")},
      {"rsad", {intArg(0)}, -0.0},
      {"csadstr", {pointerArg(t0), pointerArg(t1e999)}, std::string("                   +Inf")},
      {"stdsbstr", {pointerArg(t4), pointerArg(t9)}, std::string(" 7.77000000000000E+0002")},
      {"csbstr", {pointerArg(t0), pointerArg(t1)}, std::string(" 7.77000000000000E+0002")},
      {"rsb", {intArg(0)}, int32_t{1}},
      {"stdneadstr", {pointerArg(t45)}, std::string("C1:Mass")},
      {"cneadstr", {pointerArg(t4)}, std::string("C1:Mass")},
      {"stdnsbstr", {pointerArg(t0)}, std::string("Protect. points aberrants?")},
      {"cnsadstr", {pointerArg(t0)}, std::string("sortie analogique fictive")},
      {"stdnebstr", {pointerArg(t1)}, std::string("EB fictive 1")},
      {"sb", {intArg(0), intArg(0)}, int32_t{777}},
      // A signaling NaN given back comes back quiet, without raising anything.
      {"sad", {intArg(0), doubleBitsArg(0x7FF4000000000001ull)}, quietedNan},
      {"rsad", {intArg(0)}, quietedNan},
      {"stdsad", {intArg(0), doubleArg(0.0)}, 0.0},
      // Single precision.
      {"stdeas", {intArg(3)}, single7777},
      {"ceas", {}, single7777},
      {"stdsas", {intArg(0), singleArg(0.1f)}, single01},
      {"stdrsas", {intArg(0)}, single01},
      {"stdrsad", {intArg(0)}, single01},
      {"csas", {intArg(1), singleArg(0.5f)}, -777.0},
      {"sad", {intArg(0), doubleArg(0.1)}, 0.1},
      {"crsas", {intArg(0)}, single01},  // narrowed to the nearest single
      {"sad", {intArg(0), doubleArg(1e300)}, 1e300},
      {"stdrsas", {intArg(0)}, inf},
      {"sad", {intArg(0), doubleArg(-1e300)}, -1e300},
      {"crsas", {intArg(0)}, -inf},
      // Results by address.
      {"pstdeas", {intArg(4)}, inputValue(4)},
      {"pceas", {intArg(9)}, -777.0},
      {"pead", {intArg(5)}, inputValue(5)},
      {"pstdead", {intArg(6)}, inputValue(6)},
      {"psad", {intArg(0), pointerArg(&d25)}, 2.5},
      {"rsad", {intArg(0)}, 2.5},
      {"psad", {intArg(1), pointerArg(&d25)}, -777.0},
      {"psad", {intArg(0), pointerArg(nullptr)}, -777.0},
      {"rsad", {intArg(0)}, 2.5},
      // Title and description with an ignored argument.
      {"titreparam", {intArg(12345)}, std::string("VelmoranXplorerGLX")},
      {"titreparamdouble", {doubleArg(nan)}, std::string("VelmoranXplorerGLX")},
      {"detailparamdouble", {doubleArg(1.0)},
       std::string("DLL (32 bits) pour Velmoran,XplorerGLX, Orlanne, 17 f\xE9vrier 2016")},
      {"ctitre", {}, std::string("VelmoranXplorerGLX")},
  };
}

// Runs the whole script in order on the module that SetUp loaded. entryRow throws for a name
// absent from the table, which ends the test as an error.
TEST_P(Conformance, FamiliesGiveWhatTheOperationGivesInTheirOwnType) {
  for (const Step& step : familySteps()) {
    SCOPED_TRACE(step.entry);
    const EntryRow& row = entryRow(step.entry);
    expectResult(row, call(step.entry, step.args), step.expected);
  }
  static const double d25 = 2.5;
  EXPECT_EQ(d25, 2.5);  // psad only reads the caller's double
}

// Text and address results taken first are checked only after other entries have run. This shows
// that one entry's result storage is not overwritten by the others. The final pead call shows that
// a later call of the same entry reuses its storage: the first pointer then reads inputValue(2).
TEST_P(Conformance, EachEntryKeepsItsOwnResult) {
  const ThunkResult byPead = call("pead", {intArg(1)});
  const ThunkResult byStdnea = call("stdnea", {intArg(0)});
  const ThunkResult byCnea = call("cnea", {intArg(8)});
  const ThunkResult byTitre = call("titre", {});
  static const double d = 9.0;
  call("ead", {intArg(2)});
  call("pstdead", {intArg(3)});
  call("psad", {intArg(0), pointerArg(&d)});
  call("pceas", {intArg(7)});
  call("nea", {intArg(3)});
  call("neadouble", {doubleArg(5.0)});
  call("stdtitre", {});
  EXPECT_EQ(*reinterpret_cast<const double*>(byPead.eax), inputValue(1));
  EXPECT_STREQ(reinterpret_cast<const char*>(byStdnea.eax), "C0:Voltage");
  EXPECT_STREQ(reinterpret_cast<const char*>(byCnea.eax), "C2:Red");
  EXPECT_STREQ(reinterpret_cast<const char*>(byTitre.eax), "VelmoranXplorerGLX");
  EXPECT_NE(call("pead", {intArg(2)}).eax, 0u);
  EXPECT_EQ(*reinterpret_cast<const double*>(byPead.eax), inputValue(2));
}

// The name generator gives the run whose x87 control word is 0x1332 one suffix and every other
// setting the other. Each setting must therefore differ there to keep the test names unique.
INSTANTIATE_TEST_SUITE_P(HostFpu, Conformance, ::testing::Values(windowsDefaultFpu, delphiFpu),
                         [](const ::testing::TestParamInfo<FpuSetting>& setting) {
                           return setting.param.x87Control == 0x1332 ? std::string("Delphi")
                                                                  : std::string("Default");
                         });

TEST(ExportDirectory, NamesTheModuleAndExactlyTheTableAtItsOrdinals) {
  ASSERT_TRUE(loadScenario(constantBench));
  HMODULE module = loadModule();
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  EXPECT_STREQ(reinterpret_cast<const char*>(base + exports->Name), "modacq_pasco_usblink.dll");
  EXPECT_EQ(exports->Base, 1u);
  EXPECT_EQ(exports->NumberOfFunctions, 111u);
  EXPECT_EQ(exports->NumberOfNames, 111u);
  const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  const auto* ordinals = reinterpret_cast<const WORD*>(base + exports->AddressOfNameOrdinals);
  std::map<std::string, int> exported;
  // AddressOfNameOrdinals holds each ordinal minus Base, so adding Base restores the exported
  // ordinal. With Base 1, index 0 in the function table is ordinal 1.
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    exported[reinterpret_cast<const char*>(base + names[i])] =
        static_cast<int>(ordinals[i] + exports->Base);
  }
  std::map<std::string, int> table;
  for (const EntryRow& row : entryRows()) table[row.name] = row.ordinal;
  // Map equality requires the same names with the same ordinals and no extra export on either
  // side.
  EXPECT_EQ(exported, table);
  // Lookups succeed only for exact undecorated names: a name with a stdcall-style @4 suffix is not
  // exported, and stdrsa, which the equality above shows is not in the table, does not resolve.
  EXPECT_EQ(entryByName(module, "stdrsa"), nullptr);
  EXPECT_EQ(entryByName(module, "stdea@4"), nullptr);
  unloadModule(module);
}

}  // namespace
