// The calibration file held open for writing by another program when the window starts.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

// sens_dat.dat held open for writing by another program (this one) when the window starts: the
// driver cannot read it and gives the defaults, and the window says so and computes with them,
// so that its own column and the driver's agree.
int heldOpenCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"held_open");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, R"({"sleep": false, "devices": [{"index": 0, "productId": 5}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 1000}]}]})");
  writeFile(folder + L"\\sens_dat.dat", "Voltage==>doubled:2:0.5\r\n");
  HANDLE held = CreateFileW((folder + L"\\sens_dat.dat").c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  check(held != INVALID_HANDLE_VALUE, "held open: the file could not be held");
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) {
    CloseHandle(held);
    return 1;
  }
  const std::wstring expected =
      fillIn(textOf(Text::inForceHeldOpen, languageOf(language)), {folder});
  const bool shown =
      waitUntil([&] { return controlText(view, idCalibrationFile) == expected; }, 30000);
  check(shown, "held open: the file's line shows \"" + narrow(controlText(view, idCalibrationFile)) +
                   "\", not \"" + narrow(expected) + "\"");
  const bool read = waitUntil([&] {
    return isNumber(controlText(view, inputCellId(0, columnCalibrated))) &&
           isNumber(controlText(view, inputCellId(0, columnExpected)));
  }, 30000);
  check(read, "held open: no values shown");
  const std::wstring driver = controlText(view, inputCellId(0, columnCalibrated));
  const std::wstring computed = controlText(view, inputCellId(0, columnExpected));
  check(driver == computed && driver.rfind(L"1000", 0) == 0,
        "held open: the driver gives " + narrow(driver) + ", the window computes " + narrow(computed));
  check(controlText(view, inputCellId(0, columnStoredLabel)).find(L"doubled") == std::wstring::npos,
        "held open: the file's label is shown");
  closeView(view, "held open");
  CloseHandle(held);
  DeleteFileW((folder + L"\\sens_dat.dat").c_str());
  DeleteFileW(scenario.c_str());
  return verdict();
}

}  // namespace view_test
