// The window alone in a folder: the driver file missing, said with where it was looked for.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

// Copies the program alone into a fresh folder and starts it there without a scenario. It then
// waits up to 30 s for the status to equal the driver-missing sentence, filled in with the
// driver's file name and that folder. The first input's raw cell must stay empty. The copy is
// deleted only after the window is closed, and the result is verdict().
int missingCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"missing");
  const std::wstring alone = folder + L"\\modacq-view.exe";
  CopyFileW(program.c_str(), alone.c_str(), FALSE);
  View view = startView(alone, language, folder, L"");
  if (view.window == nullptr) return 1;
  const std::wstring expected =
      fillIn(textOf(Text::problemDriverMissing, languageOf(language)),
             {L"modacq_pasco_usblink.dll", folder});
  const bool shown = waitUntil([&] { return controlText(view, idStatus) == expected; }, 30000);
  check(shown, "missing driver: the status shows \"" + narrow(controlText(view, idStatus)) +
                   "\", not \"" + narrow(expected) + "\"");
  check(controlText(view, inputCellId(0, columnRaw)).empty(), "missing driver: a value shown");
  closeView(view, "missing driver");
  DeleteFileW(alone.c_str());
  return verdict();
}

}  // namespace view_test
