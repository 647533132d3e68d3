// The labels of the analog inputs and the sensor name; the title, the description and the
// fixed labels of the outputs and digital inputs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "driver/acquisition/calibration_file.h"
#include "driver/acquisition/sampling.h"
#include "driver/connection/driver_state.h"
#include "driver/labels/identification.h"
#include "driver/labels/input_labels.h"
#include "driver/labels/text_slot.h"
#include "tests/native/module_fixture.h"
#include "tests/native/scratch_directory.h"

namespace {

using namespace std::string_literals;
using modacq::driver;
using modacq::TextSlot;
using modacq_test::bench;
using modacq_test::benchWithoutInterface;
using modacq_test::callsOf;
using modacq_test::ModuleTest;

// The extremes of int32_t, used as far indices that must name no input and must not overflow
// whatever index arithmetic the entries do.
constexpr int32_t int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32Max = std::numeric_limits<int32_t>::max();

// Empty subclasses of ModuleTest: each only gives its group of tests its own name.
class InputLabels : public ModuleTest {};
class SensorName : public ModuleTest {};
class PhSensor : public ModuleTest {};
class TextOwnership : public ModuleTest {};
class Identification : public ModuleTest {};

// --- Benches ---------------------------------------------------------------------------------

// Sensors. The third measurement of the voltage sensor has an empty name.
const std::string voltageSensor =
    R"({"sensorName": "Voltage Sensor",
        "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": ""}]})";
const std::string forceSensor =
    R"({"sensorName": "Force Sensor",
        "measurements": [{"name": "Force"}, {"name": "Position"}, {"name": "Velocity"}]})";
// The one exact sensor name that switches nead to the fixed pH labels;
// PhSensor.OnlyTheExactNameSelectsTheLabels checks that no near variant does.
const std::string phSensor =
    R"({"sensorName": "ph/ORP/ISE Temperature Sensor",
        "measurements": [{"name": "pH"}, {"name": "Temperature"}, {"name": "Potential"}]})";

// A channel without sensor that would still answer names if it were asked.
std::string absentChannel(int32_t exist) {
  // exist is spliced in as a number; the tests use 0 and -1, and both read as an empty channel
  // ("--" labels, sensor name "xx") although the channel still carries names.
  return R"({"exist": )" + std::to_string(exist) +
         R"(, "sensorName": "Ghost", "measurements": [{"name": "G0"}, {"name": "G1"}, {"name": "G2"}]})";
}

// Voltage on channel 0, force on channel 1, nothing on channel 2.
const std::string voltageForceNone = voltageSensor + "," + forceSensor + "," + absentChannel(-1);
// Nothing on channel 0, force on channel 1, voltage on channel 2.
const std::string noneForceVoltage = absentChannel(0) + "," + forceSensor + "," + voltageSensor;

// --- Helpers ---------------------------------------------------------------------------------

// Expected texts for the indices -1 to 9.
using ByIndex = std::array<std::string, 11>;

// nea builds its label in the caller's slot; nead hands out a text it keeps.
using SlotLabel = const char* (*)(int32_t, TextSlot&);
using KeptLabel = const char* (*)(int32_t);

// The slot lives only for this call, so the returned text is copied into a std::string before the
// slot is destroyed.
std::string label(SlotLabel entry, int32_t index) {
  TextSlot slot;
  return entry(index, slot);
}
std::string label(KeptLabel entry, int32_t index) { return entry(index); }

// Checks an entry over the indices -1 to 9, and the far indices that never name an input.
template <class Entry> void expectLabels(Entry entry, const ByIndex& expected) {
  // Index -1 maps to expected[0] and index 9 to expected[10], so the table's first and last
  // entries are the two out-of-range neighbours.
  for (int32_t index = -1; index <= 9; ++index) {
    EXPECT_EQ(label(entry, index), expected[static_cast<size_t>(index + 1)]) << "index " << index;
  }
  for (int32_t index : {int32Min, -2, 10, int32Max}) {
    EXPECT_EQ(label(entry, index), "") << "index " << index;
  }
}

// The three calls nea makes before anything else, whatever the index: product ID, device list,
// then the sensor name of the current channel, which is channel 0 right after load.
const std::vector<std::string> refreshOfChannel0 = {
    "PasGetDeviceProductID 7 0", "PasGetDevices 7 * 1000", "PasGetName 7 0 0 * 1000"};

// --- nea -------------------------------------------------------------------------------------

struct BenchCase {
  // Label of the row for SCOPED_TRACE.
  const char* what;
  // Scenario JSON passed to loadModule.
  std::string json;
  // Expected label for each of the indices -1 to 9.
  ByIndex expected;
};

// Indices 0 to 8 map three to a channel: channel index/3, measurement index%3, so index 4 is
// channel 1, measurement 1, "C1:Position". An empty channel gives "--" for each of its three
// indices, an empty measurement name gives just the prefix "C0:", and indices outside 0 to 8 give
// "". Product IDs 2 and 5 give the same labels.
TEST_F(InputLabels, NeaLabelsPresentChannelsWithTheVendorsNamesBehindTheChannelPrefix) {
  // nea does not look at the product ID: one-channel and three-channel interfaces alike.
  const BenchCase cases[] = {
      {"USB Link", bench(2, voltageForceNone),
       {"", "C0:Voltage", "C0:Current", "C0:", "C1:Force", "C1:Position", "C1:Velocity", "--",
        "--", "--", ""}},
      {"PowerLink", bench(5, voltageForceNone),
       {"", "C0:Voltage", "C0:Current", "C0:", "C1:Force", "C1:Position", "C1:Velocity", "--",
        "--", "--", ""}},
      {"USB Link, channel 0 empty", bench(2, noneForceVoltage),
       {"", "--", "--", "--", "C1:Force", "C1:Position", "C1:Velocity", "C2:Voltage",
        "C2:Current", "C2:", ""}},
  };
  for (const BenchCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadModule(c.json));
    expectLabels(modacq::nea, c.expected);
  }
}

// Indices 6 and 8 fall on the empty channel 2 and give "--", the others are out of range and give
// "". In every case the stale sensor name is replaced and the log holds only the refresh.
TEST_F(InputLabels, NeaRefreshesTheSensorNameFirstWhateverTheIndex) {
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));
  for (int32_t index : {-1, 9, int32Min, int32Max, 6, 8}) {
    SCOPED_TRACE(index);
    driver.sensorName = "stale";
    simulator::clearCallLog();
    const std::string text = label(modacq::nea, index);
    EXPECT_EQ(text, index >= 0 && index <= 8 ? "--" : "");
    EXPECT_EQ(driver.sensorName, "Voltage Sensor");
    // Neither a bad index nor an absent channel asks for a measurement name.
    EXPECT_EQ(simulator::callLog(), refreshOfChannel0);
  }

  // Index 5 is channel 1, measurement 2: the refresh comes first in the log, then exactly one
  // measurement-name call.
  simulator::clearCallLog();
  EXPECT_EQ(label(modacq::nea, 5), "C1:Velocity");
  const std::vector<std::string>& log = simulator::callLog();
  ASSERT_GE(log.size(), refreshOfChannel0.size());
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3), refreshOfChannel0);
  EXPECT_EQ(callsOf("PasGetMeasurementName"),
            std::vector<std::string>{"PasGetMeasurementName 7 0 1 2 * 1000"});
}

// The swapped bench renames channel 0's measurements and fills channel 2 after load: nea asks
// again on every call, while nead still answers from what load learnt.
TEST_F(InputLabels, NeaReadsTheNamesLiveWhileNeadKeepsThoseLearntAtLoad) {
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));
  // Another sensor on channel 0, and one plugged into channel 2, after load.
  const std::string swapped =
      R"({"sensorName": "Voltage Sensor",
          "measurements": [{"name": "Tension"}, {"name": "Courant"}, {"name": "Puissance"}]})";
  ASSERT_TRUE(changeBench(bench(5, swapped + "," + forceSensor + "," + phSensor)));

  EXPECT_EQ(label(modacq::nea, 0), "C0:Tension");
  EXPECT_EQ(label(modacq::nea, 2), "C0:Puissance");
  EXPECT_EQ(label(modacq::nead, 0), "C0:Voltage");
  EXPECT_EQ(label(modacq::nead, 2), "C0:");
  // Channel 2 was empty at load and stays so for both.
  EXPECT_EQ(label(modacq::nea, 6), "--");
  EXPECT_EQ(label(modacq::nead, 6), "--");
}

// With the interface gone, only the product ID is asked and the sensor name becomes "XX", in
// capitals, unlike the "xx" of an empty current channel.
TEST_F(InputLabels, InterfaceUnpluggedAfterLoad) {
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));
  ASSERT_TRUE(changeBench(benchWithoutInterface(voltageForceNone)));

  simulator::clearCallLog();
  EXPECT_EQ(label(modacq::nea, -1), "");
  EXPECT_EQ(driver.sensorName, "XX");
  EXPECT_EQ(simulator::callLog(), std::vector<std::string>{"PasGetDeviceProductID 7 0"});

  // Channel 1 was present at load: the measurement name is still asked for, and the
  // interface's absence answers it.
  simulator::clearCallLog();
  EXPECT_EQ(label(modacq::nea, 4), "C1:Rien !");
  EXPECT_EQ(driver.sensorName, "XX");
  EXPECT_TRUE(callsOf("PasGetName").empty());
  EXPECT_TRUE(callsOf("PasGetMeasurementName").empty());

  // No interface answers: one channel only, whatever was present at load.
  expectLabels(modacq::nead,
               {"", "C0:Voltage", "C0:Current", "C0:", "", "", "", "", "", "", ""});
}

// --- nead ------------------------------------------------------------------------------------

TEST_F(InputLabels, NeadAnswersForOneChannelUpToProductId2AndForThreeAbove) {
  // nead takes the channel count from the product ID compared as a signed number: 2 or below gives
  // one channel, so indices 3 to 8 give "", and above 2 gives three. The row with -2 checks that
  // it is not read as a large unsigned value.
  const ByIndex oneChannel = {"", "C0:Voltage", "C0:Current", "C0:", "", "", "", "", "", "", ""};
  const ByIndex oneChannelEmpty = {"", "--", "--", "--", "", "", "", "", "", "", ""};
  const BenchCase cases[] = {
      {"USB Link (2)", bench(2, voltageForceNone), oneChannel},
      {"product 0", bench(0, voltageForceNone), oneChannel},
      {"product -2, below 2 as a signed number", bench(-2, voltageForceNone), oneChannel},
      {"USB Link, channel 0 empty", bench(2, noneForceVoltage), oneChannelEmpty},
      {"Xplorer (3)", bench(3, voltageForceNone),
       {"", "C0:Voltage", "C0:Current", "C0:", "C1:Force", "C1:Position", "C1:Velocity", "--",
        "--", "--", ""}},
      {"product 12, unnamed, channel 0 empty", bench(12, noneForceVoltage),
       {"", "--", "--", "--", "C1:Force", "C1:Position", "C1:Velocity", "C2:Voltage",
        "C2:Current", "C2:", ""}},
  };
  for (const BenchCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadModule(c.json));
    expectLabels(modacq::nead, c.expected);
  }

  // Without an interface at load, channel 0 is recorded as empty even though the bench gives it a
  // voltage sensor, so its three indices read "--".
  SCOPED_TRACE("no interface at load");
  ASSERT_TRUE(loadModule(benchWithoutInterface(voltageForceNone)));
  expectLabels(modacq::nead, oneChannelEmpty);
}

// Unlike nea, nead asks for nothing but the product ID and never writes driver.sensorName,
// whatever the index.
TEST_F(InputLabels, NeadAsksOnlyTheProductIdAndLeavesTheSensorNameAlone) {
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));
  driver.sensorName = "as nea left it";
  for (int32_t index : {-1, 0, 4, 7, 9}) {
    SCOPED_TRACE(index);
    simulator::clearCallLog();
    label(modacq::nead, index);
    EXPECT_EQ(simulator::callLog(), std::vector<std::string>{"PasGetDeviceProductID 7 0"});
    EXPECT_EQ(driver.sensorName, "as nea left it");
  }
}

// A line "Name==>label..." in the calibration file replaces that measurement's name in nead only,
// and the label ends at the next colon: "x (cm):2:1" gives "x (cm)". The first line ends in "\r\n"
// and its label still ends cleanly. Current has no line and keeps its name, and a 2000-byte label
// comes back whole.
TEST_F(InputLabels, CalibrationLabelsShowInNeadButNeverInNea) {
  // The labels a calibration file gives at load, one of them longer than any name the library
  // can report.
  const std::string longLabel(2000, 'L');
  const std::string nameSizedLabel(1000, 'N');  // as long as the longest name
  modacq_test::ScratchDirectory here;
  here.writeCalibrationFile("Voltage==>U (calibr\xE9)::\r\nPosition==>x (cm):2:1\nForce==>" +
                            longLabel + "::\nVelocity==>" + nameSizedLabel + "::\n");
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));

  EXPECT_EQ(label(modacq::nead, 0), "C0:U (calibr\xE9)");
  EXPECT_EQ(label(modacq::nea, 0), "C0:Voltage");
  EXPECT_EQ(label(modacq::nead, 1), "C0:Current");
  EXPECT_EQ(label(modacq::nead, 3), "C1:" + longLabel);
  EXPECT_EQ(label(modacq::nea, 3), "C1:Force");
  EXPECT_EQ(label(modacq::nead, 4), "C1:x (cm)");
  EXPECT_EQ(label(modacq::nea, 4), "C1:Position");
  EXPECT_EQ(label(modacq::nead, 5), "C1:" + nameSizedLabel);
  // Index 7 is on the empty channel 2 and index 9 is out of range.
  EXPECT_EQ(label(modacq::nead, 7), "--");
  EXPECT_EQ(label(modacq::nead, 9), "");
  EXPECT_EQ(label(modacq::nea, 9), "");
}

// A label applied after nead already answered shows on the next nead call. Going from 1500 bytes
// back to a short label checks that the longer text leaves nothing behind, and Current on index 1
// stays untouched throughout.
TEST_F(InputLabels, NeadFollowsALabelChangedAfterItWasRead) {
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));
  EXPECT_EQ(label(modacq::nead, 0), "C0:Voltage");
  const std::string longLabel(1500, 'x');
  const struct {
    std::string line;
    std::string expected;
  } changes[] = {
      {"Voltage==>U (V)::", "C0:U (V)"},
      {"Voltage==>" + longLabel + "::", "C0:" + longLabel},
      {"Voltage==>short again::", "C0:short again"},  // in place after a long one
  };
  for (const auto& change : changes) {
    modacq::applyCalibrationText(change.line, driver);
    EXPECT_EQ(label(modacq::nead, 0), change.expected);
    EXPECT_EQ(label(modacq::nead, 1), "C0:Current");
  }
}

// --- Sensor name -----------------------------------------------------------------------------

struct SensorNameCase {
  const char* what;
  std::string channel0;  // JSON of channel 0, the current channel at load
  std::string expected;
};

// The name is copied byte for byte, a NUL included, up to the reported length, and a length of 0
// or below gives "". An empty current channel gives "xx". Before the first nea the name is still
// "" after load.
TEST_F(SensorName, IsTheVendorsNameTakenByTheReportedLength) {
  const std::string thousand(1000, 'a');
  const SensorNameCase cases[] = {
      {"plain", R"({"sensorName": "Voltage Sensor"})", "Voltage Sensor"},
      {"Windows-1252 bytes", R"({"sensorName": "Temp\u00e9rature \u00b0C"})",
       "Temp\xE9rature \xB0" "C"},
      {"a NUL inside is a byte", R"({"sensorName": "pH\u0000probe"})", "pH\0probe"s},
      {"shorter length reported", R"({"sensorName": "Voltage Sensor", "sensorNameLength": 7})",
       "Voltage"},
      {"length 0", R"({"sensorName": "Voltage Sensor", "sensorNameLength": 0})", ""},
      {"length -1", R"({"sensorName": "Voltage Sensor", "sensorNameLength": -1})", ""},
      {"most negative length",
       R"({"sensorName": "Voltage Sensor", "sensorNameLength": -2147483648})", ""},
      {"filling the buffer", R"({"sensorName": ")" + thousand + R"("})", thousand},
      {"current channel empty", absentChannel(0), "xx"},
      {"current channel answering -1", absentChannel(-1), "xx"},
  };
  for (const SensorNameCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadModule(bench(2, c.channel0 + "," + forceSensor)));
    EXPECT_EQ(driver.sensorName, "");  // nothing named before the first nea
    // Index 3 is on channel 1, yet the name expected is channel 0's: the sensor named is the
    // current channel's, and that is channel 0 after load.
    label(modacq::nea, 3);
    EXPECT_EQ(driver.sensorName, c.expected);
  }
}

// An empty current channel is named "xx" without any name call; the device list alone tells nea it
// is empty.
TEST_F(SensorName, OfAnEmptyCurrentChannelAsksNoName) {
  ASSERT_TRUE(loadModule(bench(2, absentChannel(0) + "," + forceSensor)));
  simulator::clearCallLog();
  label(modacq::nea, 0);
  EXPECT_EQ(driver.sensorName, "xx");
  EXPECT_EQ(simulator::callLog(),
            (std::vector<std::string>{"PasGetDeviceProductID 7 0", "PasGetDevices 7 * 1000"}));
}

// An actual name of 1200 bytes, a reported length one above the actual 1000, and a reported length
// of INT32_MAX are each cut to at most 1000 bytes.
TEST_F(SensorName, LongerThanTheBufferStaysWithinIt) {
  const std::string cases[] = {
      R"({"sensorName": ")" + std::string(1200, 'b') + R"("})",
      R"({"sensorName": ")" + std::string(1000, 'c') + R"(", "sensorNameLength": 1001})",
      R"({"sensorName": "Short", "sensorNameLength": 2147483647})",
  };
  for (const std::string& channel0 : cases) {
    SCOPED_TRACE(channel0.substr(0, 40));
    ASSERT_TRUE(loadModule(bench(2, channel0)));
    label(modacq::nea, 0);
    EXPECT_LE(driver.sensorName.size(), 1000u);
  }
}

// ea makes index/3 the current channel: 3 selects channel 1, 8 channel 2 and 1 channel 0, and the
// following nea names that channel's sensor, whatever index it is given.
TEST_F(SensorName, FollowsTheChannelOfTheLatestAcquisition) {
  ASSERT_TRUE(loadModule(bench(5, voltageSensor + "," + forceSensor + "," + phSensor)));
  struct Step {
    int32_t acquired;  // input read with ea before nea
    const char* nameCall;
    const char* sensorName;
  };
  const Step steps[] = {
      {3, "PasGetName 7 0 1 * 1000", "Force Sensor"},
      {8, "PasGetName 7 0 2 * 1000", "ph/ORP/ISE Temperature Sensor"},
      {1, "PasGetName 7 0 0 * 1000", "Voltage Sensor"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.acquired);
    modacq::ea(step.acquired);
    simulator::clearCallLog();
    label(modacq::nea, 0);  // the index read does not choose the sensor named
    EXPECT_EQ(driver.sensorName, step.sensorName);
    EXPECT_EQ(callsOf("PasGetName"), std::vector<std::string>{step.nameCall});
  }
}

// --- pH sensor -------------------------------------------------------------------------------

const ByIndex phLabelsThenEmpty = {
    "",   "tension (brute)", "temp\xE9rature (brute)", "mV", "pH", "Temp \xB0" "C",
    "",   "",                "",                       "",   ""};

struct PhCase {
  const char* what;
  std::string json;
  // Passed to modacq::ea only when 0 or above.
  int32_t acquired;  // input read so that the pH sensor's channel is current; -1: none
  ByIndex ordinary;  // before the sensor is named
  ByIndex named;     // once nea has named it
};

// Once nea has named the pH sensor, nead gives five fixed labels at indices 0 to 4, whichever
// channel the sensor is on. With one channel, indices 5 to 8 stay "". With three, indices 5 to 8
// keep their ordinary labels, so index 5 is still "C1:Velocity".
TEST_F(PhSensor, NamedByNeaGivesFiveFixedLabels) {
  ByIndex threeChannelsNamed = {"",   "tension (brute)", "temp\xE9rature (brute)", "mV",
                                "pH", "Temp \xB0" "C",   "C1:Velocity",            "C2:pH",
                                "C2:Temperature", "C2:Potential", ""};
  const PhCase cases[] = {
      {"USB Link, on channel 0", bench(2, phSensor + "," + forceSensor), -1,
       {"", "C0:pH", "C0:Temperature", "C0:Potential", "", "", "", "", "", "", ""},
       phLabelsThenEmpty},
      {"USB Link, on channel 2, channel 0 empty",
       bench(2, absentChannel(0) + "," + forceSensor + "," + phSensor), 6,
       {"", "--", "--", "--", "", "", "", "", "", "", ""}, phLabelsThenEmpty},
      {"PowerLink, on channel 2, channel 0 empty",
       bench(5, absentChannel(0) + "," + forceSensor + "," + phSensor), 6,
       {"", "--", "--", "--", "C1:Force", "C1:Position", "C1:Velocity", "C2:pH",
        "C2:Temperature", "C2:Potential", ""},
       threeChannelsNamed},
  };
  for (const PhCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(loadModule(c.json));
    // Input 6 is on channel 2, making the pH sensor's channel current so that the next nea names
    // it.
    if (c.acquired >= 0) modacq::ea(c.acquired);
    {
      SCOPED_TRACE("before nea");
      expectLabels(modacq::nead, c.ordinary);
    }
    // An out-of-range index still refreshes the sensor name.
    label(modacq::nea, -1);
    ASSERT_EQ(driver.sensorName, "ph/ORP/ISE Temperature Sensor");
    {
      SCOPED_TRACE("after nea named the pH sensor");
      expectLabels(modacq::nead, c.named);
    }
  }
}

// The fixed labels depend only on the latest name: once ea(3) and nea name the force sensor, nead
// answers with the ordinary labels again.
TEST_F(PhSensor, LabelsLastOnlyUntilNeaNamesAnotherSensor) {
  ASSERT_TRUE(loadModule(bench(5, voltageSensor + "," + forceSensor + "," + phSensor)));
  modacq::ea(6);
  label(modacq::nea, 0);
  EXPECT_EQ(label(modacq::nead, 0), "tension (brute)");
  modacq::ea(3);
  label(modacq::nea, 0);
  EXPECT_EQ(driver.sensorName, "Force Sensor");
  EXPECT_EQ(label(modacq::nead, 0), "C0:Voltage");
  EXPECT_EQ(label(modacq::nead, 3), "C1:Force");
}

// The name is compared as exact bytes: case, a leading or trailing space, a trailing NUL and a
// missing last letter all fail. The name is 29 bytes, so a reported length of 28 drops its final
// "r" and fails too.
TEST_F(PhSensor, OnlyTheExactNameSelectsTheLabels) {
  struct NameCase {
    std::string sensorFields;
    bool isPh;
  };
  const NameCase cases[] = {
      {R"("sensorName": "ph/ORP/ISE Temperature Sensor")", true},
      {R"("sensorName": "PH/ORP/ISE Temperature Sensor")", false},
      {R"("sensorName": "ph/orp/ise temperature sensor")", false},
      {R"("sensorName": "ph/ORP/ISE Temperature Sensor ")", false},
      {R"("sensorName": " ph/ORP/ISE Temperature Sensor")", false},
      {R"("sensorName": "ph/ORP/ISE Temperature Sensor\u0000")", false},
      {R"("sensorName": "ph/ORP/ISE Temperature Senso")", false},
      {R"("sensorName": "ph/ORP/ISE Temperature Sensor", "sensorNameLength": 28)", false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.sensorFields);
    ASSERT_TRUE(loadModule(bench(2, "{" + c.sensorFields + R"(, "measurements": [{"name": "U"}]})")));
    label(modacq::nea, -1);
    EXPECT_EQ(label(modacq::nead, 0), c.isPh ? "tension (brute)" : "C0:U");
    // Product 2 gives one channel, so index 3 is "" unless the fixed pH labels apply.
    EXPECT_EQ(label(modacq::nead, 3), c.isPh ? "pH" : "");
  }
}

// --- Text ownership --------------------------------------------------------------------------

TEST_F(TextOwnership, BuiltTextsLiveInTheirOwnSlots) {
  // Six texts are taken before any is checked, so each must still hold its own text after the
  // calls that follow it.
  ASSERT_TRUE(loadModule(bench(5, voltageForceNone)));
  TextSlot a, b;
  const char* nea0 = modacq::nea(0, a);
  const char* nea3 = modacq::nea(3, b);
  const char* nead1 = modacq::nead(1);
  const char* nead4 = modacq::nead(4);
  const char* title = modacq::titre();
  const char* description = modacq::detail();
  EXPECT_STREQ(nea0, "C0:Voltage");
  EXPECT_STREQ(nea3, "C1:Force");
  EXPECT_STREQ(nead1, "C0:Current");
  EXPECT_STREQ(nead4, "C1:Position");
  EXPECT_STREQ(title, "VelmoranPowerLink");
  EXPECT_STREQ(description, "DLL (32 bits) pour Velmoran,PowerLink, Orlanne, 17 f\xE9vrier 2016");
}

// "--", "" and the fixed pH labels come back intact after the slot of their call is destroyed, so
// nea cannot be building them in that slot.
TEST_F(TextOwnership, ConstantTextsOutliveTheSlotOfTheCall) {
  ASSERT_TRUE(loadModule(bench(5, phSensor + "," + forceSensor + "," + absentChannel(0))));
  const char* absent = nullptr;
  const char* noInput = nullptr;
  const char* noInputNead = nullptr;
  const char* ph = nullptr;
  {
    TextSlot slot;
    absent = modacq::nea(6, slot);
  }
  {
    TextSlot slot;
    noInput = modacq::nea(9, slot);
  }
  noInputNead = modacq::nead(-1);
  // The nea calls above refreshed the sensor name, and channel 0 holds the pH sensor.
  ph = modacq::nead(1);  // the pH sensor on channel 0 has just been named
  EXPECT_STREQ(absent, "--");
  EXPECT_STREQ(noInput, "");
  EXPECT_STREQ(noInputNead, "");
  EXPECT_STREQ(ph, "temp\xE9rature (brute)");
}

// --- Title and description -------------------------------------------------------------------

TEST_F(Identification, TitleAndDescriptionNameTheInterfaceByteForByte) {
  // Products 12 and none both give the same text. The log is cleared before the calls and expected
  // empty after them, so titre and detail ask the library nothing.
  struct Case {
    std::string json;
    std::string title;
    std::string description;
  };
  const Case cases[] = {
      {bench(2, voltageSensor), "VelmoranPasco USBLink",
       "DLL (32 bits) pour Velmoran,Pasco USBLink, Orlanne, 17 f\xE9vrier 2016"},
      {bench(0, voltageSensor), "Velmoranrien, z\xE9ro",
       "DLL (32 bits) pour Velmoran,rien, z\xE9ro, Orlanne, 17 f\xE9vrier 2016"},
      {bench(12, voltageSensor), "Velmoran rien ",
       "DLL (32 bits) pour Velmoran, rien , Orlanne, 17 f\xE9vrier 2016"},
      {benchWithoutInterface(voltageSensor), "Velmoran rien ",
       "DLL (32 bits) pour Velmoran, rien , Orlanne, 17 f\xE9vrier 2016"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_TRUE(loadModule(c.json));
    simulator::clearCallLog();
    EXPECT_EQ(std::string(modacq::titre()), c.title);
    EXPECT_EQ(std::string(modacq::detail()), c.description);
    EXPECT_TRUE(simulator::callLog().empty());
  }
}

// Changing the bench leaves the title as it was at load, until a nea call scans for the interface
// again and finds product 7.
TEST_F(Identification, TitleShowsTheInterfaceFoundByTheLatestScan) {
  ASSERT_TRUE(loadModule(bench(2, voltageSensor)));
  ASSERT_TRUE(changeBench(bench(7, voltageSensor)));
  EXPECT_EQ(std::string(modacq::titre()), "VelmoranPasco USBLink");
  label(modacq::nea, 0);  // reading a measurement name scans for the interface again
  EXPECT_EQ(std::string(modacq::titre()), "VelmoranAirLink");
  EXPECT_EQ(std::string(modacq::detail()),
            "DLL (32 bits) pour Velmoran,AirLink, Orlanne, 17 f\xE9vrier 2016");
}

// --- Fixed labels ----------------------------------------------------------------------------

TEST_F(Identification, FixedLabelsOfOutputsAndDigitalInputs) {
  ASSERT_TRUE(loadModule(bench(2, voltageSensor)));
  struct Case {
    int32_t index;
    const char* nsa;
    const char* nsad;
    const char* neb;
    const char* nsb;
  };
  // Only index 0 has an analog output label, and only indices 0 and 1 a digital input label. The
  // log stays empty, so none of these four asks the library anything.
  const char* const output = "sortie analogique fictive";
  const Case cases[] = {
      {int32Min, "", "", "", ""},
      {-1, "", "", "", ""},
      {0, output, output, "EB fictive 0", "Protect. points aberrants?"},
      {1, "", "", "EB fictive 1", ""},
      {2, "", "", "", ""},
      {7, "", "", "", ""},
      {8, "", "", "", ""},
      {int32Max, "", "", "", ""},
  };
  simulator::clearCallLog();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_STREQ(modacq::nsa(c.index), c.nsa);
    EXPECT_STREQ(modacq::nsad(c.index), c.nsad);
    EXPECT_STREQ(modacq::neb(c.index), c.neb);
    EXPECT_STREQ(modacq::nsb(c.index), c.nsb);
  }
  EXPECT_TRUE(simulator::callLog().empty());
}

}  // namespace
