// Names outside Windows-1252: a file named on the command line, a folder with half a surrogate
// pair typed.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {

// Names outside Windows-1252 reach their files as typed: --save-readings writes the file it
// names, no look-alike; a folder typed with half a surrogate pair is refused, with its sentence.
int namesCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  // A long folder name outside Windows-1252, with a file that labels every input: the line on
  // the file in force is longer than any fixed buffer of the window's would hold, and must be
  // laid out whole.
  std::wstring longName;
  while (longName.size() < 185) longName += L"\u0141\u00F3d\u017A \u6E2C\u5B9A ";
  const std::wstring folder = freshFolder(L"names") + L"\\" + longName;
  CreateDirectoryW(folder.c_str(), nullptr);
  writeFile(folder + L"\\sens_dat.dat",
            "Voltage==>a:1:0\r\nVoltage Average==>b:1:0\r\nVoltage Range==>c:1:0\r\n"
            "pH==>d:1:0\r\nTemperature==>e:1:0\r\nPotential==>f:1:0\r\n");
  const std::wstring name = L"\u0141\u00F3d\u017A \u6E2C\u5B9A.csv";  // Łódź 測定
  DeleteFileW((folder + L"\\" + name).c_str());
  View view = startView(program, language, folder, L"", L" --save-readings \"" + folder + L"\\" + name + L"\"");
  if (view.window == nullptr) return 1;
  check(waitUntil([&] { return isNumber(controlText(view, inputCellId(0, columnCalibrated))); }, 60000),
        "names: input 0 got no reading");
  Sleep(1500);  // a few rounds in the history
  click(view, idSaveReadings);
  const std::string csv = readFile(folder + L"\\" + name);
  check(csv.compare(0, 12, "\xEF\xBB\xBFtimestamp") == 0, "names: the file named holds \"" + csv.substr(0, 40) + "\"");
  WIN32_FIND_DATAW found{};
  int files = 0;
  HANDLE search = FindFirstFileW((folder + L"\\*.csv").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileW(search, &found)) ++files;
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  check(files == 1, "names: " + std::to_string(files) + " CSV files in the folder");
  const std::wstring inForce = controlText(view, idCalibrationFile);
  check(inForce.size() > 511 && inForce.find(longName) != std::wstring::npos,
        "names: the file in force: \"" + narrow(inForce) + "\"");
  checkLayout(view, "names " + language);

  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "names, the first input");
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  type(view, idAssistantFolder, folder + L"\\h\xD83Dx");
  click(view, idAssistantPreview);
  checkOutcome(view, failureLine(Text::assistantSaysFolderNotAName, lang, {}), "names, a lone surrogate");
  closeView(view, "names " + language);
  DeleteFileW((folder + L"\\" + name).c_str());
  return verdict();
}

}  // namespace view_test
