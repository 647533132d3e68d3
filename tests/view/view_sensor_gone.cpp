// The assistant's write checked after its sensor has gone.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

// The sensor unplugged after the input was chosen (the stand-in's next load reads a bench
// without it), then a reset written: the driver loaded again finds no sensor to check, and the
// line says so and stays; the folder holds the reset, as a host with the sensor back reads.
int sensorGoneCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"sensorgone");
  const std::wstring scenario = folder + L"\\scenario.json";
  const std::wstring target = folder + L"\\sens_dat.dat";
  for (const wchar_t* name : {L"sens_dat.dat.orig", L"sens_dat.dat.bak"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  const std::string withSensor = oneVoltageSensor(R"("unplugAfter": 1000000)");
  writeFile(scenario, withSensor);
  writeFile(target, "Voltage==>old:2:0\r\n");
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "the first input");
  type(view, idAssistantFolder, folder);
  writeFile(scenario, R"({"devices": [{"index": 0, "productId": 5}], "sleep": false})");
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  fileStepUntil(view, idAssistantWrite, assistantLine(Text::assistantSaysWritten, lang, {target}),
                failureLine(Text::assistantSaysSensorGone, lang, {target, L"0"}), "sensor gone");
  writeFile(scenario, withSensor);
  const HostReads reads = freshLoad(folder, 0);
  check(reads.loaded && reads.nead == "C0:Voltage" && reads.ead == 1000,
        "sensor gone: a host reads \"" + reads.nead + "\", " + std::to_string(reads.ead));
  closeView(view, "sensor gone");
  DeleteFileW(scenario.c_str());
  return verdict();
}

}  // namespace view_test
