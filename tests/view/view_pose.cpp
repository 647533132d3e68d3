// The window brought to a state for the screenshots, held there until they are taken.
#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {
namespace {

// Input 2 of the bench, a constant: steady at once. Point 1 taken, point 2 typed.
void poseCalibration(const View& view, const std::string& language) {
  chooseInput(view, 2);
  type(view, idAssistantValue1, L"2");
  const std::wstring steady(textOf(Text::assistantSteady, languageOf(language)).substr(0, 5));
  waitUntil([&] { return controlText(view, idAssistantSteadiness).find(steady) == 0; }, 30000);
  click(view, idAssistantTake1);
  type(view, idAssistantValue2, language == "fr" ? L"4,5" : L"4.5");
  type(view, idAssistantLabel, language == "fr" ? L"plage (V)" : L"range (V)");
}

// Input 0 of the bench, a sine: two points a moment apart, written, and undone if asked.
void poseWritten(const View& view, const std::string& language, const std::wstring& folder,
                 bool undone) {
  for (const wchar_t* name : {L"sens_dat.dat.orig", L"sens_dat.dat.bak"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  type(view, idAssistantValue1, L"1");
  click(view, idAssistantTake1);
  Sleep(1500);
  type(view, idAssistantValue2, language == "fr" ? L"4,5" : L"4.5");
  click(view, idAssistantTake2);
  type(view, idAssistantLabel, language == "fr" ? L"tension (V)" : L"voltage (V)");
  click(view, idAssistantWrite);
  waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantUndo)) != FALSE; },
            30000);
  if (undone) {
    click(view, idAssistantUndo);
    waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantWrite)) != FALSE; },
              30000);
  }
}

}  // namespace

int pose(const std::wstring& program, const std::string& what, const std::string& language,
         const std::wstring& ready, const std::wstring& done) {
  const std::wstring folder = freshFolder(L"pose");
  // For the plot, the pH calibrated (near 7) beside a raw potential near 150000 and a voltage
  // swinging by 500000.
  const std::wstring calibration = folder + L"\\sens_dat.dat";
  DeleteFileW(calibration.c_str());
  if (what == "plot") writeFile(calibration, "pH==>pH:1e-04:0\r\n");
  // For a lost interface, one sensor read a few rounds, then a call that never returns.
  const std::wstring scenario = folder + L"\\scenario.json";
  if (what == "lost") writeFile(scenario, oneVoltageSensor(R"("hangAfter": 30)"));
  // In a high-contrast theme, the system's colours (the prefix's, set by the script).
  const bool contrast = what == "contrast";
  View view = startView(program, language, folder, what == "lost" ? scenario : L"",
                        contrast ? L" --high-contrast" : L"");
  if (view.window == nullptr) return 1;
  SetWindowPos(view.window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  if (what == "lost") {
    check(waitUntil([&] { return silenceShown(view, languageOf(language)).shown; }, 60000),
          "pose lost: the interface is not said lost");
  } else {
    checkBench(view, languageOf(language), "pose " + what, !contrast);
  }
  if (contrast) {  // and a failure, said in words
    chooseInput(view, 2);
    click(view, idAssistantTake1);
  }
  if (what == "plot") {
    for (const int input : {1, 2, 7}) tick(view, input, false);
    Sleep(1000);
    checkStrips(view, {0, 6, 8}, true, "pose plot");
  }
  if (what == "calibration") poseCalibration(view, language);
  if (what == "written" || what == "undone") poseWritten(view, language, folder, what == "undone");
  Sleep(2000);
  writeFile(ready, "ready");
  waitUntil([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 120000);
  closeView(view, "pose " + what);
  return verdict();
}

}  // namespace view_test
