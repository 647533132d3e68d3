// The read path allocates nothing: once the module is loaded, ea, ead and every entry that
// reaches them read, convert and deliver without touching the heap. Every global operator new
// and delete of this program is replaced by a counting one, so an allocation anywhere on the
// path, in the module or in the library code it calls, is seen.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "driver/acquisition/calibrated_input.h"
#include "driver/acquisition/calibration_file.h"
#include "driver/acquisition/sampling.h"
#include "driver/exports/entries.h"
#include "driver/labels/identification.h"
#include "driver/labels/input_labels.h"
#include "tests/native/module_fixture.h"

namespace {

std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
std::atomic<bool> exhausted{false};  // every allocation fails, as when memory runs out

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (exhausted.load(std::memory_order_relaxed)) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  const std::size_t a = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using modacq_test::benchHandle;

// The allocations made while the function runs.
template <class F> long allocationsDuring(F&& f) {
  allocations = 0;
  counting = true;
  f();
  counting = false;
  return allocations.load();
}

// Measurement names longer than any short-string buffer, so that a copy of one would have to
// allocate; a ramp on input 0 shows that every call really read the interface.
std::string namedBench(bool logCalls, int productId = 2) {
  const std::string channel =
      R"({"sensorName": "Voltage Sensor with a long descriptive name",
          "measurements": [{"name": "Voltage across the probe"}, {"name": "Voltage ratio of inputs"},
                           {"name": "Current through the shunt"}],
          "signals": [{"kind": "ramp", "start": 100, "step": 10}, {"kind": "sine"},
                      {"kind": "constant", "value": 197121}]})";
  return R"({"handle": 7, "sleep": false, "logCalls": )" + std::string(logCalls ? "true" : "false") +
         R"(, "devices": [{"index": 0, "productId": )" + std::to_string(productId) +
         R"(}], "channels": [)" + channel +
         R"(, {"exist": 0}, )" + channel + "]}";
}

const char* const longLabels =
    "Voltage across the probe==>U across the probe, calibrated (V):2:0.5\n"
    "Current through the shunt==>I through the shunt, calibrated (mA):1000:0\n";

// Every entry that reaches ea or ead, called with one index; false for a form that takes other
// arguments, so that the table cannot gain such a form without this test noticing.
template <class R> bool callWith(R (*entry)(int32_t), int index) {
  entry(index);
  return true;
}
template <class R> bool callWith(R (*entry)(double), int index) {
  entry(static_cast<double>(index));
  return true;
}
template <class R> bool callWith(R (*entry)(const char*), int index) {
  static const char* const texts[] = {"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  entry(texts[index + 1]);
  return true;
}
template <class F> bool callWith(F, int) { return false; }

struct ReadEntry {
  const char* name;
  bool (*call)(int index);
};

const std::vector<ReadEntry>& readEntries() {
  static const std::vector<ReadEntry> entries = [] {
    std::vector<ReadEntry> found;
#define ENTRY(name, ordinal, convention, layout, result, operation, fpu)                          \
  if (std::strcmp(#operation, "ea") == 0 || std::strcmp(#operation, "ead") == 0) {            \
    found.push_back({#name, [](int index) { return callWith(&entry_##name, index); }});      \
  }
#include "driver/exports/entry_table.h"
#undef ENTRY
    return found;
  }();
  return entries;
}

class NoAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(modacq_test::useBench(namedBench(false)));
    modacq::driver = modacq::DriverState{};
    modacq::attachModule();
    ASSERT_TRUE(modacq::driver.channelPresent[0]);
    ASSERT_FALSE(modacq::driver.channelPresent[1]);
  }
  void TearDown() override { modacq::detachModule(); }
};

TEST_F(NoAllocation, TheReplacedOperatorNewCountsAllocations) {
  const long made = allocationsDuring([] {
    std::string text(200, 'x');
    std::vector<int> values(50);
    __asm__ volatile("" : : "r"(text.data()), "r"(values.data()) : "memory");
  });
  EXPECT_EQ(made, 2);
}

TEST_F(NoAllocation, AStartUpThatCopiesLongNamesIsCounted) {
  modacq::detachModule();
  EXPECT_GT(allocationsDuring([] {
    modacq::driver = modacq::DriverState{};
    modacq::attachModule();
  }),
            0);
  EXPECT_EQ(modacq::driver.measurementNames[0], "Voltage across the probe");
}

// Start-up that runs out of memory, at the interface's name or at the first measurement name,
// still leaves the calibration defaults and the guard's first values.
TEST_F(NoAllocation, AStartUpWithoutMemoryKeepsItsDefaults) {
  for (int productId : {10, 2}) {  // 10 names the interface with a text too long to keep inline
    SCOPED_TRACE(productId);
    modacq::detachModule();
    ASSERT_TRUE(modacq_test::useBench(namedBench(false, productId)));
    modacq::driver = modacq::DriverState{};
    exhausted = true;
    modacq::attachModule();
    exhausted = false;
    for (int n = 0; n < modacq::inputCount; ++n) {
      EXPECT_EQ(modacq::driver.previousValue[n], 1.0) << "input " << n;
      EXPECT_EQ(modacq::driver.gain[n], 1.0) << "input " << n;
      EXPECT_EQ(modacq::driver.offset[n], 0.0) << "input " << n;
    }
    EXPECT_EQ(modacq::driver.measurementNames[0], "");
  }
}

// Any entry at all, with the index given as an integer, a double or a text, and any value 0.
template <class R> void callAny(R (*entry)(), int) { entry(); }
template <class R> void callAny(R (*entry)(int32_t), int index) { entry(index); }
template <class R> void callAny(R (*entry)(double), int index) { entry(index); }
template <class R> void callAny(R (*entry)(const char*), int index) {
  entry(std::to_string(index).c_str());
}
template <class R> void callAny(R (*entry)(int32_t, int32_t), int index) { entry(index, 0); }
template <class R> void callAny(R (*entry)(int32_t, double), int index) { entry(index, 0.0); }
template <class R> void callAny(R (*entry)(int32_t, float), int index) { entry(index, 0.0f); }
template <class R> void callAny(R (*entry)(int32_t, const double*), int index) {
  static const double zero = 0.0;
  entry(index, &zero);
}
template <class R> void callAny(R (*entry)(double, double), int index) { entry(index, 0.0); }
template <class R> void callAny(R (*entry)(const char*, const char*), int index) {
  entry(std::to_string(index).c_str(), "0");
}

void callEveryEntry() {
  for (int index = -1; index <= 9; ++index) {
#define ENTRY(name, ordinal, convention, layout, result, operation, fpu) callAny(&entry_##name, index);
#include "driver/exports/entry_table.h"
#undef ENTRY
  }
}

// Every label and text the module builds is built in place: in the entry's slot or in a kept text
// of the state, made room for at load.
TEST_F(NoAllocation, EveryEntryWithoutAllocatingLabelsIncluded) {
  EXPECT_EQ(allocationsDuring([] {
    for (int index = -1; index <= 9; ++index) {
      modacq::TextSlot slot;
      modacq::nea(index, slot);
      modacq::nead(index);
    }
    modacq::titre();
    modacq::detail();
  }),
            0);
  // Every row, twice: the first calls fill each entry's own slot.
  callEveryEntry();
  EXPECT_EQ(allocationsDuring(callEveryEntry), 0);
}

// A later scan that finds an interface with the longest name, and a sensor with a name of a
// thousand bytes, change the title, the description and the sensor's name in place.
TEST_F(NoAllocation, ARescanThatRenamesEverythingDoesNotAllocate) {
  std::string renamed = namedBench(false, 10);
  const std::string longName(1000, 'n');
  const std::string from = "Voltage Sensor with a long descriptive name";
  renamed.replace(renamed.find(from), from.size(), longName);
  ASSERT_TRUE(modacq_test::useBench(renamed));
  modacq::TextSlot slot;
  EXPECT_EQ(allocationsDuring([&] {
    modacq::ead(0);
    modacq::nea(0, slot);
    modacq::titre();
    modacq::detail();
  }),
            0);
  EXPECT_EQ(modacq::driver.sensorName, longName);
  EXPECT_STREQ(modacq::titre(), "VelmoranDigital Function Generator");
}

TEST_F(NoAllocation, EaReadsEveryInputWithoutAllocating) {
  EXPECT_EQ(allocationsDuring([] {
    for (int index = -1; index <= 9; ++index) modacq::ea(index);
  }),
            0);
}

TEST_F(NoAllocation, EadReadsEveryInputWithoutAllocating) {
  EXPECT_EQ(allocationsDuring([] {
    for (int index = -1; index <= 9; ++index) modacq::ead(index);
  }),
            0);
}

TEST_F(NoAllocation, EadWithTheOutlierGuardOnAndACalibrationAppliedDoesNotAllocate) {
  modacq::applyCalibrationText(longLabels, modacq::driver);
  modacq::driver.outlierGuardOn = true;
  ASSERT_EQ(modacq::driver.gain[0], 2.0);
  EXPECT_EQ(allocationsDuring([] {
    for (int round = 0; round < 3; ++round)
      for (int index = -1; index <= 9; ++index) modacq::ead(index);
  }),
            0);
}

TEST_F(NoAllocation, EveryEntryReachingEaOrEadReadsWithoutAllocating) {
  ASSERT_FALSE(readEntries().empty());
  for (const ReadEntry& entry : readEntries()) {
    SCOPED_TRACE(entry.name);
    // The first call of each entry included: nothing is set up lazily on the heap either.
    bool callable = true;
    const int32_t before = modacq::readRawMeasurement(0, 0);
    EXPECT_EQ(allocationsDuring([&] {
      for (int index = -1; index <= 9; ++index) callable = entry.call(index) && callable;
    }),
              0);
    EXPECT_TRUE(callable) << "an entry reaching ea or ead with arguments this test does not give";
    // Inputs 0 to 2 were read by the entry: the ramp moved on by those three acquisitions and
    // by its own.
    EXPECT_EQ(modacq::readRawMeasurement(0, 0), before + 40);
  }
}

TEST_F(NoAllocation, TheReadEntriesMakeTheirVendorCalls) {
  // The same calls with the log on, to show the reads above reached the stand-in.
  ASSERT_TRUE(modacq_test::useBench(namedBench(true)));
  for (const ReadEntry& entry : readEntries()) {
    SCOPED_TRACE(entry.name);
    simulator::clearCallLog();
    entry.call(0);
    EXPECT_EQ(modacq_test::callsOf("PasGetSampleData").size(), 1u);
    EXPECT_EQ(modacq_test::callsOf("PasGetSampleData")[0],
              "PasGetSampleData " + std::to_string(benchHandle) + " 0 0 3 * 9");
  }
}

}  // namespace
