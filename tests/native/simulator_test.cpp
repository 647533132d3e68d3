// The stand-in vendor library's own contract, as the module's tests rely on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "driver/connection/pasco_api.h"
#include "vendor_stand_in/simulator.h"

namespace {

// Marker byte that pre-fills every output buffer, so any byte still equal to it afterwards was not
// written by the library; the filler test also requires the filler to differ from it.
constexpr uint8_t sentinel = 0x5A;

// Fails the current test with the loader's message if the scenario is refused; being an ASSERT
// inside a void helper, a failure returns only from this helper, so the calling test goes on
// running.
void load(const std::string& json) {
  std::string error;
  ASSERT_TRUE(simulator::loadScenarioJson(json, &error)) << error;
}

// One channel-0 sensor on a USB Link at index 0, with the given channel fields.
std::string benchWithChannel0(const std::string& channelFields) {
  // For example, the fields "sensorName": "S" give {"sleep": false, "channels": [{"sensorName":
  // "S"}]}; devices keep their default, which the scenario tests show answers product ID 2 at
  // index 0.
  return R"({"sleep": false, "channels": [{)" + channelFields + "}]}";
}

// Decoding as a reader of the frame does it, independent of the stand-in's encoder.
int32_t decodeSigned20(const uint8_t* b) {
  // Bytes 0 and 1 are the low and middle bytes, bits 0-2 of byte 2 the top three value bits and
  // bit 7 of byte 2 the sign, so results span -524288 to 524287. Example: 255, 255, 135 gives u =
  // 255 + 65280 + 7 * 65536 = 524287, and with bit 7 set the result is 524287 - 524288 = -1.
  const int32_t u = b[0] + 256 * b[1] + 65536 * (b[2] & 7);
  return (b[2] & 0x80) != 0 ? u - 524288 : u;
}

// Plain low-byte-first value over three bytes: 1, 2, 3 give 1 + 512 + 196608 = 197121.
int32_t decodeUnsigned24(const uint8_t* b) { return b[0] + 256 * b[1] + 65536 * b[2]; }

// One acquisition on channel 0 of device 0, as the module performs it.
std::vector<uint8_t> acquire(int32_t channel = 0, int32_t byteCount = 12) {
  // Pre-filled with the sentinel so the tests can see where writing stopped; the signed fields are
  // then read at bytes 1 and 4 and the unsigned one at byte 7.
  std::vector<uint8_t> frame(1001, sentinel);
  // The start call is what counts an acquisition: unplugAfter and hangAfter advance on it, as the
  // product-ID and hang tests show, and the read that follows returns the frame.
  PasStartContinuousSampling(1, 0, channel, 20);
  PasGetSampleData(1, 0, channel, 3, frame.data(), byteCount);
  PasStopContinuousSampling(1, 0, channel);
  return frame;
}

// --- Product IDs: the second of two immediately consecutive queries -------------------------

struct ProductStep {
  int32_t device;  // queried index; otherwise (other == true) an unrelated call comes first
  // When true, a PasGetNumChannels call on the same index is made just before this query, which
  // breaks up the pair.
  bool otherCallBefore;
  // The product ID the query must return; -1 is the answer for an index the scenario does not
  // list.
  int32_t expected;
};

struct ProductCase {
  const char* what;
  std::vector<ProductStep> steps;
};

TEST(SimulatorProductId, SecondAnswerOnlyForAnImmediateRepeatOfTheSameIndex) {
  // Index 3 answers 12 and then 2 on an immediate repeat; index -5 gives no second answer, so both
  // its queries answer 7.
  load(R"({"devices": [{"index": 3, "productId": 12, "secondProductId": 2},
                       {"index": -5, "productId": 7}]})");
  // In the second case the PasGetNumChannels call before the middle query makes it a first query
  // again, so it answers 12, and only the third query, right after it, answers 2.
  const std::vector<ProductCase> cases = {
      {"repeat gives the second answer, and keeps giving it",
       {{3, false, 12}, {3, false, 2}, {3, false, 2}}},
      {"another call in between restarts the pair", {{3, false, 12}, {3, true, 12}, {3, false, 2}}},
      {"a query of another index in between", {{3, false, 12}, {4, false, -1}, {3, false, 12}}},
      {"the scan's previous index was unlisted", {{2, false, -1}, {3, false, 12}, {3, false, 2}}},
      {"no second answer given: the same twice", {{-5, false, 7}, {-5, false, 7}}},
      {"unlisted index", {{0, false, -1}, {0, false, -1}}},
  };
  for (const auto& c : cases) {
    PasStart(1);  // a call of another kind separates the cases
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const auto& step = c.steps[i];
      if (step.otherCallBefore) PasGetNumChannels(1, step.device);
      EXPECT_EQ(PasGetDeviceProductID(1, step.device), step.expected) << c.what << ", query " << i;
    }
  }
}

TEST(SimulatorProductId, AnUnpluggedDeviceAnswersAsUnlistedFromItsLastAcquisitionOn) {
  // unplugAfter 2 counts acquisitions started on any channel of the device: channel 0 has one
  // named measurement, channel 1 is absent and channel 2 is present with defaults.
  load(R"({"sleep": false, "devices": [{"index": 0, "productId": 5, "unplugAfter": 2}],
           "channels": [{"measurements": [{"name": "Voltage"}]}, null, {}]})");
  EXPECT_EQ(PasGetDeviceProductID(1, 0), 5);
  // Start answers 3, the default sample size, while the device is still plugged in.
  EXPECT_EQ(PasStartContinuousSampling(1, 0, 0, 20), 3);  // the first acquisition
  EXPECT_EQ(PasGetDeviceProductID(1, 0), 5);
  EXPECT_EQ(PasStartContinuousSampling(1, 0, 2, 20), 3);  // the second, on another channel
  // From the second start on, the device answers as if unlisted: product ID -1, no channel, a
  // start that answers 0 and no measurement name.
  EXPECT_EQ(PasGetDeviceProductID(1, 0), -1);
  EXPECT_EQ(PasGetExistChannel(1, 0, 0), 0);
  EXPECT_EQ(PasStartContinuousSampling(1, 0, 0, 20), 0);
  char name[16] = {};
  EXPECT_EQ(PasGetMeasurementName(1, 0, 0, 0, name, sizeof name), 0);
}

// --- An interface gone mid-acquisition: a sample-data call that never returns ---------------

// Counts the sample-data calls that would never return, run in place of the block.
class SimulatorHang : public testing::Test {
 protected:
  // Each hung read calls this lambda and returns instead of blocking, so hung_ counts the reads
  // that would never have returned.
  void SetUp() override { simulator::setHangReplacement([this] { ++hung_; }); }
  // An empty replacement brings back the real blocking for any test that runs later in this
  // process.
  void TearDown() override { simulator::setHangReplacement({}); }
  int hung_ = 0;
};

struct HangCase {
  const char* what;
  std::string device0Fields;  // beyond index and product ID
  int32_t readDevice;
  int answeredBeforeHang;  // acquisitions of readDevice whose read returns; 5: none hung
};

TEST_F(SimulatorHang, TheReadHangsOnceHangAfterAcquisitionsHaveStarted) {
  // Each case reads up to five times and stops at the first read that hangs, so answered is the
  // number of reads that returned before it: hangAfter 3 lets two return, hangAfter 0 and 1 both
  // hang the first, and with unplugAfter 1 reached first the read answers at once.
  const std::vector<HangCase> cases = {
      {"hangAfter 3: the third acquisition's read", R"(, "hangAfter": 3)", 0, 2},
      {"hangAfter 1: the first acquisition's read", R"(, "hangAfter": 1)", 0, 0},
      {"hangAfter 0: the first read too", R"(, "hangAfter": 0)", 0, 0},
      {"another interface reads on", R"(, "hangAfter": 0)", 1, 5},
      {"an interface unplugged first answers at once", R"(, "hangAfter": 1, "unplugAfter": 1)",
       0, 5},
      {"no hangAfter", "", 0, 5},
  };
  for (const auto& c : cases) {
    // Device 1 has no hangAfter, so reading it shows that device 0's count leaves other interfaces
    // alone.
    load(R"({"sleep": false, "devices": [{"index": 0, "productId": 5)" + c.device0Fields +
         R"(}, {"index": 1, "productId": 5}], "channels": [{}]})");
    // The fixture's counter lives across the loop, so each case starts it again from zero.
    hung_ = 0;
    int answered = 0;
    for (; answered < 5; ++answered) {
      std::vector<uint8_t> frame(16, sentinel);
      PasStartContinuousSampling(1, c.readDevice, 0, 20);
      PasGetSampleData(1, c.readDevice, 0, 3, frame.data(), 12);
      if (hung_ > 0) break;
    }
    EXPECT_EQ(answered, c.answeredBeforeHang) << c.what;
  }
}

TEST_F(SimulatorHang, AHungReadWritesNothingAndTheOtherCallsAnswerOn) {
  // hangAfter 2 on device 0: the first acquisition, on channel 0, reads normally and the second,
  // on channel 2, hangs.
  const std::string scenario = R"({"sleep": false,
    "devices": [{"index": 0, "productId": 5, "hangAfter": 2}],
    "channels": [{"signals": [{"kind": "constant", "value": 1000}]}, null, {}]})";
  load(scenario);
  EXPECT_EQ(decodeSigned20(&acquire(0)[1]), 1000);
  EXPECT_EQ(hung_, 0);
  EXPECT_EQ(PasStartContinuousSampling(1, 0, 2, 20), 3);  // the second, on another channel
  std::vector<uint8_t> frame(16, sentinel);
  // Once the replacement returns, the hung read answers 0 and the buffer keeps every sentinel
  // byte; the call was still logged, before the hang.
  EXPECT_EQ(PasGetSampleData(1, 0, 2, 3, frame.data(), 12), 0);
  EXPECT_EQ(hung_, 1);
  EXPECT_EQ(frame, std::vector<uint8_t>(16, sentinel));
  EXPECT_EQ(simulator::callLog().back(), "PasGetSampleData 1 0 2 3 * 12") << "logged first";
  // No new start is made for this read of channel 0; once hung, the device hangs every later read.
  EXPECT_EQ(PasGetSampleData(1, 0, 0, 3, frame.data(), 12), 0);
  EXPECT_EQ(hung_, 2) << "every later read hangs too";
  // Calls other than reads keep answering: stop answers 1, the product ID is still 5 and start
  // still answers the sample size 3.
  EXPECT_EQ(PasStopContinuousSampling(1, 0, 2), 1);
  EXPECT_EQ(PasGetDeviceProductID(1, 0), 5);
  EXPECT_EQ(PasStartContinuousSampling(1, 0, 0, 20), 3);
  // Reloading the same scenario resets the acquisition count, so the next first acquisition reads
  // 1000 again and hung_ stays at 2.
  load(scenario);
  EXPECT_EQ(decodeSigned20(&acquire(0)[1]), 1000) << "a load restarts the count";
  EXPECT_EQ(hung_, 2);
}

// Without a replacement the call blocks: it has not returned when the process ends.
TEST(SimulatorHangDeathTest, WithoutAReplacementTheReadNeverReturns) {
  // The threadsafe style runs the statement in a freshly started copy of the test binary, so the
  // detached thread and its blocked call end with that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child waits 500 ms and exits with 0 only if the read has not returned; std::_Exit skips
  // static destructors and exit handlers, so the still-blocked detached thread cannot hold up the
  // exit. The flag is a static atomic because the capture-less lambda writes it from another
  // thread.
  EXPECT_EXIT(
      {
        static std::atomic<bool> returned{false};
        simulator::loadScenarioJson(
            R"({"sleep": false, "devices": [{"index": 0, "productId": 5, "hangAfter": 0}]})");
        std::thread([] {
          uint8_t frame[12];
          // With hangAfter 0 this read hangs even though no start call comes before it.
          PasGetSampleData(1, 0, 0, 3, frame, 12);
          returned = true;
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::_Exit(returned ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// --- Names: bytes bounded by the buffer size, reported length as the scenario says ----------

struct NameCase {
  const char* what;
  std::string lengthField;  // JSON member for the override, or empty
  std::string name;          // as JSON text
  int32_t bufferSize;
  // What both name calls must return: the override when given, else the full length of the name,
  // whatever the buffer size.
  int32_t expectedResult;
  // The bytes that must open the buffer: the name cut to the buffer size, with no terminating zero
  // after it.
  std::string expectedBytes;
};

TEST(SimulatorNames, WriteAtMostBufferSizeBytesAndReportTheOverride) {
  // 1200 characters, longer than the 1000-byte buffer, to show the cut.
  const std::string longName(1200, 'x');
  // Examples: "Temperature" with buffer 3 writes "Tem" and still answers 11; buffer 0 or -4 writes
  // nothing and answers 2; an override of 0 or -1 changes only the answer, never the bytes
  // written.
  const std::vector<NameCase> cases = {
      {"real length", "", "pH", 1000, 2, "pH"},
      {"override 0 still writes the name", "0", "pH", 1000, 0, "pH"},
      {"negative override", "-1", "pH", 1000, -1, "pH"},
      {"override above 1000", "1001", "pH", 1000, 1001, "pH"},
      {"largest override", "2147483647", "pH", 1000, 2147483647, "pH"},
      {"name longer than the buffer", "", longName, 1000, 1200, std::string(1000, 'x')},
      {"small buffer", "", "Temperature", 3, 11, "Tem"},
      {"buffer size 0", "", "pH", 0, 2, ""},
      {"negative buffer size", "", "pH", -4, 2, ""},
  };
  for (const auto& c : cases) {
    const std::string sensorLength =
        c.lengthField.empty() ? "" : R"(, "sensorNameLength": )" + c.lengthField;
    const std::string measurementLength =
        c.lengthField.empty() ? "" : R"(, "nameLength": )" + c.lengthField;
    // Measurement 0 is left empty so the name under test sits at measurement index 1, which checks
    // that the index is honoured; the same override goes to the sensor name and to the measurement
    // name.
    load(benchWithChannel0(R"("sensorName": ")" + c.name + "\"" + sensorLength +
                           R"(, "measurements": [{}, {"name": ")" + c.name + "\"" +
                           measurementLength + "}]"));
    // 1100 bytes, above the largest buffer size used, so the byte after the name always lies
    // inside the vector.
    std::vector<char> sensor(1100, sentinel), measurement(1100, sentinel);
    EXPECT_EQ(PasGetName(1, 0, 0, sensor.data(), c.bufferSize), c.expectedResult) << c.what;
    EXPECT_EQ(PasGetMeasurementName(1, 0, 0, 1, measurement.data(), c.bufferSize),
              c.expectedResult)
        << c.what;
    for (const auto& buffer : {sensor, measurement}) {
      const size_t n = c.expectedBytes.size();
      EXPECT_EQ(std::string(buffer.data(), n), c.expectedBytes) << c.what;
      // The sentinel right after the expected bytes shows that nothing, not even a terminating
      // zero, was written beyond them; the cast is needed because these buffers hold char.
      EXPECT_EQ(buffer[n], static_cast<char>(sentinel)) << c.what << ": byte after the name";
    }
  }
}

TEST(SimulatorNames, NothingAnsweredWhereNoNameExists) {
  // Only device 0's channel 0 has a sensor name and a single measurement 0, so every lookup below
  // falls outside what exists.
  load(benchWithChannel0(R"("sensorName": "S", "measurements": [{"name": "M"}])"));
  struct Where {
    const char* what;
    int32_t device, channel, measurement;
  };
  for (const Where& w : {Where{"unlisted device", 1, 0, 0}, Where{"channel 3", 0, 3, 0},
                         Where{"channel -1", 0, -1, 0}, Where{"unlisted measurement", 0, 0, 1},
                         Where{"measurement -1", 0, 0, -1}}) {
    std::vector<char> buffer(16, sentinel);
    EXPECT_EQ(PasGetMeasurementName(1, w.device, w.channel, w.measurement, buffer.data(), 16), 0)
        << w.what;
    // PasGetName takes no measurement index, so it is checked only in the cases where the device
    // or the channel is the missing part.
    if (w.measurement == 0) {
      EXPECT_EQ(PasGetName(1, w.device, w.channel, buffer.data(), 16), 0) << w.what;
    }
    // Neither call may write anything where there is no name.
    EXPECT_EQ(buffer, std::vector<char>(16, sentinel)) << w.what;
  }
  EXPECT_EQ(PasGetExistChannel(1, 1, 0), 0);
}

// --- Texts: one byte per code point up to 255 ------------------------------------------------

TEST(SimulatorTexts, CodePointsUpTo255AreSingleBytes) {
  // Seven code points, including a zero and the two ends of the range above 127, each written as
  // one byte; the embedded zero counts towards the answered length and does not end the name.
  load(benchWithChannel0(R"("sensorName": "z\u00e9ro\u0000\u0080\u00ff")"));
  char buffer[16] = {};
  ASSERT_EQ(PasGetName(1, 0, 0, buffer, 16), 7);
  EXPECT_EQ(std::string(buffer, 7), std::string("z\xE9ro\0\x80\xFF", 7));
}

// --- Frames ----------------------------------------------------------------------------------

struct FieldCase {
  double value;
  int32_t expected;
};

TEST(SimulatorFrame, SignedFieldsEncodeAndClampLikeTheReaderExpects) {
  // Values outside the 20-bit range clamp to 524287 or -524288, 2.5 comes out as 3, and both
  // measurement fields carry the same value.
  const std::vector<FieldCase> cases = {
      {10000, 10000},   {-1, -1},          {-524288, -524288}, {524287, 524287},
      {600000, 524287}, {-600000, -524288}, {2.5, 3},          {-33, -33},
      {0, 0},           {1e300, 524287},
  };
  for (const auto& c : cases) {
    // std::to_string writes fixed notation with six decimals, so 2.5 becomes 2.500000 and 1e300
    // becomes a 301-digit number in the JSON text.
    const std::string v = std::to_string(c.value);
    load(benchWithChannel0(R"("signals": [{"kind": "constant", "value": )" + v +
                           R"(}, {"kind": "constant", "value": )" + v + "}]"));
    const auto frame = acquire();
    EXPECT_EQ(decodeSigned20(&frame[1]), c.expected) << "measurement 0, value " << v;
    EXPECT_EQ(decodeSigned20(&frame[4]), c.expected) << "measurement 1, value " << v;
    // Bits 3 to 6 lie between the top value bits and the sign bit and must stay zero, which
    // decodeSigned20 alone would not notice.
    EXPECT_EQ(frame[3] & 0x78, 0) << "bits 3-6 of byte 3, value " << v;
    EXPECT_EQ(frame[6] & 0x78, 0) << "bits 3-6 of byte 6, value " << v;
  }
}

TEST(SimulatorFrame, UnsignedFieldEncodesAndClamps) {
  // The third field is an unsigned 24-bit value and clamps to 0 through 16777215.
  const std::vector<FieldCase> cases = {
      {197121, 197121}, {16777215, 16777215}, {16777216, 16777215}, {-5, 0}, {0, 0},
  };
  for (const auto& c : cases) {
    // Two null signals leave measurements 0 and 1 unset, so only the third field, at bytes 7 to 9,
    // carries the value.
    load(benchWithChannel0(R"("signals": [null, null, {"kind": "constant", "value": )" +
                           std::to_string(c.value) + "}]"));
    const auto frame = acquire();
    EXPECT_EQ(decodeUnsigned24(&frame[7]), c.expected) << c.value;
  }
  // 197121 is 1 + 2 * 256 + 3 * 65536, so the raw bytes must be 1, 2, 3 in that order, low byte
  // first.
  load(benchWithChannel0(R"("signals": [null, null, {"kind": "constant", "value": 197121}])"));
  const auto frame = acquire();
  EXPECT_EQ((std::vector<uint8_t>(&frame[7], &frame[10])), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(SimulatorFrame, SignalsFollowTheChannelsOwnAcquisitionCount) {
  // Channel 1 is described but left empty; channel 2 ramps down by one per acquisition.
  load(R"({"sleep": false, "channels": [
    {"signals": [{"kind": "ramp", "start": 100, "step": 10},
                 {"kind": "sine", "amplitude": 1000, "period": 4, "offset": 500}]},
    {},
    {"signals": [{"kind": "ramp", "start": 0, "step": -1}]}]})");
  // A ramp answers start plus step times the channel's acquisition number counted from 1, so the
  // first is 100 + 10 * 1 = 110; the sine values follow offset + amplitude * sin(2 * pi * n /
  // period) for n = 1 to 4, giving 500 + 1000 = 1500, then 500, -500, 500.
  const std::vector<int32_t> ramp = {110, 120, 130, 140};
  const std::vector<int32_t> sine = {1500, 500, -500, 500};
  for (size_t n = 0; n < ramp.size(); ++n) {
    acquire(2);  // sampling another channel leaves channel 0's count alone
    const auto frame = acquire(0);
    EXPECT_EQ(decodeSigned20(&frame[1]), ramp[n]) << "acquisition " << n + 1;
    EXPECT_EQ(decodeSigned20(&frame[4]), sine[n]) << "acquisition " << n + 1;
  }
  // Channel 2 has had five acquisitions by now, four in the loop and this one, so its ramp answers
  // 0 - 5 = -5.
  EXPECT_EQ(decodeSigned20(&acquire(2)[1]), -5);
  load(benchWithChannel0(R"("signals": [{"kind": "ramp", "start": 100, "step": 10}])"));
  EXPECT_EQ(decodeSigned20(&acquire()[1]), 110) << "a load restarts the count";
}

// A steps signal holds each value for `hold` acquisitions of its channel, then keeps the last:
// a sensor moved from one reference to the next, steady in each.
TEST(SimulatorFrame, StepsHoldEachValueThenTheLast) {
  load(R"({"sleep": false, "channels": [
    {"signals": [{"kind": "steps", "values": [100, -250, 7], "hold": 3},
                 {"kind": "steps", "values": [42]}]}]})");
  // hold 3 gives each value three acquisitions; from the seventh on the last value, 7, stays.
  const std::vector<int32_t> expected = {100, 100, 100, -250, -250, -250, 7, 7, 7, 7};
  for (size_t n = 0; n < expected.size(); ++n) {
    const auto frame = acquire(0);
    EXPECT_EQ(decodeSigned20(&frame[1]), expected[n]) << "acquisition " << n + 1;
    EXPECT_EQ(decodeSigned20(&frame[4]), 42) << "hold defaults to 1, one value held for good";
  }
}

struct BoundCase {
  const char* what;
  std::string channelFields;
  // The count passed to PasGetSampleData; a negative count asks for nothing.
  int32_t byteCount;
  // What the call must answer and write: the request floored at 0, lowered further by writeBytes
  // when that is given.
  int32_t expectedCount;
};

TEST(SimulatorFrame, WritesNoMoreThanAskedNorThanWriteBytes) {
  // Requests longer than the three fields are written in full, the rest with filler; writeBytes
  // only ever lowers the count, and a negative writeBytes writes nothing.
  const std::vector<BoundCase> cases = {
      {"whole request", "", 12, 12},
      {"beyond the fields", "", 40, 40},
      {"shorter than the fields", "", 5, 5},
      {"nothing asked", "", 0, 0},
      {"negative count", "", -3, 0},
      {"partial write", R"("writeBytes": 5)", 12, 5},
      {"writeBytes above the request", R"("writeBytes": 20)", 12, 12},
      {"writeBytes 0", R"("writeBytes": 0)", 12, 0},
      {"negative writeBytes", R"("writeBytes": -1)", 12, 0},
  };
  for (const auto& c : cases) {
    load(benchWithChannel0(c.channelFields));
    std::vector<uint8_t> frame(64, sentinel);
    PasStartContinuousSampling(1, 0, 0, 20);
    EXPECT_EQ(PasGetSampleData(1, 0, 0, 3, frame.data(), c.byteCount), c.expectedCount) << c.what;
    // Every byte from the answered count on must still be the sentinel, so a call that writes more
    // than it answers is caught.
    for (size_t i = static_cast<size_t>(c.expectedCount); i < frame.size(); ++i)
      ASSERT_EQ(frame[i], sentinel) << c.what << ": byte " << i << " written";
  }
}

TEST(SimulatorFrame, UnreadBytesHoldANonZeroFiller) {
  load(benchWithChannel0(R"("signals": [{"kind": "constant", "value": 0}])"));
  // A 30-byte request runs well past the fields, which end at byte 9.
  const auto frame = acquire(0, 30);
  EXPECT_NE(frame[0], 0);
  EXPECT_NE(frame[0], sentinel);
  // Byte 0 and every byte past the fields carry one filler value, which must be neither zero nor
  // the sentinel, while the constant 0 itself decodes to 0.
  for (size_t i = 10; i < 30; ++i) EXPECT_EQ(frame[i], frame[0]) << "byte " << i;
  EXPECT_EQ(decodeSigned20(&frame[1]), 0);
}

TEST(SimulatorFrame, FixedBytesComeFirstThenFiller) {
  // A fixed frame replaces the signals: its seven bytes are written as given, so bytes 1 to 3
  // (255, 255, 135) decode to -1.
  load(benchWithChannel0(R"("frame": [0, 255, 255, 135, 5, 0, 120])"));
  const auto frame = acquire(0, 12);
  EXPECT_EQ((std::vector<uint8_t>(frame.begin(), frame.begin() + 7)),
            (std::vector<uint8_t>{0, 255, 255, 135, 5, 0, 120}));
  EXPECT_EQ(decodeSigned20(&frame[1]), -1);
  // Past the seven fixed bytes the request is padded with non-zero filler up to byteCount 12, and
  // byte 12 is left alone.
  for (size_t i = 7; i < 12; ++i) EXPECT_NE(frame[i], 0) << "byte " << i;
  EXPECT_EQ(frame[12], sentinel);
}

TEST(SimulatorFrame, NothingWrittenForAnUnlistedDevice) {
  load(benchWithChannel0(""));
  std::vector<uint8_t> frame(16, sentinel);
  // No start is made here; with device 7 unlisted the read answers 0 and writes nothing.
  EXPECT_EQ(PasGetSampleData(1, 7, 0, 3, frame.data(), 12), 0);
  EXPECT_EQ(frame, std::vector<uint8_t>(16, sentinel));
}

// --- Call log --------------------------------------------------------------------------------

TEST(SimulatorCallLog, OneLinePerCallWithArgumentsInOrder) {
  // The handle 7 set here is what PasInit answers and what the later calls pass back.
  load(R"({"handle": 7, "sleep": false})");
  char name[1000];
  uint8_t frame[12];
  EXPECT_EQ(PasInit(), 7);
  PasStart(7);
  PasGetDevices(7, name, 1000);
  PasGetDeviceProductID(7, -10);
  PasGetMeasurementName(7, 0, 2, 1, name, 1000);
  PasGetName(7, 0, 2, name, 1000);
  PasStartContinuousSampling(7, 0, 2, 20);
  PasMSsleep(60);
  PasGetSampleData(7, 0, 2, 3, frame, 12);
  PasStopContinuousSampling(7, 0, 2);
  PasGetNumChannels(7, 10000);
  PasGetExistChannel(7, 0, -1);
  PasGetNumMeasurements(7, 0, 1);
  // Each line is the function name followed by its integer arguments in call order, separated by
  // spaces, with any buffer pointer shown as *; out-of-range indices such as -10, 10000 and -1 are
  // logged as passed.
  const std::vector<std::string> expected = {
      "PasInit",
      "PasStart 7",
      "PasGetDevices 7 * 1000",
      "PasGetDeviceProductID 7 -10",
      "PasGetMeasurementName 7 0 2 1 * 1000",
      "PasGetName 7 0 2 * 1000",
      "PasStartContinuousSampling 7 0 2 20",
      "PasMSsleep 60",
      "PasGetSampleData 7 0 2 3 * 12",
      "PasStopContinuousSampling 7 0 2",
      "PasGetNumChannels 7 10000",
      "PasGetExistChannel 7 0 -1",
      "PasGetNumMeasurements 7 0 1",
  };
  EXPECT_EQ(simulator::callLog(), expected);
  // The text form joins the lines with newlines; it ends in the last call's final argument 1, with
  // no newline after it.
  EXPECT_EQ(simulator::callLogText().substr(0, 24), "PasInit\nPasStart 7\nPasGe");
  EXPECT_EQ(simulator::callLogText().back(), '1') << "no newline after the last line";

  simulator::clearCallLog();
  EXPECT_EQ(simulator::callLogText(), "");
  PasStart(7);
  // A successful load clears the log, including the PasStart just made.
  load(R"({"sleep": false})");
  EXPECT_TRUE(simulator::callLog().empty()) << "a load clears the log";
}

TEST(SimulatorCallLog, CanBeSwitchedOff) {
  // With logCalls false nothing is recorded, not even PasInit.
  load(R"({"logCalls": false, "sleep": false})");
  PasInit();
  PasGetDeviceProductID(1, 0);
  EXPECT_TRUE(simulator::callLog().empty());
}

TEST(SimulatorCallLog, AFullDeviceScanIsLoggedCallForCall) {
  load(R"({"devices": [], "sleep": false})");
  // Indices -10 to 19989 make 20000 queries, all kept, so the log holds at least 20000 lines.
  for (int32_t i = -10; i < 19990; ++i) PasGetDeviceProductID(1, i);
  ASSERT_EQ(simulator::callLog().size(), 20000u);
  EXPECT_EQ(simulator::callLog().front(), "PasGetDeviceProductID 1 -10");
  EXPECT_EQ(simulator::callLog().back(), "PasGetDeviceProductID 1 19989");
}

TEST(SimulatorCallLog, KeepsTheNewestLinesOnceFull) {
  load(R"({"devices": [], "sleep": false})");
  // Twice round the ring and some: the oldest line has moved past the ring's end more than once.
  const int32_t calls = static_cast<int32_t>(2 * simulator::callLogCapacity + 123);
  for (int32_t i = 0; i < calls; ++i) PasGetDeviceProductID(1, i);
  const std::vector<std::string> log = simulator::callLog();
  ASSERT_EQ(log.size(), simulator::callLogCapacity);
  // The log keeps the newest callLogCapacity lines, oldest first, so its first line is query
  // number calls - capacity, that is capacity + 123.
  const int32_t first = calls - static_cast<int32_t>(simulator::callLogCapacity);
  for (size_t i = 0; i < log.size(); ++i) {
    ASSERT_EQ(log[i], "PasGetDeviceProductID 1 " + std::to_string(first + static_cast<int32_t>(i)))
        << "line " << i;
  }
  const std::string text = simulator::callLogText();
  EXPECT_EQ(text.substr(0, log.front().size() + 1), log.front() + "\n");
  EXPECT_EQ(text.substr(text.size() - log.back().size()), log.back());
  // One newline between each pair of the capacity lines and none at the end gives capacity - 1
  // newlines.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
            static_cast<long>(simulator::callLogCapacity) - 1);

  // Cleared, the log starts again from its first line.
  simulator::clearCallLog();
  PasStart(3);
  PasMSsleep(5);
  EXPECT_EQ(simulator::callLog(), (std::vector<std::string>{"PasStart 3", "PasMSsleep 5"}));
  EXPECT_EQ(simulator::callLogText(), "PasStart 3\nPasMSsleep 5");
}

// --- Scenarios -------------------------------------------------------------------------------

TEST(SimulatorScenario, OmittedFieldsTakeTheirDefaults) {
  // An empty object gives handle 1, device 0 answering product ID 2, three channels and no sensor
  // on any of them.
  load("{}");
  EXPECT_EQ(PasInit(), 1);
  EXPECT_EQ(PasGetDeviceProductID(1, 0), 2);
  EXPECT_EQ(PasGetNumChannels(1, 0), 3);
  EXPECT_EQ(PasGetExistChannel(1, 0, 0), 0) << "a channel not described carries no sensor";
  // A described channel answers exist 1, three measurements and a sample size of 3, which is what
  // the start call returns.
  load(R"({"channels": [{}]})");
  EXPECT_EQ(PasGetExistChannel(1, 0, 0), 1) << "a channel described carries a sensor";
  EXPECT_EQ(PasGetNumMeasurements(1, 0, 0), 3);
  EXPECT_EQ(PasStartContinuousSampling(1, 0, 0, 20), 3);
  // An empty device list leaves every index unlisted.
  load(R"({"devices": []})");
  EXPECT_EQ(PasGetDeviceProductID(1, 0), -1);
}

TEST(SimulatorScenario, IntegerAnswersAreTakenAsGiven) {
  // The 32-bit extremes are included; the minimum is written as -2147483647 - 1 because 2147483648
  // does not fit an int, so the literal -2147483648 would not have type int.
  for (int32_t v : {-1, 0, 334, 2147483647, -2147483647 - 1}) {
    const std::string s = std::to_string(v);
    // One number feeds every integer field, and the handle itself is passed back to the calls, so
    // each answer must be the configured value unchanged.
    load(R"({"handle": )" + s + R"(, "numChannels": )" + s + R"(, "channels": [{"exist": )" +
         s + R"(, "measurementCount": )" + s + R"(, "sampleSize": )" + s + "}]}");
    EXPECT_EQ(PasInit(), v);
    EXPECT_EQ(PasGetNumChannels(v, 0), v);
    EXPECT_EQ(PasGetExistChannel(v, 0, 0), v);
    EXPECT_EQ(PasGetNumMeasurements(v, 0, 0), v);
    EXPECT_EQ(PasStartContinuousSampling(v, 0, 0, 20), v);
  }
}

struct BadScenario {
  std::string json;
  std::string messagePart;
};

TEST(SimulatorScenario, BadScenariosAreRefusedWithTheReason) {
  const std::vector<BadScenario> cases = {
      {"{", "invalid JSON"},
      {"[]", "must be an object"},
      {R"({"channels": [{"sampelSize": 4}]})", "channels[0].sampelSize: unknown field"},
      {R"({"handle": 2147483648})", "handle: is outside the 32-bit signed range"},
      {R"({"handle": -2147483649})", "handle: is outside"},
      {R"({"channels": [{"sampleSize": 3.5}]})", "channels[0].sampleSize: must be an integer"},
      {R"({"sleep": 0})", "sleep: must be true or false"},
      {R"({"channels": [{"frame": [1, 256]}]})", "channels[0].frame[1]: must be a byte value"},
      {R"({"channels": [{"frame": [1], "signals": []}]})", "cannot be given together"},
      {R"({"channels": [{}, {}, {}, {}]})", "channels: has more than 3 entries"},
      {R"({"channels": [{"measurements": [{}, {}, {}, {}]}]})", "has more than 3"},
      {R"({"devices": [{"index": 1, "productId": 2}, {"index": 1, "productId": 3}]})",
       "devices[1]: index 1 is listed twice"},
      {R"({"devices": [{"index": 1}]})", "devices[0].productId: is required"},
      {R"({"devices": [{"index": 0, "productId": 5, "unplugAfter": -1}]})",
       "devices[0].unplugAfter: must be 0 or more"},
      {R"({"devices": [{"index": 0, "productId": 5, "hangAfter": -1}]})",
       "devices[0].hangAfter: must be 0 or more"},
      {R"({"devices": [{"index": 0, "productId": 5, "hangAfter": 1.5}]})",
       "devices[0].hangAfter: must be an integer"},
      {R"({"devices": [{"index": 0, "productId": 5, "hangAfter": 2147483648}]})",
       "devices[0].hangAfter: is outside the 32-bit signed range"},
      {R"({"channels": [{"signals": [{"kind": "square"}]}]})", "signals[0].kind: must be"},
      {R"({"channels": [{"signals": [{"kind": "steps"}]}]})", "signals[0].values: is required"},
      {R"({"channels": [{"signals": [{"kind": "steps", "values": []}]}]})", "must be a non-empty"},
      {R"({"channels": [{"signals": [{"kind": "steps", "values": [1], "hold": 0}]}]})",
       "hold: must be an integer of at least 1"},
      {R"({"channels": [{"signals": [{"kind": "steps", "values": ["1"]}]}]})",
       "values[0]: must be a number"},
      {R"({"channels": [{"signals": [{"kind": "sine", "period": 0}]}]})", "period: must not be 0"},
      {R"({"channels": [{"signals": [{"kind": "ramp", "value": 1}]}]})",
       "signals[0].value: unknown field"},
      {R"({"channels": [{"sensorName": "pH\u0100"}]})",
       "channels[0].sensorName: character 2 is above U+00FF"},
      {"{\"channels\": [{\"measurements\": [{\"name\": \"1 \xE2\x82\xAC\"}]}]}",
       "measurements[0].name: character 2 is above U+00FF"},
  };
  for (const auto& c : cases) {
    // A good scenario with handle 5 is loaded first, so PasInit answering 5 afterwards shows the
    // refused load changed nothing.
    load(R"({"handle": 5})");
    std::string error;
    EXPECT_FALSE(simulator::loadScenarioJson(c.json, &error)) << c.json;
    EXPECT_NE(error.find(c.messagePart), std::string::npos) << c.json << " gave: " << error;
    // lastLoadError holds the same message as the out-parameter.
    EXPECT_EQ(simulator::lastLoadError(), error);
    EXPECT_EQ(PasInit(), 5) << "a refused scenario leaves the previous one in force";
  }
  load("{}");
  // A successful load empties the stored error.
  EXPECT_EQ(simulator::lastLoadError(), "");
}

TEST(SimulatorScenario, LoadsFromAFile) {
  const auto path = std::filesystem::temp_directory_path() / "simulator_test_scenario.json";
  // The temporary ofstream is flushed and closed at the end of this statement, before the file is
  // loaded.
  std::ofstream(path) << R"({"handle": 42, "sleep": false})";
  std::string error;
  EXPECT_TRUE(simulator::loadScenarioFile(path.string(), &error)) << error;
  EXPECT_EQ(PasInit(), 42);
  std::filesystem::remove(path);
  // Once the file is removed the load fails, and its message contains the path.
  EXPECT_FALSE(simulator::loadScenarioFile(path.string(), &error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
}

TEST(SimulatorScenario, DefaultBenchIsAPowerLinkWithVoltageAndPhSensors) {
  // Unlike most tests, the default scenario leaves sleep on, so its sleeps are real, as
  // SleepIsRealOnlyWhenAsked shows.
  simulator::loadDefaultScenario();
  EXPECT_EQ(PasInit(), 1);
  // Index -1, scanned just before index 0, is unlisted; index 0 answers 5.
  EXPECT_EQ(PasGetDeviceProductID(1, -1), -1);
  EXPECT_EQ(PasGetDeviceProductID(1, 0), 5);
  EXPECT_GT(PasGetExistChannel(1, 0, 0), 0);
  EXPECT_EQ(PasGetExistChannel(1, 0, 1), 0);
  EXPECT_GT(PasGetExistChannel(1, 0, 2), 0);
  char name[1000];
  ASSERT_EQ(PasGetName(1, 0, 2, name, 1000), 29);
  EXPECT_EQ(std::string(name, 29), "ph/ORP/ISE Temperature Sensor");
  ASSERT_EQ(PasGetMeasurementName(1, 0, 0, 0, name, 1000), 7);
  EXPECT_EQ(std::string(name, 7), "Voltage");
  ASSERT_EQ(PasGetMeasurementName(1, 0, 2, 0, name, 1000), 2);
  EXPECT_EQ(std::string(name, 2), "pH");
  // The module asks three times the sample size: enough for all three fields.
  const int32_t bytes = 3 * PasStartContinuousSampling(1, 0, 0, 20);
  // At least 10 bytes, enough for bytes 0 to 9, where the three fields sit.
  EXPECT_GE(bytes, 10);
  std::vector<uint8_t> first(1001), second(1001);
  PasGetSampleData(1, 0, 0, 3, first.data(), bytes);
  PasStartContinuousSampling(1, 0, 0, 20);
  PasGetSampleData(1, 0, 0, 3, second.data(), bytes);
  // The default signals change between two acquisitions of channel 0, so a reading frozen at one
  // value fails here.
  EXPECT_NE(decodeSigned20(&first[1]), decodeSigned20(&second[1])) << "readings move";
}

TEST(SimulatorScenario, SleepIsRealOnlyWhenAsked) {
  using namespace std::chrono;
  simulator::loadDefaultScenario();
  auto begin = steady_clock::now();
  // The default scenario really sleeps, so at least 30 ms must pass.
  PasMSsleep(30);
  EXPECT_GE(steady_clock::now() - begin, milliseconds(30));
  load(R"({"sleep": false})");
  begin = steady_clock::now();
  // With sleep false a 5000 ms request returns at once; the 2 s bound leaves room for a slow
  // machine.
  PasMSsleep(5000);
  EXPECT_LT(steady_clock::now() - begin, seconds(2));
}

// The environment variable is read at first use, so each case runs in a fresh process.
TEST(SimulatorScenarioDeathTest, EnvironmentScenarioIsReadAtFirstUse) {
  // Each EXPECT_EXIT statement runs in a new process where the library has not been used yet, so
  // setting PASCO_SIM_SCENARIO there takes effect at PasInit.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto path = std::filesystem::temp_directory_path() / "simulator_test_env.json";
  std::ofstream(path) << R"({"handle": 42, "sleep": false})";
  EXPECT_EXIT(
      {
        setenv("PASCO_SIM_SCENARIO", path.c_str(), 1);
        std::exit(PasInit() == 42 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  // For a path that does not exist, the library keeps the default bench, handle 1 and product ID 5
  // at index 0, and records an error naming the path.
  const std::string missing = path.string() + ".missing";
  EXPECT_EXIT(
      {
        setenv("PASCO_SIM_SCENARIO", missing.c_str(), 1);
        const bool keptDefault = PasInit() == 1 && PasGetDeviceProductID(1, 0) == 5;
        const bool told = simulator::lastLoadError().find(missing) != std::string::npos;
        std::exit(keptDefault && told ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  std::filesystem::remove(path);
}

}  // namespace
