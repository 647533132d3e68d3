// The bench misbehaving around the loaded module: the interface unplugged or moved after load,
// sensors swapped, name lengths and sample sizes far outside what a real interface reports,
// frames written only in part, and a product ID that changes between two queries. The module
// must answer by its rules and never touch memory outside its buffers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/win32/host.h"

namespace {

// Channel 0: the pH sensor (so that nead can show what nea last named); channel 1: a voltage
// sensor; channel 2: nothing. Each measurement gives a constant.
std::string bench(const std::string& devices, int exist1 = 1, int exist2 = 0) {
  return R"({"handle": 7, "sleep": false, "devices": )" + devices + R"(,
    "channels": [
      {"exist": 1, "sensorName": "ph/ORP/ISE Temperature Sensor", "sampleSize": 4,
       "measurements": [{"name": "pH"}, {"name": "Temperature"}, {"name": "Potential"}],
       "signals": [{"kind": "constant", "value": 700}, {"kind": "constant", "value": -25},
                   {"kind": "constant", "value": 197121}]},
      {"exist": )" + std::to_string(exist1) + R"(, "sensorName": "Voltage Sensor", "sampleSize": 4,
       "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
       "signals": [{"kind": "constant", "value": 1000}, {"kind": "constant", "value": 1001},
                   {"kind": "constant", "value": 1002}]},
      {"exist": )" + std::to_string(exist2) + R"(, "sensorName": "Light Sensor", "sampleSize": 4,
       "measurements": [{"name": "Light"}],
       "signals": [{"kind": "constant", "value": 55}]}
    ]})";
}

const char* xplorerAt0 = R"([{"index": 0, "productId": 3}])";

class FaultScenarios : public WithModule<> {
 protected:
  // The bench changes under the loaded module, which keeps its state.
  void change(const std::string& scenario) { ASSERT_TRUE(loadScenario(scenario)); }

  std::string text(const char* entry, int32_t index) {
    return callText(module, entry, {intArg(index)});
  }
  // The logged calls of one vendor function.
  static std::vector<std::string> callsOf(const std::string& function) {
    std::vector<std::string> found;
    for (const std::string& line : callLogLines()) {
      if (line.compare(0, function.size() + 1, function + " ") == 0) found.push_back(line);
    }
    return found;
  }
};

TEST_F(FaultScenarios, InterfaceUnpluggedAfterLoad) {
  load(bench(xplorerAt0));
  EXPECT_EQ(callText(module, "titre", {}), "VelmoranXplorer");
  // nea names the pH sensor on channel 0, the channel of the latest acquisition.
  EXPECT_EQ(callInt(module, "ea", {intArg(0)}), 700);
  EXPECT_EQ(text("nea", 0), "C0:pH");
  EXPECT_EQ(text("nead", 0), "tension (brute)");
  EXPECT_EQ(text("nead", 4), "Temp \xB0" "C");

  change(bench("[]"));
  // Acquisitions still run on the present channels, at the device index found at load; the
  // stand-in writes nothing for a device it does not list, so the cleared frame reads 0.
  standIn().clearCallLog();
  struct Reading {
    int32_t index;
    int32_t raw;
  } readings[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {6, -33}, {9, -777}};
  for (const Reading& r : readings) {
    EXPECT_EQ(callInt(module, "ea", {intArg(r.index)}), r.raw) << "ea(" << r.index << ")";
    EXPECT_EQ(callDouble(module, "ead", {intArg(r.index)}), static_cast<double>(r.raw))
        << "ead(" << r.index << ")";
  }
  const std::vector<std::string> sampled = callsOf("PasGetSampleData");
  ASSERT_EQ(sampled.size(), 10u);  // ea and ead of the five inputs on present channels
  EXPECT_EQ(sampled.front(), "PasGetSampleData 7 0 0 0 * 0");
  EXPECT_EQ(sampled.back(), "PasGetSampleData 7 0 1 0 * 0");
  // No measurement name was read, so no scan ran: the title is the one of load.
  EXPECT_EQ(callText(module, "titre", {}), "VelmoranXplorer");

  // nea: the sensor name becomes "XX"; a present channel gives the fallback name behind its
  // prefix, the channel absent at load still "--"; nothing names an index outside 0 to 8.
  EXPECT_EQ(text("nea", 4), "C1:Rien !");
  EXPECT_EQ(text("nea", 0), "C0:Rien !");
  EXPECT_EQ(text("nea", 7), "--");
  EXPECT_EQ(text("nea", 9), "");
  // nead sees product ID -1, so one channel, and no pH labels since the sensor name is "XX".
  EXPECT_EQ(text("nead", 0), "C0:pH");
  EXPECT_EQ(text("nead", 1), "C0:Temperature");
  EXPECT_EQ(text("nead", 3), "");
  EXPECT_EQ(text("nead", 4), "");
  EXPECT_EQ(text("nead", 7), "");
  // The scans found nothing: the device index is the last one tried and the title is kept.
  EXPECT_EQ(callText(module, "titre", {}), "VelmoranXplorer");
  standIn().clearCallLog();
  EXPECT_EQ(callInt(module, "ea", {intArg(3)}), 0);
  EXPECT_EQ(callsOf("PasGetNumMeasurements"),
            std::vector<std::string>{"PasGetNumMeasurements 7 10000 1"});

  // Plugged in again at another index: the next name read finds and names it there.
  change(bench(R"([{"index": 5, "productId": 6}])"));
  // That read still asks at the index it was given, 10000, where nothing answers.
  EXPECT_EQ(text("nea", 3), "C1:Rien !");
  EXPECT_EQ(callText(module, "titre", {}), "VelmoranXplorerGLX");
  EXPECT_EQ(callInt(module, "ea", {intArg(4)}), 1001);
  EXPECT_EQ(text("nea", 0), "C0:pH");  // and names the voltage sensor of channel 1
  EXPECT_EQ(text("nead", 3), "C1:Voltage");
  EXPECT_EQ(text("nead", 4), "C1:Current");
}

// Which channels carry a sensor is fixed at load: a sensor removed or plugged in later is not
// seen, and the removed one is still sampled.
TEST_F(FaultScenarios, ChannelsKeepTheirLoadTimePresence) {
  load(bench(xplorerAt0, 1, 0));
  change(bench(xplorerAt0, 0, 1));
  standIn().clearCallLog();
  EXPECT_EQ(callInt(module, "ea", {intArg(3)}), 1000);
  EXPECT_EQ(callsOf("PasStartContinuousSampling"),
            std::vector<std::string>{"PasStartContinuousSampling 7 0 1 20"});
  EXPECT_EQ(callDouble(module, "ead", {intArg(5)}), 1002.0);
  EXPECT_EQ(callInt(module, "ea", {intArg(6)}), -33);
  EXPECT_EQ(callDouble(module, "ead", {intArg(6)}), -33.0);
  EXPECT_EQ(text("nea", 4), "C1:Current");
  EXPECT_EQ(text("nea", 6), "--");
  EXPECT_EQ(text("nead", 4), "C1:Current");
  EXPECT_EQ(text("nead", 6), "--");
  // Channel 0 read last: nea names its sensor, whatever the other channels now answer.
  EXPECT_EQ(callInt(module, "ea", {intArg(0)}), 700);
  change(bench(xplorerAt0, -1, 1));
  EXPECT_EQ(text("nea", 8), "--");
  EXPECT_EQ(text("nead", 0), "tension (brute)");
}

// Reported name lengths above the 1000-byte buffer give at most the buffer's bytes; zero and
// negative lengths give no name.
TEST_F(FaultScenarios, MeasurementNameLengthsAreBoundedByTheBuffer) {
  const std::string a(1200, 'a'), b(1200, 'b'), c(1200, 'c'), d(1000, 'd');
  const std::string scenario = R"({"handle": 7, "sleep": false,
    "devices": [{"index": 0, "productId": 3}],
    "channels": [
      {"measurements": [{"name": ")" + a + R"(", "nameLength": 1001},
                        {"name": ")" + b + R"(", "nameLength": 5000},
                        {"name": ")" + c + R"(", "nameLength": 2147483647}]},
      null,
      {"measurements": [{"name": "Light", "nameLength": -1},
                        {"name": "Blue", "nameLength": 0},
                        {"name": ")" + d + R"("}]}]})";
  load(scenario);
  struct Case {
    int32_t index;
    std::string label;
  } cases[] = {{0, "C0:" + std::string(1000, 'a')}, {1, "C0:" + std::string(1000, 'b')},
               {2, "C0:" + std::string(1000, 'c')}, {6, "C2:"},
               {7, "C2:"},                          {8, "C2:" + d}};
  for (const Case& k : cases) {
    // nead shows what was read at load, nea reads the name again.
    EXPECT_EQ(text("nead", k.index), k.label) << "nead(" << k.index << ")";
    EXPECT_EQ(text("nea", k.index), k.label) << "nea(" << k.index << ")";
  }
  // A name of 1000 bytes whose length is reported as 1, then as -2147483648.
  change(R"({"handle": 7, "sleep": false, "devices": [{"index": 0, "productId": 3}],
    "channels": [{"measurements": [{"name": ")" + a + R"(", "nameLength": 1},
                                   {"name": ")" + a + R"(", "nameLength": -2147483648}]}]})");
  EXPECT_EQ(text("nea", 0), "C0:a");
  EXPECT_EQ(text("nea", 1), "C0:");
}

// The sensor name is taken by the reported length, at most the buffer's 1000 bytes; only a
// name of exactly the 29 bytes of the pH sensor selects the pH labels.
TEST_F(FaultScenarios, SensorNameLengthsAreBoundedByTheBuffer) {
  load(bench(xplorerAt0));
  const std::string longName = "ph/ORP/ISE Temperature Sensor" + std::string(1200, 'x');
  struct Case {
    int64_t length;
    bool phLabels;
  } cases[] = {{29, true},    {28, false},   {30, false},         {1000, false},
               {1001, false}, {5000, false}, {2147483647, false}, {0, false},
               {-1, false},   {-2147483648LL, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE("sensorNameLength " + std::to_string(k.length));
    change(R"({"handle": 7, "sleep": false, "devices": [{"index": 0, "productId": 3}],
      "channels": [{"sensorName": ")" + longName + R"(", "sensorNameLength": )" +
           std::to_string(k.length) + R"(, "measurements": [{"name": "pH"}]}]})");
    EXPECT_EQ(text("nea", 0), "C0:pH");
    EXPECT_EQ(text("nead", 0), k.phLabels ? "tension (brute)" : "C0:pH");
    EXPECT_EQ(text("nead", 3), k.phLabels ? "pH" : "C1:Voltage");
  }
}

// Three times the sample size is the byte count asked, never more than the 1001-byte frame and
// nothing for zero or less, also where three times the size overflows 32 bits.
TEST_F(FaultScenarios, SampleSizeBoundsTheByteCountAsked) {
  load(bench(xplorerAt0));
  struct Case {
    int64_t sampleSize;
    int32_t byteCount;
    int32_t m0, m1, m2;
  } cases[] = {
      {-1, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {-2147483648LL, 0, 0, 0, 0},
      {1, 3, 0xFB2E, 0, 0},          // measurement 0 without its third byte
      {2, 6, -1234, 0xFFFB, 0},      // measurement 1 without its third byte
      {3, 9, -1234, -5, 0x0201},     // measurement 2 without its third byte
      {4, 12, -1234, -5, 197121},
      {333, 999, -1234, -5, 197121},
      {334, 1001, -1234, -5, 197121},
      {335, 1001, -1234, -5, 197121},
      {1431655766, 1001, -1234, -5, 197121},  // 3 × size wraps to 2 in 32 bits
      {2147483647, 1001, -1234, -5, 197121},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("sampleSize " + std::to_string(k.sampleSize));
    change(R"({"handle": 7, "sleep": false, "devices": [{"index": 0, "productId": 3}],
      "channels": [{"sampleSize": )" + std::to_string(k.sampleSize) + R"(,
        "measurements": [{"name": "pH"}, {"name": "T"}, {"name": "mV"}],
        "signals": [{"kind": "constant", "value": -1234}, {"kind": "constant", "value": -5},
                    {"kind": "constant", "value": 197121}]}]})");
    const int32_t expected[] = {k.m0, k.m1, k.m2};
    for (int32_t index = 0; index < 3; ++index) {
      EXPECT_EQ(callInt(module, "ea", {intArg(index)}), expected[index]) << "ea(" << index << ")";
    }
    const std::vector<std::string> sampled = callsOf("PasGetSampleData");
    ASSERT_EQ(sampled.size(), 3u);
    for (const std::string& line : sampled) {
      EXPECT_EQ(line, "PasGetSampleData 7 0 0 3 * " + std::to_string(k.byteCount));
    }
    EXPECT_EQ(callDouble(module, "ead", {intArg(0)}), static_cast<double>(k.m0));
  }
}

// Frame bytes the library does not write read as zero, whatever the frame held before.
TEST_F(FaultScenarios, PartlyWrittenFrameDecodesTheBytesWritten) {
  load(bench(xplorerAt0));
  struct Case {
    int32_t writeBytes;
    int32_t m0, m1, m2;
  } cases[] = {
      {-1, 0, 0, 0},       {0, 0, 0, 0},      {1, 0, 0, 0},         {2, 0xFF, 0, 0},
      {3, 0xFFFF, 0, 0},   {4, -1, 0, 0},     {5, -1, 0xFB, 0},     {6, -1, 0xFFFB, 0},
      {7, -1, -5, 0},      {8, -1, -5, 1},    {9, -1, -5, 0x0201},  {10, -1, -5, 0x030201},
      {1000, -1, -5, 0x030201},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("writeBytes " + std::to_string(k.writeBytes));
    change(R"({"handle": 7, "sleep": false, "devices": [{"index": 0, "productId": 3}],
      "channels": [{"sampleSize": 334, "writeBytes": )" + std::to_string(k.writeBytes) + R"(,
        "measurements": [{"name": "pH"}],
        "frame": [165, 255, 255, 135, 251, 255, 135, 1, 2, 3, 9, 9, 9]}]})");
    const int32_t expected[] = {k.m0, k.m1, k.m2};
    for (int32_t index = 0; index < 3; ++index) {
      EXPECT_EQ(callInt(module, "ea", {intArg(index)}), expected[index]) << "ea(" << index << ")";
    }
  }
}

// The first product-ID answer that is not -1 ends the scan; the second answer at that index
// names the interface, -1 included, and an answer without a name leaves the name as it was.
TEST_F(FaultScenarios, SecondProductIdNamesTheInterface) {
  struct Case {
    const char* devices;
    const char* title;
    int32_t deviceIndex;
  } cases[] = {
      {R"([{"index": 0, "productId": 4, "secondProductId": 3}])", "VelmoranXplorer", 0},
      {R"([{"index": 0, "productId": 3, "secondProductId": -1}])", "Velmoranrien", 0},
      {R"([{"index": 0, "productId": 3, "secondProductId": 4}])", "Velmoran rien ", 0},
      {R"([{"index": 0, "productId": 2, "secondProductId": 12}])", "Velmoran rien ", 0},
      {R"([{"index": 0, "productId": 2, "secondProductId": -2}])", "Velmoran rien ", 0},
      {R"([{"index": 0, "productId": -1, "secondProductId": 3}])", "Velmoran rien ", 10000},
      {R"([{"index": -3, "productId": 0, "secondProductId": 8}])", "VelmoranSpark", -3},
      {R"([{"index": 2, "productId": 7, "secondProductId": 0}])", "Velmoranrien, z\xE9ro", 2},
      {R"([{"index": 1, "productId": 5, "secondProductId": 11}, {"index": 4, "productId": 6}])",
       "VelmoranAirLink2", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.devices);
    load(bench(k.devices));
    EXPECT_EQ(callText(module, "titre", {}), k.title);
    standIn().clearCallLog();
    callInt(module, "ea", {intArg(0)});
    // Where nothing answered, no channel was found present and nothing is sampled.
    const std::vector<std::string> expected =
        k.deviceIndex == 10000
            ? std::vector<std::string>{}
            : std::vector<std::string>{"PasGetNumMeasurements 7 " +
                                       std::to_string(k.deviceIndex) + " 0"};
    EXPECT_EQ(callsOf("PasGetNumMeasurements"), expected);
  }

  // After load the next name read renames the interface by its second answer.
  load(bench(R"([{"index": 0, "productId": 2}])"));
  EXPECT_EQ(callText(module, "titre", {}), "VelmoranPasco USBLink");
  change(bench(R"([{"index": 0, "productId": 3, "secondProductId": -1}])"));
  EXPECT_EQ(callText(module, "titre", {}), "VelmoranPasco USBLink");
  // The name is still read: the query at the device follows another call, so answers 3.
  EXPECT_EQ(text("nea", 1), "C0:Temperature");
  EXPECT_EQ(callText(module, "titre", {}), "Velmoranrien");
}

}  // namespace
