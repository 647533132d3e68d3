// The text-typed entries on arbitrary texts, on a started module: no fault, every number
// result a number text, and the module's state moved exactly as the index and value that
// textToNumber reads from the texts say.
//
// Input layout: the index text up to the first zero byte, then the value text up to the next
// zero byte or the end; without a zero byte the value text is a null address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "driver/connection/driver_state.h"
#include "driver/connection/startup.h"
#include "driver/exports/module_load.h"
#include "driver/exports/entries.h"
#include "driver/exports/number_conversions.h"
#include "driver/labels/input_labels.h"
#include "driver/outputs/outputs.h"
#include "vendor_stand_in/simulator.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Voltage on channel 0, nothing on channel 1, the pH sensor on channel 2; the call log off,
// since it would grow without end over a long run.
constexpr const char* bench = R"({"sleep": false, "logCalls": false,
  "devices": [{"index": 0, "productId": 2}],
  "channels": [
    {"sensorName": "Voltage Sensor",
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": ""}],
     "signals": [{"kind": "sine", "amplitude": 400000, "period": 7},
                 {"kind": "ramp", "start": -5, "step": 3}]},
    {"exist": 0},
    {"sensorName": "ph/ORP/ISE Temperature Sensor",
     "measurements": [{"name": "pH"}, {"name": "Temperature"}, {"name": "Potential"}],
     "signals": [{"kind": "constant", "value": 1000}]}]})";

const std::string badIndexText = "-7.77000000000000E+0002";
const std::string refusedText = " 7.77000000000000E+0002";

std::string textOf(const char* t) { return t == nullptr ? "(null)" : std::string(t); }

}  // namespace

// The module, loaded once for the whole run, as the load handler loads it.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string error;
  if (!simulator::loadScenarioJson(bench, &error)) fuzz::fail("bench refused", error);
  modacq::driver = modacq::DriverState{};
  modacq::attachModule();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string indexText(input.substr(0, cut));
  std::string valueStorage;
  const char* valueText = nullptr;
  if (cut != std::string_view::npos) {
    const std::string_view rest = input.substr(cut + 1);
    valueStorage = std::string(rest.substr(0, rest.find('\0')));
    valueText = valueStorage.c_str();
  }
  const char* index = indexText.c_str();
  const int32_t i = modacq::doubleToInteger(modacq::textToNumber(index));
  const double value = modacq::textToNumber(valueText);
  const std::string about = "index text " + fuzz::shown(indexText) + " (" + std::to_string(i) +
                            ") value text " +
                            (valueText ? fuzz::shown(valueStorage) : std::string("(null)")) +
                            " (" + fuzz::bitsText(value) + ")";

  // sad: index 0 alone stores the value and answers it.
  const double analogBefore = modacq::rsad(0);
  const std::string setAnalog = textOf(entry_stdsadstr(index, valueText));
  FUZZ_CHECK(fuzz::looksLikeNumberText(setAnalog), about + "\nstdsadstr " + setAnalog);
  if (i == 0) {
    FUZZ_CHECK(setAnalog == modacq::numberToText(value).chars, about + "\nstdsadstr " + setAnalog);
    FUZZ_CHECK(fuzz::sameBits(modacq::rsad(0), value),
               about + "\nrsad(0) " + fuzz::bitsText(modacq::rsad(0)));
  } else {
    FUZZ_CHECK(setAnalog == badIndexText, about + "\nstdsadstr " + setAnalog);
    FUZZ_CHECK(fuzz::sameBits(modacq::rsad(0), analogBefore),
               about + "\nrsad(0) " + fuzz::bitsText(modacq::rsad(0)));
  }
  FUZZ_CHECK(textOf(entry_csadstr(index, valueText)) == setAnalog, about);

  // sb: always 777; index 0 sets the guard from the value, 0 to 7 store it.
  const bool guardBefore = modacq::driver.outlierGuardOn;
  const int32_t lineValue = modacq::doubleToInteger(value);
  for (const char* (*setLine)(const char*, const char*) : {entry_csbstr, entry_stdsbstr}) {
    const std::string result = textOf(setLine(index, valueText));
    FUZZ_CHECK(result == refusedText, about + "\nsb text " + result);
    if (i == 0) {
      FUZZ_CHECK(modacq::driver.outlierGuardOn == (lineValue == 1), about);
    } else {
      FUZZ_CHECK(modacq::driver.outlierGuardOn == guardBefore, about);
    }
    if (i >= 0 && i <= 7) FUZZ_CHECK(modacq::rsb(i) == lineValue, about);
  }

  // ead: a number text; the fixed text for an index outside the inputs.
  for (const char* (*readInput)(const char*) : {entry_stdeadstr, entry_ceadstr}) {
    const std::string result = textOf(readInput(index));
    FUZZ_CHECK(fuzz::looksLikeNumberText(result), about + "\nead text " + result);
    if (i < 0 || i > 8) FUZZ_CHECK(result == badIndexText, about + "\nead text " + result);
  }

  // nead: the label of the operation for the same index.
  const std::string label = textOf(modacq::nead(i));
  for (const char* (*labelOf)(const char*) : {entry_stdneadstr, entry_cneadstr}) {
    const std::string result = textOf(labelOf(index));
    FUZZ_CHECK(result == label, about + "\n got label " + fuzz::shown(result) + "\nwant " +
                                    fuzz::shown(label));
  }
  return 0;
}
