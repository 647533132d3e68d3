// The program run as administrator started directly: refusals, a request shown and written,
// another cancelled, an undo.
#include <algorithm>

#include "tests/view/view_checks.h"
#include "tests/view/view_consent.h"
#include "tests/view/view_harness.h"
#include "tools/window/consent_window_win32.h"

namespace view_test {
namespace {

namespace ca = modacq_assistant;

const std::string seed = "pH:1:0\r\n";

// The command line of a write of input's gain (offset 0.5, label "U (V)") into where.
std::vector<std::string> request(const std::string& language, const std::wstring& where, int input,
                                 double gain) {
  ca::ElevatedRequest r;
  r.french = language == "fr";
  r.folder = narrow(where);
  r.input = input;
  r.gain = gain;
  r.offset = 0.5;
  r.label = "U (V)";
  return ca::elevatedArguments(r);
}

// Refused before its window, each with its reason, and nothing written.
void checkRefusals(const std::wstring& program, const std::string& language,
                   const std::wstring& linked, const std::wstring& folder) {
  struct Refused {
    const char* what;
    std::vector<std::string> arguments;
    ca::ElevatedRefusal refusal;
    ca::FolderRefusal folder;
  };
  const Refused refused[] = {
      {"a link on the way", request(language, linked, 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::LinkOnTheWay},
      {"a network path", request(language, L"\\\\server\\share\\labo", 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::NetworkPath},
      {"a device path", request(language, L"\\\\.\\" + folder, 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::DevicePath},
      {"a verbatim path", request(language, L"\\\\?\\" + folder, 0, 2), ca::ElevatedRefusal::Folder,
       ca::FolderRefusal::VerbatimPath},
      // Input 3 has no sensor on the bench: nothing names it but the command line.
      {"an invented input", request(language, folder, 3, 2), ca::ElevatedRefusal::InputNotGiven,
       ca::FolderRefusal::None},
      {"not a request", {"--as-administrator", "write", "en", "zz", "0", "2", "0.5", "x"},
       ca::ElevatedRefusal::BadRequest, ca::FolderRefusal::None},
  };
  for (const Refused& r : refused) {
    PROCESS_INFORMATION process = startElevated(program, r.arguments);
    const auto end = endOf(process);
    check(end && end->kind == ca::ElevatedEnd::Refused && end->refusal == r.refusal &&
              end->folder == r.folder,
          std::string("elevated: ") + r.what + " not refused with its reason");
    check(readFile(folder + L"\\sens_dat.dat") == seed, std::string("elevated: ") + r.what + " wrote");
  }
}

// With the keyboard alone: Tab goes from the lines (a multi-line edit, which would keep it) to
// Write, Cancel and back to the lines, each once.
void checkConsentTabs(HWND consent) {
  const auto focus = [&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(consent, nullptr), &info) ? info.hwndFocus : nullptr;
  };
  for (const int id : {IDOK, IDCANCEL, static_cast<int>(idConsentLines)}) {
    HWND before = focus();
    PostMessageW(before, WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(before, WM_KEYUP, VK_TAB, 0xC0000001);
    check(waitUntil([&] { return focus() == GetDlgItem(consent, id); }, 10000),
          "elevated: Tab does not reach control " + std::to_string(id));
  }
}

// A request shows its lines and Enter writes exactly those; another request shows its own and
// Escape writes nothing. The file the first wrote.
std::string checkWriteAndCancel(const std::wstring& program, const std::string& language,
                                const std::wstring& folder) {
  const Language lang = languageOf(language);
  PROCESS_INFORMATION first = startElevated(program, request(language, folder, 0, 2));
  HWND consent = waitForConsent();
  const std::wstring heading = itemText(consent, idConsentHeading);
  check(heading == fillIn(textOf(Text::elevatedWriteHeading, lang), {folder}),
        "elevated: its heading reads \"" + narrow(heading) + "\"");
  const std::vector<std::string> shown = shownLines(itemText(consent, idConsentLines));
  check(std::find(shown.begin(), shown.end(), "Voltage==>U (V):2:0.5") != shown.end(),
        "elevated: its window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  press(consent, VK_RETURN);
  auto end = endOf(first);
  check(end && end->kind == ca::ElevatedEnd::Result && end->result.write.store.written,
        "elevated: Enter did not write");
  std::string expected = seed;
  for (const std::string& line : shown) expected += line + "\r\n";
  const std::string written = readFile(folder + L"\\sens_dat.dat");
  check(written == expected, "elevated: written \"" + written + "\", shown \"" + expected + "\"");

  PROCESS_INFORMATION second = startElevated(program, request(language, folder, 0, 4));
  consent = waitForConsent();
  const std::vector<std::string> shownAgain = shownLines(itemText(consent, idConsentLines));
  check(std::find(shownAgain.begin(), shownAgain.end(), "Voltage==>U (V):4:0.5") != shownAgain.end() &&
            std::find(shownAgain.begin(), shownAgain.end(), "Voltage==>U (V):2:0.5") == shownAgain.end(),
        "elevated: the second request's window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  checkConsentTabs(consent);
  press(consent, VK_ESCAPE);
  end = endOf(second);
  check(end && end->kind == ca::ElevatedEnd::Cancelled, "elevated: Escape did not cancel");
  check(readFile(folder + L"\\sens_dat.dat") == written, "elevated: a cancelled request wrote");
  return written;
}

// An undo shows what it puts back, and puts it back.
void checkUndo(const std::wstring& program, const std::string& language, const std::wstring& folder,
               const std::string& written) {
  const Language lang = languageOf(language);
  ca::ElevatedRequest undo;
  undo.kind = ca::ElevatedRequest::Undo;
  undo.french = lang == Language::French;
  undo.folder = narrow(folder);
  PROCESS_INFORMATION third = startElevated(program, ca::elevatedArguments(undo));
  HWND consent = waitForConsent();
  check(shownLines(itemText(consent, idConsentLines)) == std::vector<std::string>{"pH:1:0"},
        "elevated: the undo's window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  SendMessageW(GetDlgItem(consent, IDOK), BM_CLICK, 0, 0);
  const auto end = endOf(third);
  check(end && end->kind == ca::ElevatedEnd::Result && end->result.write.fault == ca::ProvenWriteFault::None,
        "elevated: the undo did not end with its result");
  check(readFile(folder + L"\\sens_dat.dat") == seed && readFile(folder + L"\\sens_dat.dat.bak") == written,
        "elevated: the undo did not put the first file back");
}

}  // namespace

// The program run as administrator started directly: a folder through a link, a network path,
// a device path, a verbatim path, an input the driver does not give and a command line that is
// not a request are refused before its window, each with its reason; a request shows its lines,
// Enter writes exactly those; another request (the command line changed) shows its own, and
// Escape writes nothing; an undo shows what it puts back.
int elevatedCheck(const std::wstring& program, const std::string& language,
                  const std::wstring& linked, const std::wstring& folder) {
  writeFile(folder + L"\\sens_dat.dat", seed);
  checkRefusals(program, language, linked, folder);
  const std::string written = checkWriteAndCancel(program, language, folder);
  checkUndo(program, language, folder, written);
  return verdict();
}

}  // namespace view_test
