// Windows paths as the assistant reads them on any platform: which are absolute, and the slashes.
#include <gtest/gtest.h>

#include <string_view>

#include "tools/assistant/windows_path.h"

namespace {

using modacq_assistant::isAbsoluteWindowsPath;

TEST(WindowsPath, AbsoluteIsADrivesRootOrAShare) {
  const struct {
    std::string_view path;
    bool absolute;
  } cases[] = {
      {"C:\\", true},          {"c:/Program Files", true}, {"Z:\\a\\b", true},
      {"\\\\server\\share", true}, {"//server/share", true},
      {"C:", false},           {"C:relative", false},      {"1:\\", false},
      {"\\\\\\x", false},      {"\\rooted", false},        {"relative\\x", false},
      {"", false},             {"\\\\", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isAbsoluteWindowsPath(c.path), c.absolute) << c.path;
  }
}

}  // namespace
