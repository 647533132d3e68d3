// A vendor call that never returns: said with since when, the values shown as old.
#include <cstdlib>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

SilenceShown silenceShown(const View& view, Language language) {
  const std::wstring pattern(textOf(Text::statusInterfaceSilent, language));
  const std::size_t one = pattern.find(L"{1}"), two = pattern.find(L"{2}");
  const std::wstring line = controlText(view, idStatus);
  const std::wstring between = pattern.substr(one + 3, two - one - 3), after = pattern.substr(two + 3);
  if (line.compare(0, one, pattern, 0, one) != 0 || line.size() < after.size() ||
      line.compare(line.size() - after.size(), after.size(), after) != 0) {
    return {false, {}, line};
  }
  const std::size_t cut = line.find(between, one);
  if (cut == std::wstring::npos) return {false, {}, line};
  return {true, line.substr(one, cut - one), line};
}

namespace {

// The old value drawn in the system's grey, at the next paint: looked at until then.
void checkGreyed(const View& view) {
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  std::size_t greyPixels = 0, darkPixels = 0;
  waitUntil([&] {
    greyPixels = darkPixels = 0;
    for (const std::uint32_t p : capture(GetDlgItem(view.window, inputCellId(0, columnCalibrated))).pixels) {
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::abs(r - GetRValue(grey)) + std::abs(g - GetGValue(grey)) + std::abs(b - GetBValue(grey)) < 24) {
        ++greyPixels;
      }
      if (r + g + b < GetRValue(grey) + GetGValue(grey) + GetBValue(grey) - 120) ++darkPixels;
    }
    return greyPixels > 10 && darkPixels == 0;
  }, 10000);
  check(greyPixels > 10 && darkPixels == 0, "hang: the old value is drawn with " +
                                                std::to_string(greyPixels) + " grey and " +
                                                std::to_string(darkPixels) + " dark pixels");
}

}  // namespace

// A vendor call that never returns (the interface gone in the middle of an acquisition): within
// a few seconds the status line says since when the interface has not answered, the values are
// drawn greyed, the line is said again as the silence goes on; the window still closes, and its
// process ends.
int hangCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"hang");
  const std::wstring scenario = folder + L"\\scenario.json";
  // A few rounds read before the call that never returns.
  writeFile(scenario, oneVoltageSensor(R"("hangAfter": 30)"));
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  check(waitUntil([&] { return isNumber(controlText(view, inputCellId(0, columnCalibrated))); }, 60000),
        "hang: no value was read before the hang");
  SilenceShown first;
  check(waitUntil([&] { return (first = silenceShown(view, lang)).shown; }, 60000),
        "hang: the status line shows \"" + narrow(first.line) + "\"");
  // The since-when is a time of day; the values kept, drawn in the system's grey.
  check(first.since.size() == 8 && first.since[2] == L':' && first.since[5] == L':',
        "hang: since \"" + narrow(first.since) + "\"");
  const std::wstring value = controlText(view, inputCellId(0, columnCalibrated));
  check(isNumber(value), "hang: the last value is no longer shown: \"" + narrow(value) + "\"");
  check(controlText(view, idRoundInfo).compare(0, 8, textOf(Text::statusLastRound, lang), 0, 8) == 0,
        "hang: the round line shows \"" + narrow(controlText(view, idRoundInfo)) + "\"");
  checkGreyed(view);
  SilenceShown again;
  check(waitUntil([&] { again = silenceShown(view, lang); return again.shown && again.line != first.line; }, 30000),
        "hang: the status line is not said again: \"" + narrow(again.line) + "\"");
  check(again.since == first.since, "hang: since " + narrow(first.since) + ", then " + narrow(again.since));
  PostMessageW(view.window, WM_CLOSE, 0, 0);
  const bool ended = WaitForSingleObject(view.process.hProcess, 20000) == WAIT_OBJECT_0;
  check(ended, "hang: the process did not end after WM_CLOSE");
  DWORD code = 1;
  GetExitCodeProcess(view.process.hProcess, &code);
  check(!ended || code == 0, "hang: exit code " + std::to_string(code) + " after WM_CLOSE");
  if (!ended) TerminateProcess(view.process.hProcess, 9);
  CloseHandle(view.process.hProcess);
  CloseHandle(view.process.hThread);
  DeleteFileW(scenario.c_str());
  return verdict();
}

}  // namespace view_test
