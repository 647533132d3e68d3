#include "tools/client/answers/driver_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "driver/connection/interface_names.h"

namespace {

using namespace modacq_client;

// Titles as the module makes them: its fixed head and the interface's name, " rien " before any
// interface answered.
TEST(DriverFacts, TitleGivesTheInterface) {
  struct Case {
    std::string_view title;
    std::string_view interface;
    bool none;
  };
  const Case cases[] = {
      {modacq::productNaming(3)->title.view(), "Xplorer", false},
      {modacq::productNaming(0)->title.view(), "rien, z\xE9ro", false},
      {modacq::noInterfaceFound.title.view(), " rien ", true},
      {"Velmoran", "Velmoran", false},  // no name after the head: the title is shown whole
      {"Other title", "Other title", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.title));
    EXPECT_EQ(interfaceNameOf(c.title), c.interface);
    EXPECT_EQ(foundNoInterface(c.title), c.none);
  }
}

TEST(DriverFacts, AbsentInputsAndMeasurementNames) {
  EXPECT_TRUE(isAbsentInput("--", -33));
  EXPECT_FALSE(isAbsentInput("--", 0));         // a sensor that reads -33 is still there
  EXPECT_FALSE(isAbsentInput("C1:Voltage", -33));

  struct Case {
    std::string_view label;
    std::string_view name;
  };
  const Case cases[] = {
      {"C0:Voltage", "Voltage"},
      {"C2:Temp\xE9rature ", "Temp\xE9rature "},
      {"--", ""},
      {"C1:", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measurementNameOf(c.label), c.name) << c.label;
  }
}

}  // namespace
