// No interface, or an interface without sensor, from a scenario of the stand-in.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

// Writes a scenario into a fresh folder. For kind "noInterface" it lists no devices and expects
// the no-interface sentence. For any other kind it lists one device at index 0 with product id 2
// and expects the no-sensor sentence naming Pasco USBLink. It then starts the window on that
// scenario and waits up to 30 s for the status to match. Each of the nine inputs' live labels must
// read "--". The scenario file is removed after closing, and the result is verdict().
int scenarioCheck(const std::wstring& program, const std::string& language, const std::string& kind) {
  const std::wstring folder = freshFolder(L"scenario");
  const std::wstring scenario = folder + L"\\scenario.json";
  std::wstring expected;
  const Language lang = languageOf(language);
  if (kind == "noInterface") {
    writeFile(scenario, R"({"devices": [], "sleep": false})");
    expected = std::wstring(textOf(Text::problemNoInterface, lang));
  } else {
    writeFile(scenario, R"({"devices": [{"index": 0, "productId": 2}], "sleep": false})");
    expected = fillIn(textOf(Text::problemNoSensor, lang), {L"Pasco USBLink"});
  }
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  const bool shown = waitUntil([&] { return controlText(view, idStatus) == expected; }, 30000);
  check(shown, kind + ": the status shows \"" + narrow(controlText(view, idStatus)) + "\", not \"" +
                   narrow(expected) + "\"");
  for (int input = 0; input < 9; ++input) {
    check(controlText(view, inputCellId(input, columnLiveLabel)) == L"--",
          kind + ": input " + std::to_string(input) + " label");
  }
  closeView(view, kind);
  DeleteFileW(scenario.c_str());
  return verdict();
}

}  // namespace view_test
