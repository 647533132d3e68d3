// Start-up at load: the device scan, the channel flags, the measurement names, the defaults,
// and the release at unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/connection/startup.h"
#include "driver/connection/vendor_sequences.h"
#include "driver/exports/module_load.h"
#include "tests/native/module_fixture.h"

namespace {

using modacq::driver;
using modacq_test::callsOf;
using modacq_test::startModuleOn;

struct ScanCase {
  // JSON text for the scenario's devices member.
  const char* devices;
  int32_t expectedIndex;
  const char* expectedTypeName;
};

class DeviceScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(DeviceScan, FindsTheFirstInterfaceAndNamesIt) {
  const ScanCase& c = GetParam();
  // Starting the module runs the scan; the index and type name it found are read back from the
  // shared driver state.
  startModuleOn(std::string(R"({"sleep": false, "devices": )") + c.devices + "}");
  EXPECT_EQ(driver.deviceIndex, c.expectedIndex);
  EXPECT_EQ(driver.deviceTypeName, c.expectedTypeName);
}

// The scan takes the first index that answers in its order from -10, so -5 wins over 0. The type
// name comes from the second answer at that index, which repeats the first when none is given:
// productId 12 alone gives " rien ", while 12 followed by 7 gives "AirLink". With no device the
// index stays at 10000, the end of the scan.
INSTANTIATE_TEST_SUITE_P(
    Benches, DeviceScan,
    ::testing::Values(
        ScanCase{R"([{"index": 0, "productId": 2}])", 0, "Pasco USBLink"},
        ScanCase{R"([{"index": -5, "productId": 3}, {"index": 0, "productId": 2}])", -5,
                 "Xplorer"},
        ScanCase{R"([{"index": 3, "productId": 12}])", 3, " rien "},
        ScanCase{R"([{"index": 0, "productId": 4}])", 0, " rien "},
        ScanCase{R"([{"index": 7, "productId": -2}])", 7, " rien "},
        ScanCase{R"([])", 10000, " rien "},
        ScanCase{R"([{"index": 10000, "productId": 11}])", 10000, "AirLink2"},
        // The second answer is the one looked up; -1 there names "rien".
        ScanCase{R"([{"index": 0, "productId": 2, "secondProductId": -1}])", 0, "rien"},
        ScanCase{R"([{"index": 1, "productId": 3, "secondProductId": 0}])", 1,
                 "rien, z\xE9ro"},
        ScanCase{R"([{"index": 0, "productId": 12, "secondProductId": 7}])", 0, "AirLink"},
        ScanCase{R"([{"index": 0, "productId": 7, "secondProductId": 12}])", 0, " rien "}));

TEST(DeviceScanQueries, RunFromMinusTenAndAskTwiceWhereAnInterfaceAnswers) {
  startModuleOn(R"({"sleep": false, "handle": 4, "devices": [{"index": 2, "productId": 2}]})");
  simulator::clearCallLog();
  // Running the scan again with the log cleared isolates its calls: one PasGetDevices, one query
  // per index up to the first that answers, then that index once more for its second answer.
  modacq::findDevice();
  std::vector<std::string> expected = {"PasGetDevices 4 * 1000"};
  for (int i = -10; i <= 2; ++i) expected.push_back("PasGetDeviceProductID 4 " + std::to_string(i));
  expected.push_back("PasGetDeviceProductID 4 2");
  EXPECT_EQ(simulator::callLog(), expected);
}

TEST(DeviceScanQueries, WithoutInterfaceEveryIndexToTenThousandIsAsked) {
  startModuleOn(R"({"sleep": false, "devices": []})");
  simulator::clearCallLog();
  modacq::findDevice();
  const std::vector<std::string> queries = callsOf("PasGetDeviceProductID");
  // -10 through 10000 inclusive is 10011 indices, and with nothing found no index is asked twice.
  ASSERT_EQ(queries.size(), 10011u);
  EXPECT_EQ(queries.front(), "PasGetDeviceProductID 1 -10");
  EXPECT_EQ(queries.back(), "PasGetDeviceProductID 1 10000");
}

TEST(StartUp, CallsTheLibraryInOrder) {
  startModuleOn(R"({"sleep": false, "handle": 9, "devices": [{"index": 0, "productId": 2}],
    "channels": [{"exist": 1, "measurements": [{"name": "Voltage"}]}, {"exist": 0},
                 {"exist": 0}]})");
  const std::vector<std::string>& log = simulator::callLog();
  // Keeps the fixed slices taken below inside the log.
  ASSERT_GT(log.size(), 20u);
  const std::vector<std::string> opening(log.begin(), log.begin() + 4);
  EXPECT_EQ(opening, (std::vector<std::string>{"PasInit", "PasStart 9", "PasGetDevices 9 * 1000",
                                               "PasGetDevices 9 * 1000"}));
  // Two scans around the channel count, then the three channel answers.
  std::vector<std::string> afterScans;
  // Only channel-count and channel-exist lines are kept, so the first must be the channel count on
  // device 0, followed by the three channel answers.
  for (const std::string& line : log) {
    if (line.rfind("PasGetNumChannels", 0) == 0 || line.rfind("PasGetExistChannel", 0) == 0) {
      afterScans.push_back(line);
    }
  }
  EXPECT_EQ(afterScans[0], "PasGetNumChannels 9 0");
  EXPECT_EQ(std::vector<std::string>(afterScans.begin() + 1, afterScans.begin() + 4),
            (std::vector<std::string>{"PasGetExistChannel 9 0 0", "PasGetExistChannel 9 0 1",
                                      "PasGetExistChannel 9 0 2"}));
  // Names are asked only on channel 0, the one whose exist answer is 1, for measurements 0 to 2.
  EXPECT_EQ(callsOf("PasGetMeasurementName"),
            (std::vector<std::string>{"PasGetMeasurementName 9 0 0 0 * 1000",
                                      "PasGetMeasurementName 9 0 0 1 * 1000",
                                      "PasGetMeasurementName 9 0 0 2 * 1000"}));
}

TEST(StartUp, ChannelAnswersAboveZeroMeanASensor) {
  startModuleOn(R"({"sleep": false, "channels": [
    {"exist": 1, "measurements": [{"name": "A"}, {"name": "B"}, {"name": "C"}]},
    {"exist": 0, "measurements": [{"name": "D"}]},
    {"exist": -1, "measurements": [{"name": "E"}]}]})");
  // Only an answer above zero marks a sensor, so -1 counts as none.
  EXPECT_TRUE(driver.channelPresent[0]);
  EXPECT_FALSE(driver.channelPresent[1]);
  EXPECT_FALSE(driver.channelPresent[2]);
  // Names fill slot 3 * channel + measurement, so channel 0's names take slots 0 to 2 and absent
  // channels leave theirs empty; the labels start as copies of the names.
  const char* expected[12] = {"A", "B", "C", "", "", "", "", "", "", "", "", ""};
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(driver.measurementNames[n], expected[n]) << n;
    EXPECT_EQ(driver.inputLabels[n], expected[n]) << n;
  }
  for (const std::string& call : callsOf("PasGetMeasurementName")) {
    EXPECT_EQ(call.rfind("PasGetMeasurementName 1 0 0 ", 0), 0u) << call;
  }
}

TEST(StartUp, MeasurementNamesAreTakenByTheReportedLength) {
  const std::string longName(1200, 'n');
  // Each name is cut to its reported length: 5 keeps "Volta", 0 and -1 keep nothing, 5000 keeps
  // only the 1000 bytes the buffer holds, and 4 keeps an embedded zero byte.
  startModuleOn(R"({"sleep": false, "channels": [{"exist": 1, "measurements": [
    {"name": "Voltage sensor", "nameLength": 5}, {"name": "Current", "nameLength": 0},
    {"name": "Power", "nameLength": -1}]},
    {"exist": 1, "measurements": [{"name": ")" + longName + R"(", "nameLength": 5000},
    {"name": "A\u0000B\u00e9", "nameLength": 4}, {"name": "Ok"}]}]})");
  EXPECT_EQ(driver.measurementNames[0], "Volta");
  EXPECT_EQ(driver.measurementNames[1], "");
  EXPECT_EQ(driver.measurementNames[2], "");
  EXPECT_EQ(driver.measurementNames[3], std::string(1000, 'n'));  // never beyond the buffer
  EXPECT_EQ(driver.measurementNames[4], std::string("A\0B\xE9", 4));
  EXPECT_EQ(driver.measurementNames[5], "Ok");
}

TEST(StartUp, LeavesTheDefaultsWithoutACalibrationFile) {
  startModuleOn(R"({"sleep": false})");
  // Slots 0 to 8 default to gain 1, offset 0 and previous value 1; slots 9 to 11 to gain and
  // previous value 0.
  for (int n = 0; n < 9; ++n) {
    EXPECT_EQ(driver.gain[n], 1.0);
    EXPECT_EQ(driver.offset[n], 0.0);
    EXPECT_EQ(driver.previousValue[n], 1.0);
    EXPECT_EQ(driver.inputLabels[n], driver.measurementNames[n]);
  }
  for (int n = 9; n < 12; ++n) {
    EXPECT_EQ(driver.gain[n], 0.0);
    EXPECT_EQ(driver.previousValue[n], 0.0);
  }
  EXPECT_EQ(driver.sampleSize, -1);
  EXPECT_EQ(driver.currentChannel, 0);
  EXPECT_EQ(driver.sensorName, "");
}

TEST(MeasurementNameFetch, AnswersRienWhereNoInterfaceAnswers) {
  startModuleOn(R"({"sleep": false})");
  simulator::clearCallLog();
  // For device 5, which is not listed, the only library call is its channel count before the fixed
  // text is answered, with no name call.
  EXPECT_EQ(modacq::fetchMeasurementName(1, 5, 0, 0), "Rien !");
  EXPECT_TRUE(callsOf("PasGetMeasurementName").empty());
  EXPECT_EQ(callsOf("PasGetNumChannels"), std::vector<std::string>{"PasGetNumChannels 1 5"});
}

TEST(Unload, ReleasesTheTextsWithoutCallingTheLibrary) {
  startModuleOn(R"({"sleep": false})");
  simulator::clearCallLog();
  // Unloading empties the type name, the measurement names and the labels without a single library
  // call.
  modacq::detachModule();
  EXPECT_TRUE(simulator::callLog().empty());
  EXPECT_EQ(driver.deviceTypeName, "");
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(driver.measurementNames[n], "");
    EXPECT_EQ(driver.inputLabels[n], "");
  }
}

}  // namespace
