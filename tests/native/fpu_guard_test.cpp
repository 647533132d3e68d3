// The entries' floating-point guard, where traps are real: with invalid, zero-divide and
// overflow exceptions unmasked, as in Delphi-built hosts, no entry traps, and the host's
// control words come back unchanged. And the x87 return sequence of the 32-bit entries'
// floating results, run here on the processor itself (the x87 is the same unit in 64-bit mode).
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <limits>

#include "driver/acquisition/calibrated_input.h"
#include "driver/floating_point/fpu_guard.h"
#include "driver/floating_point/exact_double.h"
#include "driver/exports/entries.h"
#include "driver/outputs/outputs.h"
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

// The host's x87 state: its control word, and flags it has raised.
void setHostX87(uint16_t control, uint16_t flags) {
  uint16_t environment[14];
  __asm__ volatile("fninit\n\tfldcw %0" : : "m"(control) : "memory");
  __asm__ volatile("fnstenv %0" : "=m"(environment) : : "memory");
  environment[2] = static_cast<uint16_t>(environment[2] | flags);
  __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
}

// A floating result delivered as the 32-bit entries deliver it: loaded under the module's masks,
// then the host's state given back; or, as the entries did before, loaded after it.
long double deliver(double value, bool loadFirst) {
  const modacq::FpuState host = modacq::enterFpuGuard();
  modacq::restoreHostMxcsr(host);
  uint16_t environment[14];
  long double st0;
  if (loadFirst) {
    MODACQ_LOAD_THEN_RESTORE_HOST("fldl", st0, value, host, environment);
  } else {
    __asm__ volatile(MODACQ_X87_RESTORE_HOST "fldl %[value]\n\t"
                     : "=t"(st0)
                     : [value] "m"(value), MODACQ_GUARD_RESTORE_OPERANDS(host, environment)
                     : MODACQ_X87_RESTORE_CLOBBERS);
  }
  return st0;
}

constexpr int flagsChanged = 3;

// In a child: the host's state, a delivery, then a waiting x87 instruction, where a flag left
// pending and unmasked traps. Exits with `trapped`, `flagsChanged`, or 0.
void hostReceives(uint16_t control, uint16_t flags, double value, bool loadFirst) {
  std::signal(SIGFPE, [](int) { std::_Exit(trapped); });
  // Widened before the host's state is set: the widening loads the double on the x87, and a
  // subnormal would trap there under the host's masks. Wide, it is normal.
  volatile long double expected = value;
  setHostX87(control, flags);
  uint16_t controlBefore, statusBefore, controlAfter, statusAfter;
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(controlBefore), "=m"(statusBefore));
  volatile long double received = deliver(value, loadFirst);
  __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(controlAfter), "=m"(statusAfter));
  __asm__ volatile("fld1\n\tfstp %%st(0)\n\tfwait" : : : "memory");
  const bool same = controlAfter == controlBefore &&
                    ((statusAfter ^ statusBefore) & modacq::x87FlagBits) == 0 &&
                    received == expected;
  std::_Exit(same ? 0 : flagsChanged);
}

TEST(FloatingResultDelivery, GivesTheHostItsX87StateBackWithNothingPending) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const double subnormal = 1e-310;
  struct Case {
    uint16_t control, flags;
    double value;
  } cases[] = {
      {0x027D, 0, subnormal},     // denormal operand unmasked
      {0x0240, 0, subnormal},     // every exception unmasked
      {0x1332, 0x32, subnormal},  // Delphi's, with the flags it masks raised
      {0x1332, 0x32, 2.5},
      {0x037F, 0x3F, subnormal},  // everything masked, every flag raised
      {0x037F, 0, 0.1},
      {0x007F, 0x20, subnormal},  // 24-bit precision, precision flag raised
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(hostReceives(c.control, c.flags, c.value, true), ::testing::ExitedWithCode(0), "")
        << std::hex << "control " << c.control << " flags " << c.flags << " value " << c.value;
  }
  // The control: loading the result after the host's masks are back traps on a subnormal.
  EXPECT_EXIT(hostReceives(0x027D, 0, subnormal, false), ::testing::ExitedWithCode(trapped), "");
}

}  // namespace
