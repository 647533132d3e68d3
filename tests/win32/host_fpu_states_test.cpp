// Every entry of the table under every floating-point state a host may call with: Delphi's,
// every exception unmasked, each precision and rounding mode, flush-to-zero, and flags already
// raised. The arguments are hostile (NaNs quiet and signaling, infinities, subnormals, huge
// values, negative zero, indices out of range, hostile texts), and some stored values and a
// calibration come back as subnormal results. Each call must give the host its words and flags
// back as the processor reported them, and a result bit for bit equal to the one under the
// Windows default state. Where 32-bit code runs on the processor, unmasked exceptions really
// trap, and a trap inside an entry is a failure naming the entry, the state and the arguments.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "tests/win32/host.h"

namespace {

namespace fs = std::filesystem;

struct HostState {
  const char* name;
  FpuSetting fpu;
};

const HostState windowsDefault{"WindowsDefault", windowsDefaultFpu};

const HostState hostStates[] = {
    {"Delphi", delphiFpu},
    // Delphi's state after some arithmetic: flags it masks are raised, on the x87 and in MXCSR.
    {"DelphiWithFlagsRaised", {0x1332, 0x1900 | 0x20, 0x32}},
    {"DefaultWithEveryFlagRaised", {0x027F, 0x1F80 | 0x3F, 0x3F}},
    {"EveryExceptionUnmasked", {0x0240, 0x0000}},
    {"EveryExceptionUnmasked64BitPrecision", {0x0340, 0x0000}},
    {"Precision24Bit", {0x007F, 0x1F80}},
    {"Precision53Bit", {0x027F, 0x1F80}},
    {"Precision64Bit", {0x037F, 0x1F80}},
    {"RoundDown", {0x067F, 0x3F80}},
    {"RoundUp", {0x0A7F, 0x5F80}},
    {"RoundTowardZero", {0x0E7F, 0x7F80}},
    {"FlushToZeroDenormalsAreZero", {0x027F, 0x9FC0}},
};

// On constantInputsBench, the calibration turns inputs 0 and 1 into subnormal values and input 2
// into one beyond the single-precision range.

const char* subnormalCalibration =
    "Voltage:1e-312:0\r\n"
    "Current:4.9406564584124654e-324:0\r\n"
    "Power:1e300:0\r\n";

double fromBits(uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
float singleFromBits(uint32_t bits) {
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

const std::vector<int32_t> hostileIntegers = {
    0, 4, 8, -1, 9, 12, 1, 3, std::numeric_limits<int32_t>::min(),
    std::numeric_limits<int32_t>::max()};

const std::vector<uint64_t> hostileDoubleBits = [] {
  std::vector<uint64_t> bits;
  for (double v : {0.0, -0.0, 4.0, 2.5, 1e-310, 1e-40, 4.9406564584124654e-324, -1e-310, 1e300,
                   -1e300, std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity(), 4294967300.0, 8.5, 0.1}) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    bits.push_back(b);
  }
  bits.push_back(0x7FF8000000000000ull);  // quiet NaN
  bits.push_back(0x7FF4000000000001ull);  // signaling NaN
  bits.push_back(0xFFF8000000000001ull);  // negative quiet NaN with a payload
  return bits;
}();

// The doubles that the by-address entry reads, kept for the life of the program.
const std::vector<double> hostileDoubles = [] {
  std::vector<double> values;
  for (uint64_t bits : hostileDoubleBits) values.push_back(fromBits(bits));
  return values;
}();

const std::vector<float> hostileSingles = {
    0.1f, 1e-40f, -0.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
    singleFromBits(0x7FC00000u), singleFromBits(0x7FA00001u), 2.5f};

const std::string nines64k(65536, '9');
const std::string exponentOfNines = "1e" + std::string(10000, '9');
const std::vector<const char*> hostileTexts = {
    "4", nullptr, "", "1e999", "-1e999", "1e-310", "4.9e-324", "1e-400", "nan", "-0", "1,5",
    "2.5", "9", "-1", nines64k.c_str(), exponentOfNines.c_str(), "0.4x", "\xFF\xFE"};

// The arguments of round r for a row: single-argument rows walk through the hostile values;
// two-argument rows set a hostile value at index 0 on even rounds, so that it is stored and
// read back, and use a hostile index on odd ones.
std::vector<Arg> roundArguments(Layout layout, std::size_t r) {
  auto pick = [r](const auto& list, std::size_t shift = 0) {
    return list[(r + shift) % list.size()];
  };
  const bool storing = r % 2 == 0;
  const Arg intIndex = intArg(storing ? 0 : pick(hostileIntegers, 3));
  const Arg doubleIndex = storing ? doubleArg(0.0) : doubleBitsArg(pick(hostileDoubleBits, 5));
  const Arg textIndex = pointerArg(storing ? "0" : pick(hostileTexts, 7));
  switch (layout) {
    case Layout::V: return {};
    case Layout::I: case Layout::X4: return {intArg(pick(hostileIntegers))};
    case Layout::II: return {intIndex, intArg(pick(hostileIntegers, 1))};
    case Layout::ID: return {intIndex, doubleBitsArg(pick(hostileDoubleBits))};
    case Layout::IF: return {intIndex, singleArg(pick(hostileSingles))};
    case Layout::IP:
      return {intIndex, pointerArg(r % 7 == 6 ? nullptr : &hostileDoubles[r % hostileDoubles.size()])};
    case Layout::D: case Layout::X8: return {doubleBitsArg(pick(hostileDoubleBits))};
    case Layout::DD: return {doubleIndex, doubleBitsArg(pick(hostileDoubleBits))};
    case Layout::S: return {pointerArg(pick(hostileTexts))};
    case Layout::SS: return {textIndex, pointerArg(pick(hostileTexts))};
  }
  return {};
}

std::size_t roundCount() {
  return std::max({hostileIntegers.size(), hostileDoubleBits.size(), hostileSingles.size(),
                   hostileTexts.size()});
}

// What a call gave, in its entry's own type, down to the bit.
std::string resultOf(const EntryRow& row, const ThunkResult& r) {
  if (r.trapCode != 0) return std::string("(no result: ").append(describeTrap(r)).append(")");
  char text[64];
  switch (row.result) {
    case ResultKind::Int: return std::to_string(static_cast<int32_t>(r.eax));
    case ResultKind::Text:
      return r.eax ? std::string("\"").append(reinterpret_cast<const char*>(r.eax)).append("\"")
                   : std::string("null");
    case ResultKind::Double: case ResultKind::Single: {
      uint8_t bytes[10];
      std::memcpy(bytes, &r.st0, sizeof bytes);
      std::string hexBytes = "ST0 ";
      for (int i = 9; i >= 0; --i) {
        std::snprintf(text, sizeof text, "%02X", bytes[i]);
        hexBytes += text;
      }
      return hexBytes;
    }
    case ResultKind::DoubleAddress: {
      uint64_t bits;
      std::memcpy(&bits, reinterpret_cast<const void*>(r.eax), sizeof bits);
      std::snprintf(text, sizeof text, "slot %016llX", static_cast<unsigned long long>(bits));
      return text;
    }
    case ResultKind::SingleAddress: {
      uint32_t bits;
      std::memcpy(&bits, reinterpret_cast<const void*>(r.eax), sizeof bits);
      std::snprintf(text, sizeof text, "slot %08X", static_cast<unsigned>(bits));
      return text;
    }
  }
  return "";
}

struct Call {
  std::string what;  // the entry and its arguments
  std::string result;
  std::vector<std::string> faults;  // broken conventions and words, not traps
  std::string trap;                 // the exception raised inside the call, if any
};

// The whole sequence of calls under one host state, on a module freshly loaded with the
// calibration: calls later in the sequence see what earlier ones stored.
std::vector<Call> runSequence(const FpuSetting& fpu) {
  const fs::path folder = fs::temp_directory_path() /
                          ("modacq_fpu_states_" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(folder);
  { std::ofstream(folder / "sens_dat.dat", std::ios::binary) << subnormalCalibration; }
  EXPECT_TRUE(loadScenario(constantInputsBench()));
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  HMODULE module = loadModule();
  fs::current_path(previous);
  fs::remove_all(folder);

  std::vector<Call> calls;
  for (std::size_t r = 0; r < roundCount(); ++r) {
    for (const EntryRow& row : entryRows()) {
      const std::vector<Arg> args = roundArguments(row.layout, r);
      const ThunkResult result = callEntry(entryByName(module, row.name), row, args, fpu);
      Call call{std::string(row.name) + "(" + describe(args) + ")", resultOf(row, result), {}, {}};
      if (result.trapCode != 0) {
        call.trap = describeTrap(result);
      } else {
        call.faults = conventionFaults(row, result);
      }
      calls.push_back(std::move(call));
    }
  }
  unloadModule(module);
  return calls;
}

// Each sequence runs once; both tests of a state read it.
const std::vector<Call>& sequenceUnder(const HostState& state) {
  static std::map<std::string, std::vector<Call>> done;
  auto found = done.find(state.name);
  if (found == done.end()) found = done.emplace(state.name, runSequence(state.fpu)).first;
  return found->second;
}

class HostFpuStates : public ::testing::TestWithParam<HostState> {};

TEST_P(HostFpuStates, GiveTheHostItsStateBackAndTheDefaultResults) {
  const std::vector<Call>& reference = sequenceUnder(windowsDefault);
  const std::vector<Call>& calls = sequenceUnder(GetParam());
  ASSERT_EQ(calls.size(), reference.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    for (const std::string& fault : calls[i].faults) {
      ADD_FAILURE() << calls[i].what << " under " << describe(GetParam().fpu) << ": " << fault;
    }
    EXPECT_EQ(calls[i].result, reference[i].result)
        << calls[i].what << " under " << describe(GetParam().fpu);
  }
}

TEST_P(HostFpuStates, RaiseNoExceptionInTheHost) {
  if (!trapSupport().x87) GTEST_SKIP() << noTrapsReason;
  for (const Call& call : sequenceUnder(GetParam())) {
    EXPECT_TRUE(call.trap.empty())
        << call.what << " under " << describe(GetParam().fpu) << ": " << call.trap;
  }
}

INSTANTIATE_TEST_SUITE_P(States, HostFpuStates, ::testing::ValuesIn(hostStates),
                         [](const ::testing::TestParamInfo<HostState>& state) {
                           return std::string(state.param.name);
                         });

// The control: the tests above can show that nothing traps only where an unmasked exception
// really does. Where it does, the exception must be the division by zero, caught and survived,
// with SSE as with the x87.
TEST(RealTraps, AnUnmaskedDivisionByZeroTrapsInTheTestItself) {
  const TrapSupport& traps = trapSupport();
  if (!traps.x87) GTEST_SKIP() << noTrapsReason;
  EXPECT_EQ(traps.x87Code, static_cast<uint32_t>(STATUS_FLOAT_DIVIDE_BY_ZERO));
  if (traps.sseUnit) {
    EXPECT_TRUE(traps.sseCode == static_cast<uint32_t>(STATUS_FLOAT_MULTIPLE_TRAPS) ||
                traps.sseCode == static_cast<uint32_t>(STATUS_FLOAT_DIVIDE_BY_ZERO))
        << "SSE division by zero raised " << std::hex << traps.sseCode;
  }
}

}  // namespace
