// The table copied to the clipboard as it shows it, and the plotted readings saved.

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {
namespace {

std::wstring clipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<the clipboard is held>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// The table as its cells show it, in the copy's layout: tabs, CR LF, a value cell without
// reading ("--") empty.
std::wstring tableShown(const View& view) {
  std::wstring out;
  for (int row = -1; row < 9; ++row) {
    for (int column = 0; column < columnPlot; ++column) {
      std::wstring cell = controlText(view, row < 0 ? int(idHeaderBase) + column : inputCellId(row, column));
      if (row >= 0 && column >= columnRaw && cell == L"--") cell.clear();
      if (column > 0) out += L'\t';
      out += cell;
    }
    out += L"\r\n";
  }
  return out;
}

std::vector<std::string> csvCells(const std::string& line, char separator) {
  std::vector<std::string> cells(1);
  for (const char c : line) {
    if (c == separator) cells.emplace_back();
    else cells.back() += c;
  }
  return cells;
}

// The table changes with each round: a copy between two identical looks at it is compared.
void checkCopy(const View& view) {
  bool compared = false;
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    const std::wstring before = tableShown(view);
    click(view, idCopyTable);
    const std::wstring copied = clipboardText();
    if (tableShown(view) != before) continue;
    compared = true;
    check(copied == before, "copy: the clipboard holds \"" + narrow(copied) +
                                "\" where the table shows \"" + narrow(before) + "\"");
  }
  check(compared, "copy: the table never stood still between two rounds");
}

// Save readings writes the plotted inputs' rounds with the probe's columns, in the language's
// separators.
void checkSaved(const View& view, Language lang, const std::wstring& csvPath) {
  Sleep(2500);  // a few rounds in the history
  click(view, idSaveReadings);
  const std::string csv = readFile(csvPath);
  const char separator = lang == Language::French ? ';' : ',';
  const std::string s(1, separator);
  const std::string header = "\xEF\xBB\xBFtimestamp" + s + "round" + s + "input 0 C0:Voltage" + s +
                             "input 1 C0:Voltage Average" + s + "input 2 C0:Voltage Range" + s +
                             "input 6 C2:pH" + s + "input 7 C2:Temperature" + s +
                             "input 8 C2:Potential" + s + "duration (ms)\r\n";
  check(csv.compare(0, header.size(), header) == 0,
        "copy: the saved readings start \"" + csv.substr(0, 300) + "\"");
  std::vector<std::string> rows;
  for (std::size_t start = header.size(), end; (end = csv.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    rows.push_back(csv.substr(start, end - start));
  }
  check(rows.size() >= 2, "copy: " + std::to_string(rows.size()) + " rounds saved");
  for (const std::string& row : rows) {
    const auto cells = csvCells(row, separator);
    // Input 2 is a constant 100000 raw, and so is its ead without calibration file.
    check(cells.size() == 9 && cells[0].size() == 23 && cells[0][10] == 'T' && cells[4] == "100000",
          "copy: a saved round reads \"" + row + "\"");
  }
}

}  // namespace

// The Copy table button puts on the clipboard what the table shows; Save readings (to the file
// --save-readings names) writes the plotted inputs' rounds with the probe's columns.
int copyCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  const std::wstring folder = freshFolder(L"copy");
  const std::wstring csvPath = folder + L"\\readings.csv";
  View view = startView(program, language, folder, L"",
                        L" --save-readings \"" + csvPath + L"\"");
  if (view.window == nullptr) return 1;
  const bool read = waitUntil([&] {
    for (const int input : {0, 1, 2, 6, 7, 8}) {
      if (!isNumber(controlText(view, inputCellId(input, columnCalibrated)))) return false;
    }
    return true;
  }, 60000);
  check(read, "copy: the present inputs got no reading");
  check(controlText(view, idCopyTable) == textOf(Text::copyTableButton, lang), "copy: its button");

  checkCopy(view);
  checkSaved(view, lang, csvPath);
  closeView(view, "copy " + language);
  return verdict();
}

}  // namespace view_test
