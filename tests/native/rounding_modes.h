// Runs a check under each of the four rounding modes a host may have left set.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <functional>
#include <string>

inline void underEachRoundingMode(const std::function<void()>& check) {
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE("rounding mode " + std::to_string(mode));
    ASSERT_EQ(std::fesetround(mode), 0);
    check();
    std::fesetround(FE_TONEAREST);
  }
}
