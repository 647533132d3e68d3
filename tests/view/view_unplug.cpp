// The interface unplugged while the window reads it.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

// The interface unplugged while the window reads it: the window shows what the driver then
// reports (a live label read after the device has gone), answers its messages, and closes.
int unplugCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"unplug");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, oneVoltageSensor(R"("unplugAfter": 12)"));
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  // nea reads the name live: with no interface the driver answers "Rien !" after the prefix.
  const std::wstring reported = L"C0:Rien !";
  const bool shown = waitUntil(
      [&] { return controlText(view, inputCellId(0, columnLiveLabel)) == reported; }, 30000);
  check(shown, "unplug: input 0's live label is \"" +
                   narrow(controlText(view, inputCellId(0, columnLiveLabel))) + "\", not \"" +
                   narrow(reported) + "\"");
  DWORD_PTR answer = 0;
  check(SendMessageTimeoutW(view.window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0,
        "unplug: the window still answers its messages");
  closeView(view, "unplug");
  DeleteFileW(scenario.c_str());
  return verdict();
}

}  // namespace view_test
