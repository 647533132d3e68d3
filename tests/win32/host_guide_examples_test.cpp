// The C declarations and examples of the host guide (docs/hosts.md quotes docs/hosts_examples.h
// word for word), compiled here and called as a C host calls them: through GetProcAddress and
// the compiler's own calling conventions, with no thunk in between.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "docs/hosts_examples.h"
#include "tests/win32/host.h"

namespace {

// Each test runs on a module loaded by WithModule on its own scenario, so outputs stored in one
// test never reach another; TearDown unloads it.
class HostGuideExamples : public WithModule<> {
 protected:
  // Product ID 3 on voltageAndLightBench: channel 0 gives inputs 0 to 2 (10000 at 0, 197121 at 2),
  // while indices such as 3 and 9 fall on no sensor and read -33 or -777 in the expectations
  // below.
  void SetUp() override { load(voltageAndLightBench(3)); }
  // F is one of the pointer types declared in docs/hosts_examples.h, so each call goes through the
  // compiler's own convention for that type; a name the module lacks fails the test with that
  // name.
  template <typename F>
  F entry(const char* name) {
    void* address = modacq_entry(module, name);
    EXPECT_NE(address, nullptr) << name;
    return reinterpret_cast<F>(address);
  }
  // Goes through modacq_copy_text with 64 bytes, so at most 63 characters come back, as the
  // five-byte buffer below keeps four.
  std::string copied(const char* text) {
    char buffer[64];
    modacq_copy_text(text, buffer, sizeof buffer);
    return buffer;
  }
};

// The set-output example returns the stored value as a 23-character text: a leading space stands
// for a plus sign, and the refused output 1 gives -777 in the same form.
TEST_F(HostGuideExamples, ExampleFunctionsGiveTheDocumentedResults) {
  EXPECT_EQ(example_read_input(module, 0), 10000.0);
  EXPECT_EQ(example_read_input(module, 3), -33.0);
  EXPECT_EQ(example_read_input(module, 9), -777.0);
  EXPECT_EQ(example_read_raw_cdecl(module, 2), 197121);
  EXPECT_EQ(example_read_raw_cdecl(module, 4), -33);

  char label[32];
  example_input_label(module, 0, label, sizeof label);
  EXPECT_STREQ(label, "C0:Voltage");
  example_input_label(module, 3, label, sizeof label);
  EXPECT_STREQ(label, "--");

  char number[32];
  example_set_output_text(module, "0", "2.5", number, sizeof number);
  EXPECT_STREQ(number, " 2.50000000000000E+0000");
  EXPECT_EQ(std::strlen(number), 23u);
  // Reads back output 0 to show that the text "2.5" was stored as the double 2.5, not only echoed.
  EXPECT_EQ(entry<StdDoubleOfIndex>("stdrsad")(0), 2.5);
  example_set_output_text(module, "1", "2.5", number, sizeof number);
  EXPECT_STREQ(number, "-7.77000000000000E+0002");
}

TEST_F(HostGuideExamples, FirstReadingLoadsCallsAndLetsGo) {
  double value = 0;
  char label[32] = "unchanged";
  // The label starts as "unchanged" so that a label the example never wrote would show.
  ASSERT_EQ(example_first_reading(&value, label, sizeof label), 1);
  EXPECT_EQ(value, 10000.0);
  EXPECT_STREQ(label, "C0:Voltage");
  // The module loaded by the fixture is still there and still answers.
  EXPECT_EQ(example_read_raw_cdecl(module, 0), 10000);
}

// The buffer is filled with 'x' first, so a missing terminator would show as trailing x's.
TEST_F(HostGuideExamples, CopyTextCutsToTheBufferAndReadsNullAsEmpty) {
  char small[5];
  std::memset(small, 'x', sizeof small);
  modacq_copy_text("C0:Voltage", small, sizeof small);
  EXPECT_STREQ(small, "C0:V");
  modacq_copy_text(nullptr, small, sizeof small);
  EXPECT_STREQ(small, "");
}

// "stdrsa" is a prefix of the exported "stdrsad" and "_stdead@4" is a decorated stdcall name;
// neither resolves, so only exact undecorated names are found.
TEST_F(HostGuideExamples, MissingNameGivesNull) {
  EXPECT_EQ(modacq_entry(module, "stdrsa"), nullptr);
  EXPECT_EQ(modacq_entry(module, "_stdead@4"), nullptr);
}

// The set-then-read pairs depend on their order: stdsad stores 1.25 that stdrsad then reads, and
// stdsas stores 0.75 for stdrsas.
TEST_F(HostGuideExamples, StdcallDeclarationsCallTheEntries) {
  EXPECT_EQ(entry<StdIntOfIndex>("stdea")(0), 10000);
  EXPECT_EQ(entry<StdIntOfIndex>("stdea")(3), -33);
  // Setting output 0 to 12 returns 0, while stdsb with 0 returns 777 and stdrsb then reads 0 back.
  EXPECT_EQ(entry<StdIntOfIndexValue>("stdsa")(0, 12), 0);
  EXPECT_EQ(entry<StdIntOfIndexValue>("stdsb")(0, 0), 777);
  EXPECT_EQ(entry<StdIntOfIndex>("stdrsb")(0), 0);
  EXPECT_EQ(entry<StdDoubleOfIndex>("stdead")(2), 197121.0);
  EXPECT_EQ(entry<StdDoubleOfIndexValue>("stdsad")(0, 1.25), 1.25);
  EXPECT_EQ(entry<StdDoubleOfIndex>("stdrsad")(0), 1.25);
  EXPECT_EQ(entry<StdSingleOfIndex>("stdeas")(5), 77.77f);
  EXPECT_EQ(entry<StdSingleOfIndexValue>("stdsas")(0, 0.75f), 0.75f);
  EXPECT_EQ(entry<StdSingleOfIndex>("stdrsas")(0), 0.75f);
  const double* slot = entry<StdDoubleAddressOfIndex>("pstdead")(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(*slot, 10000.0);
  const float* single = entry<StdSingleAddressOfIndex>("pstdeas")(9);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(*single, -777.0f);
  EXPECT_EQ(copied(entry<StdTextOfIndex>("stdnead")(0)), "C0:Voltage");
  EXPECT_EQ(copied(entry<StdTextOfIndex>("stdnea")(3)), "--");
  const std::string title = copied(entry<StdTextOfNothing>("stdtitre")());
  EXPECT_FALSE(title.empty());
  EXPECT_EQ(copied(entry<StdTextOfNothing>("stddetail")()),
            copied(entry<CTextOfNothing>("cdetail")()));
  EXPECT_EQ(entry<StdDoubleOfDouble>("stdeadouble")(2.5), 197121.0);  // index 2.5 is 2
  EXPECT_EQ(entry<StdDoubleOfDoubles>("stdsadouble")(0.0, -4.5), -4.5);
  EXPECT_EQ(entry<StdDoubleOfDouble>("stdrsadouble")(0.0), -4.5);
  // The double index 0.4 is taken as input 0.
  EXPECT_EQ(copied(entry<StdTextOfDouble>("stdneadouble")(0.4)), "C0:Voltage");
  EXPECT_EQ(copied(entry<StdTextOfText>("stdeadstr")("9")), "-7.77000000000000E+0002");
  EXPECT_EQ(copied(entry<StdTextOfText>("stdeadstr")("0")), " 1.00000000000000E+0004");
  // The text "-0" is stored as negative zero and comes back with its sign.
  EXPECT_EQ(copied(entry<StdTextOfTexts>("stdsadstr")("0", "-0")), "-0.00000000000000E+0000");
}

TEST_F(HostGuideExamples, CdeclDeclarationsCallTheEntries) {
  EXPECT_EQ(entry<CIntOfIndex>("cea")(0), 10000);
  EXPECT_EQ(entry<CIntOfIndex>("cea")(5), -33);
  // A negative index reads -777, as an index past the last input does.
  EXPECT_EQ(entry<CIntOfIndex>("cea")(-1), -777);
  EXPECT_EQ(entry<CIntOfIndexValue>("csa")(0, 12), 0);
  // Reads back the 12 that csa stored on output 0 just above.
  EXPECT_EQ(entry<CIntOfIndex>("crsa")(0), 12);
  EXPECT_EQ(entry<CIntOfIndexValue>("csb")(0, 1), 777);
  EXPECT_EQ(entry<CIntOfIndex>("crsb")(0), 1);
  EXPECT_EQ(entry<CIntOfIndexValue>("csb")(0, 0), 777);
  EXPECT_EQ(entry<CDoubleOfIndex>("cead")(0), 10000.0);
  EXPECT_EQ(entry<CDoubleOfIndexValue>("csad")(0, 3.5), 3.5);
  EXPECT_EQ(entry<CDoubleOfIndex>("crsad")(0), 3.5);
  EXPECT_EQ(entry<CSingleOfNothing>("ceas")(), 77.77f);
  EXPECT_EQ(entry<CSingleOfIndexValue>("csas")(0, -0.5f), -0.5f);
  EXPECT_EQ(entry<CSingleOfIndex>("crsas")(0), -0.5f);
  const float* single = entry<CSingleAddressOfIndex>("pceas")(0);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(*single, 10000.0f);
  EXPECT_EQ(copied(entry<CTextOfIndex>("cnead")(2)), "C0:Power");
  EXPECT_EQ(copied(entry<CTextOfNothing>("ctitre")()),
            copied(entry<StdTextOfNothing>("stdtitre")()));
  EXPECT_EQ(entry<CDoubleOfDouble>("ceadouble")(4294967296.0), 10000.0);  // low 32 bits: 0
  EXPECT_EQ(entry<CDoubleOfDoubles>("csadouble")(0.0, 6.25), 6.25);
  EXPECT_EQ(entry<CDoubleOfDouble>("crsadouble")(0.0), 6.25);
  EXPECT_EQ(copied(entry<CTextOfDouble>("cneadouble")(3.0)), "--");
  EXPECT_EQ(copied(entry<CTextOfText>("ceadstr")("2")), " 1.97121000000000E+0005");
  // The text "0.1" is stored as a double, which crsad then returns equal to 0.1.
  EXPECT_EQ(copied(entry<CTextOfTexts>("csadstr")("0", "0.1")), " 1.00000000000000E-0001");
  EXPECT_EQ(entry<CDoubleOfIndex>("crsad")(0), 0.1);
}

// These declarations pass their arguments in registers, as GCC's register attribute arranges,
// rather than on the stack.
TEST_F(HostGuideExamples, RegisterDeclarationsOfGccCallTheEntries) {
  EXPECT_EQ(entry<RegIntOfIndex>("ea")(2), 197121);
  EXPECT_EQ(entry<RegIntOfIndex>("ea")(9), -777);
  EXPECT_EQ(entry<RegDoubleOfIndex>("ead")(0), 10000.0);
  EXPECT_EQ(copied(entry<RegTextOfIndex>("nead")(1)), "C0:Current");
  EXPECT_EQ(entry<RegDoubleOfDouble>("eadouble")(9.5), -777.0);  // index 10
  // Value first, index second: 2.5 goes to output 0, and output 1 refuses.
  EXPECT_EQ(entry<RegDoubleOfDoublesReversed>("sadouble")(2.5, 0.0), 2.5);
  EXPECT_EQ(entry<RegDoubleOfDouble>("rsadouble")(0.0), 2.5);
  // Index 1.0 is refused, so the call returns -777 and output 0 keeps its 2.5.
  EXPECT_EQ(entry<RegDoubleOfDoublesReversed>("sadouble")(7.0, 1.0), -777.0);
  EXPECT_EQ(entry<RegDoubleOfIndex>("rsad")(0), 2.5);
}

// A text handed back stays as it was while other entries are called; the copy is what the
// guide tells hosts to keep.
TEST_F(HostGuideExamples, ACopiedTextOutlivesTheNextCallOfItsEntry) {
  StdTextOfIndex stdnead = entry<StdTextOfIndex>("stdnead");
  const char* first = stdnead(0);
  const std::string kept = copied(first);
  entry<CTextOfIndex>("cnead")(2);
  entry<StdTextOfText>("stdeadstr")("1");
  EXPECT_STREQ(first, "C0:Voltage");
  // The same entry is called again only after first has been checked; the kept copy is then the
  // only text still compared.
  stdnead(2);
  EXPECT_EQ(kept, "C0:Voltage");
}

}  // namespace
