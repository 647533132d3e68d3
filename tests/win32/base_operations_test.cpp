// The seventeen base operations, each called in the register convention as a host calls it:
// raw and calibrated inputs with the outlier guard, input labels and the pH labels, title and
// description, the simulated outputs and digital lines, and the lifetime of built texts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/win32/host.h"

namespace {

// Channel 0: a voltage sensor whose three measurements give the constants asked for (a sample
// size of 4 makes the module fetch the 12 bytes that hold all three); channel 1: no sensor;
// channel 2: the pH sensor, its measurement 0 framed with bits 3 to 6 of byte 3 set (reads 5),
// its measurement 1 without a name.
std::string bench(int productId, int reading0 = 10000) {
  return R"({"handle": 7, "sleep": false,
    "devices": [{"index": 0, "productId": )" + std::to_string(productId) + R"(}],
    "channels": [
      {"exist": 1, "sensorName": "Voltage Sensor", "sampleSize": 4,
       "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
       "signals": [{"kind": "constant", "value": )" + std::to_string(reading0) + R"(},
                   {"kind": "constant", "value": 0},
                   {"kind": "constant", "value": 16777215}]},
      {"exist": 0},
      {"exist": 1, "sensorName": "ph/ORP/ISE Temperature Sensor",
       "measurements": [{"name": "pH"}, {"name": ""}, {"name": "Potential"}],
       "frame": [0, 5, 0, 120]}
    ]})";
}

constexpr int usbLink = 2;  // one channel as far as nead is concerned
constexpr int xplorer = 3;  // three channels

class BaseOperations : public WithModule<> {
 protected:
  void SetUp() override { load(bench(usbLink)); }
  // ead(0) with the stand-in giving the reading; only the stand-in is reloaded, the module keeps
  // its state.
  double eadOfInput0At(int32_t reading) {
    loadScenario(bench(usbLink, reading));
    return callDouble(module, "ead", {intArg(0)});
  }
  const char* rawText(const std::string& name, const std::vector<Arg>& args) {
    return reinterpret_cast<const char*>(callChecked(module, name, args).eax);
  }
};

struct TextCase {
  const char* entry;
  int32_t index;
  const char* expected;
};

void expectTexts(HMODULE module, const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(callText(module, c.entry, {intArg(c.index)}), std::string(c.expected))
        << c.entry << "(" << c.index << ")";
  }
}

TEST_F(BaseOperations, TitleAndDescriptionNameTheInterfaceFound) {
  struct Case {
    const char* devices;
    const char* title;
    const char* description;
  } cases[] = {
      {R"([{"index": 0, "productId": 2}])", "VelmoranPasco USBLink",
       "DLL (32 bits) pour Velmoran,Pasco USBLink, Orlanne, 17 f\xE9vrier 2016"},
      {"[]", "Velmoran rien ", "DLL (32 bits) pour Velmoran, rien , Orlanne, 17 f\xE9vrier 2016"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.devices);
    load(std::string(R"({"sleep": false, "devices": )") + c.devices + "}");
    EXPECT_EQ(callText(module, "titre", {}), c.title);
    EXPECT_EQ(callText(module, "detail", {}), c.description);
  }
}

TEST_F(BaseOperations, EaGivesTheDecodedValueOrAFixedReply) {
  struct Case {
    int32_t index;
    int32_t expected;
  } cases[] = {{0, 10000}, {1, 0}, {2, 16777215}, {6, 5},
               {3, -33},   {5, -33}, {-1, -777},  {9, -777}};
  for (const Case& c : cases) {
    EXPECT_EQ(callInt(module, "ea", {intArg(c.index)}), c.expected) << "ea(" << c.index << ")";
  }
  load(bench(usbLink, -524288));
  EXPECT_EQ(callInt(module, "ea", {intArg(0)}), -524288);
}

TEST_F(BaseOperations, EadWithoutCalibrationGivesTheRawValueAsADouble) {
  struct Case {
    int32_t index;
    double expected;
  } cases[] = {{0, 10000.0}, {2, 16777215.0}, {6, 5.0}, {3, -33.0}, {-1, -777.0}, {9, -777.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(callChecked(module, "ead", {intArg(c.index)}).st0,
              static_cast<long double>(c.expected))
        << "ead(" << c.index << ")";
  }
}

// The guard is switched by digital output 0; guarded readings are judged against the value it
// last remembered, and a rejected reading is swapped with that value.
TEST_F(BaseOperations, OutlierGuardFollowsDigitalOutputZero) {
  // Guard off: readings pass unchanged and remember nothing.
  EXPECT_EQ(eadOfInput0At(1000), 1000.0);
  EXPECT_EQ(eadOfInput0At(1000), 1000.0);

  EXPECT_EQ(callInt(module, "sb", {intArg(0), intArg(1)}), 777);
  // Judged against the 1.0 of load, not against the readings taken with the guard off.
  EXPECT_EQ(eadOfInput0At(10), 1.0);
  // 10 is now remembered: an isolated spike is delayed by one reading, not removed.
  struct Step {
    int32_t reading;
    double expected;
  } spike[] = {{10, 10.0}, {1000, 10.0}, {10, 1000.0}, {10, 10.0}};
  for (const Step& s : spike) {
    EXPECT_EQ(eadOfInput0At(s.reading), s.expected) << "reading " << s.reading;
  }
  // A bad index answers -777.0 with the guard on and leaves the remembered 10 alone.
  EXPECT_EQ(callDouble(module, "ead", {intArg(9)}), -777.0);
  EXPECT_EQ(callDouble(module, "ead", {intArg(-1)}), -777.0);
  EXPECT_EQ(eadOfInput0At(20), 20.0);

  // Any value other than 1 switches it off; an index outside 0 to 7 switches nothing.
  EXPECT_EQ(callInt(module, "sb", {intArg(0), intArg(2)}), 777);
  EXPECT_EQ(eadOfInput0At(1000), 1000.0);
  EXPECT_EQ(callInt(module, "sb", {intArg(-1), intArg(1)}), 777);
  EXPECT_EQ(callInt(module, "sb", {intArg(8), intArg(1)}), 777);
  EXPECT_EQ(eadOfInput0At(1000), 1000.0);
  EXPECT_EQ(callInt(module, "rsb", {intArg(0)}), 2);  // the value given, not the guard's state
}

// Accepted within a factor of two either way, bounds included, magnitudes only.
TEST_F(BaseOperations, OutlierGuardBoundsAreInclusive) {
  callInt(module, "sb", {intArg(0), intArg(1)});
  struct Case {
    int32_t reading;
    double expected;
  } cases[] = {{80, 80.0}, {20, 20.0}, {-80, -80.0}, {81, 40.0}, {19, 40.0}};
  for (const Case& c : cases) {
    eadOfInput0At(40);  // 40 is remembered whatever the case before left
    EXPECT_EQ(eadOfInput0At(c.reading), c.expected) << "reading " << c.reading << " after 40";
  }
}

TEST_F(BaseOperations, AnAbsentChannelPassesThroughTheGuardLikeAReading) {
  EXPECT_EQ(callDouble(module, "ead", {intArg(3)}), -33.0);
  callInt(module, "sb", {intArg(0), intArg(1)});
  EXPECT_EQ(callDouble(module, "ead", {intArg(3)}), 1.0);
  EXPECT_EQ(callDouble(module, "ead", {intArg(3)}), -33.0);
}

TEST_F(BaseOperations, NeaNamesTheMeasurementBehindTheChannelPrefix) {
  expectTexts(module, {{"nea", 0, "C0:Voltage"},
                       {"nea", 2, "C0:Power"},
                       {"nea", 3, "--"},
                       {"nea", 5, "--"},
                       {"nea", 6, "C2:pH"},
                       {"nea", 7, "C2:"},  // a measurement without a name
                       {"nea", 8, "C2:Potential"},
                       {"nea", 9, ""},
                       {"nea", -1, ""}});
}

TEST_F(BaseOperations, NeadCountsOneChannelUpToProductIdTwo) {
  expectTexts(module, {{"nead", 0, "C0:Voltage"},
                       {"nead", 2, "C0:Power"},
                       {"nead", 3, ""},
                       {"nead", 6, ""},
                       {"nead", 9, ""},
                       {"nead", -1, ""}});
  load(bench(xplorer));
  expectTexts(module, {{"nead", 0, "C0:Voltage"},
                       {"nead", 3, "--"},
                       {"nead", 4, "--"},
                       {"nead", 6, "C2:pH"},
                       {"nead", 7, "C2:"},
                       {"nead", 8, "C2:Potential"},
                       {"nead", 9, ""},
                       {"nead", -1, ""}});
}

// nead gives the pH labels only once nea has named the pH sensor on the channel last read.
TEST_F(BaseOperations, PhLabelsFollowTheSensorLastNamedByNea) {
  expectTexts(module, {{"nead", 0, "C0:Voltage"}, {"nead", 3, ""}});  // before any nea

  callInt(module, "ea", {intArg(6)});  // the pH sensor's channel becomes the current one
  EXPECT_EQ(callText(module, "nea", {intArg(9)}), "");  // refreshes the name all the same
  expectTexts(module, {{"nead", 0, "tension (brute)"},
                       {"nead", 1, "temp\xE9rature (brute)"},
                       {"nead", 2, "mV"},
                       {"nead", 3, "pH"},  // although the interface counts one channel
                       {"nead", 4, "Temp \xB0" "C"},
                       {"nead", 5, ""},
                       {"nead", 9, ""},
                       {"nead", -1, ""}});

  callInt(module, "ea", {intArg(0)});
  callText(module, "nea", {intArg(-1)});
  expectTexts(module, {{"nead", 0, "C0:Voltage"}, {"nead", 3, ""}});
}

TEST_F(BaseOperations, FixedLabelsOfOutputsAndDigitalLines) {
  callInt(module, "sb", {intArg(1), intArg(5)});  // a stored value gives no label
  expectTexts(module, {{"nsa", 0, "sortie analogique fictive"},
                       {"nsa", 1, ""},
                       {"nsa", -1, ""},
                       {"nsad", 0, "sortie analogique fictive"},
                       {"nsad", 1, ""},
                       {"neb", 0, "EB fictive 0"},
                       {"neb", 1, "EB fictive 1"},
                       {"neb", 2, ""},
                       {"neb", -1, ""},
                       {"nsb", 0, "Protect. points aberrants?"},
                       {"nsb", 1, ""},
                       {"nsb", -1, ""}});
}

TEST_F(BaseOperations, IntegerAndDoubleAnalogOutputsAreSeparateStores) {
  EXPECT_EQ(callInt(module, "rsa", {intArg(0)}), 0);
  EXPECT_EQ(callDouble(module, "rsad", {intArg(0)}), 0.0);

  EXPECT_EQ(callInt(module, "sa", {intArg(0), intArg(250)}), 0);
  EXPECT_EQ(callInt(module, "rsa", {intArg(0)}), 250);
  EXPECT_EQ(callDouble(module, "rsad", {intArg(0)}), 0.0);

  // The double lies on the stack, both halves significant, and the entry removes its 8 bytes.
  const double value = -0.1;
  const ThunkResult set = callChecked(module, "sad", {intArg(0), doubleArg(value)});
  EXPECT_EQ(set.removed, 8);
  EXPECT_EQ(set.st0, static_cast<long double>(value));
  EXPECT_EQ(callChecked(module, "rsad", {intArg(0)}).st0, static_cast<long double>(value));
  EXPECT_EQ(callInt(module, "rsa", {intArg(0)}), 250);

  // Refused indices change nothing.
  EXPECT_EQ(callInt(module, "sa", {intArg(1), intArg(99)}), 777);
  EXPECT_EQ(callDouble(module, "sad", {intArg(1), doubleArg(2.5)}), -777.0);
  EXPECT_EQ(callDouble(module, "sad", {intArg(-1), doubleArg(2.5)}), -777.0);
  EXPECT_EQ(callInt(module, "rsa", {intArg(0)}), 250);
  EXPECT_EQ(callDouble(module, "rsad", {intArg(0)}), value);
  EXPECT_EQ(callInt(module, "rsa", {intArg(1)}), 777);
  EXPECT_EQ(callDouble(module, "rsad", {intArg(1)}), -777.0);
}

TEST_F(BaseOperations, FloatingEntriesKeepAHostsUnmaskedControlWord) {
  // callChecked compares the control word, MXCSR and pending flags with what the host set;
  // the guard's comparisons run too.
  const long double big = 1e300;
  EXPECT_EQ(callChecked(module, "sad", {intArg(0), doubleArg(1e300)}, delphiFpu).st0, big);
  EXPECT_EQ(callChecked(module, "rsad", {intArg(0)}, delphiFpu).st0, big);
  callChecked(module, "sb", {intArg(0), intArg(1)}, delphiFpu);
  callChecked(module, "ead", {intArg(2)}, delphiFpu);
  callChecked(module, "ead", {intArg(3)}, delphiFpu);
}

TEST_F(BaseOperations, DigitalLinesStoreAndReadBackWithinTheirBounds) {
  struct In {
    int32_t index;
    int32_t expected;
  } inputs[] = {{0, 0}, {1, 1}, {2, 777}, {-1, 777}};
  for (const In& c : inputs) {
    EXPECT_EQ(callInt(module, "eb", {intArg(c.index)}), c.expected) << "eb(" << c.index << ")";
  }

  for (int32_t i = 0; i <= 8; ++i) {
    EXPECT_EQ(callInt(module, "rsb", {intArg(i)}), 0) << "rsb(" << i << ") at load";
  }
  struct Set {
    int32_t index, value;
  } sets[] = {{3, -5}, {7, 9}, {8, 4}, {-1, 6}, {10, 6}};
  for (const Set& s : sets) {
    EXPECT_EQ(callInt(module, "sb", {intArg(s.index), intArg(s.value)}), 777)
        << "sb(" << s.index << ", " << s.value << ")";
  }
  callInt(module, "sa", {intArg(0), intArg(42)});  // the integer analog output is not a line
  struct Back {
    int32_t index, expected;
  } backs[] = {{3, -5}, {7, 9}, {8, 0}, {9, 777}, {-1, 777}, {0, 0}};
  for (const Back& b : backs) {
    EXPECT_EQ(callInt(module, "rsb", {intArg(b.index)}), b.expected) << "rsb(" << b.index << ")";
  }
}

// A built text stays valid, bytes unchanged, while other entries are called.
TEST_F(BaseOperations, ABuiltTextOutlivesCallsOfOtherEntries) {
  struct Call {
    const char* entry;
    std::vector<Arg> args;
  };
  const std::vector<Call> calls = {{"nea", {intArg(0)}},
                                   {"nead", {intArg(2)}},
                                   {"titre", {}},
                                   {"detail", {}}};
  for (const Call& kept : calls) {
    const char* text = rawText(kept.entry, kept.args);
    ASSERT_NE(text, nullptr) << kept.entry;
    const std::string copy(text);
    for (const Call& other : calls) {
      if (std::strcmp(other.entry, kept.entry) != 0) rawText(other.entry, other.args);
    }
    EXPECT_EQ(std::memcmp(text, copy.c_str(), copy.size() + 1), 0)
        << kept.entry << " was \"" << copy << "\"";
  }
}

}  // namespace
