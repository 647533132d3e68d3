// One-shot sampling: decoding of the frame, the raw input, the calls of an acquisition and the
// byte count asked of the library.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "driver/acquisition/sampling.h"
#include "tests/native/module_fixture.h"

namespace {

using modacq::driver;
using modacq_test::callsOf;
using modacq_test::startModuleOn;

// Sets every byte to filler, then writes the given positions, so a test can show that bytes
// outside a measurement are ignored.
modacq::SampleFrame frameWith(std::initializer_list<std::pair<int, uint8_t>> bytes,
                              uint8_t filler = 0) {
  modacq::SampleFrame frame;
  for (uint8_t& b : frame.bytes) b = filler;
  for (auto [at, value] : bytes) frame.bytes[at] = value;
  return frame;
}

// The cases fit (b3 & 0x07) << 16 | b2 << 8 | b1, less 2^19 when b3's top bit is set, with b3's
// bits 0x78 ignored: 0xFF, 0xFF, 0x87 gives 0x7FFFF − 0x80000 = −1.
TEST(Decoding, SignedTwentyBitMeasurements) {
  struct Case {
    uint8_t b1, b2, b3;
    int32_t expected;
  } cases[] = {{0x10, 0x27, 0x00, 10000}, {0xFF, 0xFF, 0x87, -1},   {0x00, 0x00, 0x80, -524288},
               {0xFF, 0xFF, 0x07, 524287},  {0x05, 0x00, 0x78, 5},    {0xDF, 0xFF, 0x87, -33},
               {0xE7, 0xFC, 0x87, -793},    {0x00, 0x00, 0xFF, -65536}};
  for (const Case& c : cases) {
    // Byte 0 and the bytes after the measurements never count.
    const auto m0 = frameWith({{1, c.b1}, {2, c.b2}, {3, c.b3}}, 0xFF);
    EXPECT_EQ(modacq::decodeMeasurement0(m0), c.expected);
    const auto m1 = frameWith({{4, c.b1}, {5, c.b2}, {6, c.b3}}, 0xFF);
    EXPECT_EQ(modacq::decodeMeasurement1(m1), c.expected);
  }
}

TEST(Decoding, UnsignedTwentyFourBitMeasurement) {
  // Bytes 7 to 9, low byte first: 1 + 2 × 256 + 3 × 65536 = 197121.
  EXPECT_EQ(modacq::decodeMeasurement2(frameWith({{7, 1}, {8, 2}, {9, 3}})), 197121);
  EXPECT_EQ(modacq::decodeMeasurement2(frameWith({{7, 0xFF}, {8, 0xFF}, {9, 0xFF}})), 16777215);
  EXPECT_EQ(modacq::decodeMeasurement2(frameWith({}, 0xFF)), 16777215);
  EXPECT_EQ(modacq::decodeMeasurement2(frameWith({{7, 0}, {8, 0}, {9, 0}}, 0xFF)), 0);
}

TEST(ByteCount, ThreeTimesTheSampleSizeWithinTheFrame) {
  struct Case {
    int32_t sampleSize, expected;
  } cases[] = {{4, 12},     {0, 0},        {-3, 0},       {1, 3},     {333, 999},
               {334, 1001}, {335, 1001},   {0x60000000, 1001}, {0x7fffffff, 1001},
               {-0x7fffffff - 1, 0}};
  // Expected: 3 × sampleSize, 0 when it is not positive, at most 1001: 334 × 3 = 1002 becomes
  // 1001, and 0x60000000, whose triple overflows int32, also gives 1001.
  for (const Case& c : cases) EXPECT_EQ(modacq::sampleByteCount(c.sampleSize), c.expected);
}

// The frame of channel 0 holds 16, 39, 0 (10000), then 1, 0, 0 (1), then 1, 2, 3 (197121). Channel
// 1 is absent and channel 2 has a sample size of 0.
const char* twoChannelBench = R"({"sleep": false, "handle": 3,
  "channels": [
    {"exist": 1, "sampleSize": 4, "measurementCount": 2, "frame": [0, 16, 39, 0, 1, 0, 0, 1, 2, 3]},
    {"exist": 0},
    {"exist": 1, "sampleSize": 0, "frame": [0, 255, 255, 135]}]})";

TEST(RawInput, BadIndicesAndAbsentChannelsCallNothing) {
  startModuleOn(twoChannelBench);
  driver.currentChannel = 2;
  simulator::clearCallLog();
  // The cases fit three indices per channel: 9 and up, and negatives, give −777, the absent
  // channel's 3 to 5 give −33, and neither logs a call or changes currentChannel.
  for (int32_t index : {-1, 9, 1000, -2147483647 - 1}) EXPECT_EQ(modacq::ea(index), -777);
  for (int32_t index : {3, 4, 5}) EXPECT_EQ(modacq::ea(index), -33);
  EXPECT_TRUE(simulator::callLog().empty());
  EXPECT_EQ(driver.currentChannel, 2);
}

TEST(RawInput, ReadsEveryMeasurementOfAPresentChannel) {
  startModuleOn(twoChannelBench);
  EXPECT_EQ(modacq::ea(0), 10000);
  EXPECT_EQ(modacq::ea(1), 1);
  EXPECT_EQ(modacq::ea(2), 197121);
  // A sample size of 0 asks for nothing: the cleared frame reads 0.
  EXPECT_EQ(modacq::ea(6), 0);
}

TEST(RawInput, AnAcquisitionCallsTheLibraryInOrderOnItsChannel) {
  startModuleOn(twoChannelBench);
  simulator::clearCallLog();
  EXPECT_EQ(modacq::ea(2), 197121);
  EXPECT_EQ(driver.currentChannel, 0);
  EXPECT_EQ(driver.measurementCount, 2);
  EXPECT_EQ(driver.sampleSize, 4);
  // The byte count 12 is 3 × the sample size of 4, and sampling is stopped after the data is read.
  EXPECT_EQ(simulator::callLog(),
            (std::vector<std::string>{"PasGetDevices 3 * 1000", "PasGetNumMeasurements 3 0 0",
                                      "PasStartContinuousSampling 3 0 0 20", "PasMSsleep 60",
                                      "PasGetSampleData 3 0 0 2 * 12",
                                      "PasStopContinuousSampling 3 0 0"}));
  simulator::clearCallLog();
  modacq::ea(7);
  EXPECT_EQ(driver.currentChannel, 2);
  for (const std::string& line : simulator::callLog()) {
    if (line.rfind("PasGetDevices", 0) == 0 || line.rfind("PasMSsleep", 0) == 0) continue;
    // After the name, each call must start with 3 0 2, where channel 0's read showed 3 0 0.
    EXPECT_EQ(line.find(" 3 0 2"), line.find(' ')) << line;
  }
  EXPECT_EQ(callsOf("PasGetSampleData"), std::vector<std::string>{"PasGetSampleData 3 0 2 3 * 0"});
}

TEST(RawInput, EachReadSamplesAgain) {
  startModuleOn(R"({"sleep": false, "channels": [{"exist": 1,
    "signals": [{"kind": "ramp", "start": 0, "step": 10}]}]})");
  // Each read starts and stops sampling again, so the ramp moves on: 10, then 20.
  EXPECT_EQ(modacq::ea(0), 10);
  EXPECT_EQ(modacq::ea(0), 20);
  EXPECT_EQ(callsOf("PasStartContinuousSampling").size(), 2u);
  EXPECT_EQ(callsOf("PasStopContinuousSampling").size(), 2u);
}

TEST(RawInput, APartlyWrittenFrameReadsZeroBeyondWhatWasWritten) {
  startModuleOn(R"({"sleep": false, "channels": [{"exist": 1, "writeBytes": 3,
    "frame": [9, 5, 1, 0, 0, 0, 0, 7, 7, 7]}]})");
  // Only bytes 0 to 2 were written: 5 + 1 × 256; bytes 7 to 9 also read 0.
  EXPECT_EQ(modacq::ea(0), 0x0105);  // byte 3 was not written: cleared to 0
  EXPECT_EQ(modacq::ea(2), 0);
}

}  // namespace
