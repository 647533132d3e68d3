// The entries' floating-point guard, where traps are real: with invalid, zero-divide and
// overflow exceptions unmasked, as in Delphi-built hosts, no entry traps, and the host's
// control words come back unchanged.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>

#include "acquisition/calibrated_input.h"
#include "acquisition/exact_double.h"
#include "exports/entries.h"
#include "outputs/outputs.h"
#include "tests/native/module_fixture.h"

namespace {

using modacq_test::startModuleOn;

constexpr int hostTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

uint16_t x87Control() {
  uint16_t control;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  return control;
}

uint32_t mxcsr() {
  uint32_t value;
  __asm__ volatile("stmxcsr %0" : "=m"(value));
  return value;
}

class TrapsUnmasked : public ::testing::Test {
 protected:
  void SetUp() override {
    startModuleOn(R"({"sleep": false, "channels": [{"exist": 1,
      "signals": [{"kind": "constant", "value": 1000}]}]})");
    modacq::driver.gain[0] = std::numeric_limits<double>::max();  // raw x gain overflows
    modacq::sad(0, 1e300);  // beyond the single-precision range
    feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(hostTraps);
  }
  void TearDown() override {
    fedisableexcept(FE_ALL_EXCEPT);
    feclearexcept(FE_ALL_EXCEPT);
  }
};

TEST_F(TrapsUnmasked, EntriesNeitherTrapNorChangeTheHostsState) {
  const uint16_t control = x87Control();
  const uint32_t sse = mxcsr();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(entry_ead(0), std::numeric_limits<double>::infinity());
  EXPECT_EQ(entry_stdrsas(0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(entry_eadouble(nan), -777.0);
  EXPECT_EQ(entry_ceadouble(-std::numeric_limits<double>::infinity()), -777.0);
  EXPECT_STREQ(entry_stdsadstr("0", "1e999"), "                   +Inf");
  EXPECT_STREQ(entry_stdsadstr("0", "-1e999"), "                   -Inf");
  EXPECT_EQ(entry_sbdouble(nan, nan), 777.0);
  EXPECT_EQ(*entry_pstdeas(0), std::numeric_limits<float>::infinity());
  EXPECT_EQ(entry_titreparamdouble(nan)[0], 'V');
  EXPECT_EQ(x87Control(), control);
  EXPECT_EQ(mxcsr(), sse);
  EXPECT_EQ(fegetexcept(), hostTraps);
  EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);
}

constexpr int trapped = 42;

// Runs the work in the death-test child, where a floating-point trap ends it with `trapped`.
template <class Work> void runTrapping(Work work) {
  std::signal(SIGFPE, [](int) { std::_Exit(trapped); });
  work();
  std::_Exit(0);
}

// Without the guard the same work traps: the cases above are ones that need it.
TEST_F(TrapsUnmasked, WithoutTheGuardTheSameWorkTraps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runTrapping([] { modacq::ead(0); }), ::testing::ExitedWithCode(trapped), "");
  EXPECT_EXIT(runTrapping([] { modacq::narrowToSingle(modacq::rsad(0)); }),
              ::testing::ExitedWithCode(trapped), "");
}

}  // namespace
