// The window's administrator's write and undo, the window installed under Program Files.
#include "tests/view/view_checks.h"
#include "tests/view/view_consent.h"
#include "tests/view/view_harness.h"
#include "tools/window/consent_window_win32.h"

namespace view_test {
namespace {

// The folder the script locks and unlocks, the folder of its requests, the stand-in's scenario
// there, and the file the folder starts with.
struct ElevateRun {
  std::string language;
  Language lang = Language::English;
  std::wstring folder, asks, scenario;
  std::string seed;
};

// The first step that writes is the copy of the file as it was before the first write.
// Where the administrator's write is not offered, the line says whom to ask instead.
std::wstring denied(const ElevateRun& run, bool offered) {
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  return failureLine(
      Text::assistantSaysNotWritten, lang,
      {assistantLine(Text::assistantSaysWhyOriginal, lang,
                     {folder + L"\\sens_dat.dat.orig",
                      assistantLine(offered ? Text::assistantSaysWhyAccessDenied
                                            : Text::assistantSaysWhyAccessDeniedNoOffer,
                                    lang, {folder})})});
}

void resetWrite(const ElevateRun& run, View& view, bool offered) {
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "elevate: the input");
  type(view, idAssistantFolder, folder);
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  click(view, idAssistantWrite);
  checkOutcome(view, denied(run, offered), "elevate: a write this account may not make");
}

// From the bin folder, which standard accounts could change, the write is not offered.
bool checkNotOfferedFromBin(const ElevateRun& run) {
  const Language lang = run.lang;
  askScript(run.asks, L"lock1");
  View here = startView(binFolder() + L"\\modacq-view.exe", run.language, run.asks, run.scenario);
  if (here.window == nullptr) return false;
  resetWrite(run, here, false);
  const std::wstring notOffered(textOf(Text::assistantSaysElevationNotOffered, lang));
  check(controlText(here, idAssistantReport).rfind(notOffered, 0) == 0 &&
            !IsWindowEnabled(GetDlgItem(here.window, idAssistantElevate)),
        "elevate: from the bin folder the details read \"" + narrow(controlText(here, idAssistantReport)) + "\"");
  closeView(here, "elevate from the bin folder");
  return true;
}

// From under Program Files the write is offered, and made; the file the folder then holds.
std::string writeAsAdministrator(const ElevateRun& run, View& view) {
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  const std::string& seed = run.seed;
  resetWrite(run, view, true);
  const std::wstring advice(textOf(Text::assistantSaysElevationAdvice, lang));
  check(controlText(view, idAssistantReport).rfind(advice, 0) == 0 &&
            IsWindowEnabled(GetDlgItem(view.window, idAssistantElevate)),
        "elevate: the offer reads \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  askScript(run.asks, L"unlock1");
  click(view, idAssistantElevate);
  HWND consent = waitForConsent();
  const std::vector<std::string> shown = shownLines(itemText(consent, idConsentLines));
  SendMessageW(GetDlgItem(consent, IDOK), BM_CLICK, 0, 0);
  const std::wstring asked = assistantLine(Text::assistantSaysDriverGivesAsked, lang,
                                           {L"0", L"C0:Voltage", L"10000"});
  checkOutcome(view, asked, "elevate: the administrator's write");
  std::string expected = seed;
  for (const std::string& line : shown) expected += line + "\r\n";
  check(readFile(folder + L"\\sens_dat.dat") == expected && readFile(folder + L"\\sens_dat.dat.orig") == seed &&
            readFile(folder + L"\\sens_dat.dat.bak") == seed,
        "elevate: the folder holds \"" + readFile(folder + L"\\sens_dat.dat") + "\"");
  const std::wstring details = controlText(view, idAssistantReport);
  for (const std::wstring& said :
       {assistantLine(Text::assistantSaysWritten, lang, {folder + L"\\sens_dat.dat"}),
        assistantLine(Text::assistantSaysCopyOriginal, lang, {folder + L"\\sens_dat.dat.orig"}),
        assistantLine(Text::assistantSaysCopyPrevious, lang, {folder + L"\\sens_dat.dat.bak"})}) {
    check(details.find(said) != std::wstring::npos,
          "elevate: the details lack \"" + narrow(said) + "\": \"" + narrow(details) + "\"");
  }
  return expected;
}

// The undo, refused to this account, offered and made as administrator.
void undoAsAdministrator(const ElevateRun& run, View& view, const std::string& expected) {
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  const std::string& seed = run.seed;
  askScript(run.asks, L"lock2");
  click(view, idAssistantUndo);
  checkOutcome(view, failureLine(Text::assistantSaysUndoFailed, lang,
                                   {assistantLine(Text::assistantSaysWhyAccessDenied, lang, {folder})}),
               "elevate: an undo this account may not make");
  check(controlText(view, idAssistantElevate) == textOf(Text::assistantSaysUndoElevationOffer, lang) &&
            controlText(view, idAssistantReport).rfind(textOf(Text::assistantSaysUndoElevationAdvice, lang), 0) == 0,
        "elevate: the undo's offer reads \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  askScript(run.asks, L"unlock2");
  click(view, idAssistantElevate);
  HWND consent = waitForConsent();
  check(shownLines(itemText(consent, idConsentLines)) == std::vector<std::string>{"Voltage==>old:3:0"},
        "elevate: the undo's window lists \"" + narrow(itemText(consent, idConsentLines)) + "\"");
  SendMessageW(GetDlgItem(consent, IDOK), BM_CLICK, 0, 0);
  checkOutcome(view, assistantLine(Text::assistantSaysUndone, lang, {folder, folder + L"\\sens_dat.dat.bak"}),
               "elevate: the administrator's undo");
  check(readFile(folder + L"\\sens_dat.dat") == seed && readFile(folder + L"\\sens_dat.dat.bak") == expected,
        "elevate: the undo left \"" + readFile(folder + L"\\sens_dat.dat") + "\"");
}

  // Closed while the program run as administrator still asks: the window ends at once, that
  // program's window stays and writes nothing when cancelled.
void closeWhileAsking(const ElevateRun& run, View& view) {
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  askScript(run.asks, L"lock3");
  waitUntil([&] { return IsWindowEnabled(GetDlgItem(view.window, idAssistantWrite)) != FALSE; }, 30000);
  click(view, idAssistantWrite);
  checkOutcome(view, failureLine(Text::assistantSaysNotWritten, lang,
                                   {assistantLine(Text::assistantSaysWhyAccessDenied, lang, {folder})}),
               "elevate: a second write this account may not make");
  askScript(run.asks, L"unlock3");
  click(view, idAssistantElevate);
  HWND consent = waitForConsent();
  closeView(view, "elevate, closed while the administrator's window asks");
  check(IsWindow(consent) && IsWindowVisible(consent), "elevate: the administrator's window went with the window");
  press(consent, VK_ESCAPE);
  check(waitUntil([&] { return !IsWindow(consent); }, 30000), "elevate: Escape did not close the administrator's window");
  check(readFile(folder + L"\\sens_dat.dat") == run.seed, "elevate: the cancelled write changed the file");
}

}  // namespace

// The window asks the program run as administrator itself: from its bin folder (which standard
// accounts could change) a write this account may not make is not offered and the window says
// where to start it; from a folder under Program Files it is, and after the write the window
// names the real copies; the undo, refused to this account, is offered too and puts back the
// file. The script locks the folder (this account may not write in it) and unlocks it when asked.
int elevateCheck(const std::wstring& installed, const std::string& language,
                 const std::wstring& folder, const std::wstring& asks) {
  const ElevateRun run{language, languageOf(language), folder, asks, asks + L"\\scenario.json",
                        "Voltage==>old:3:0\r\n"};
  writeFile(run.scenario, R"({"sleep": false, "devices": [{"index": 0, "productId": 5}],
    "channels": [{"sensorName": "Voltage Sensor", "measurements": [{"name": "Voltage"}],
                  "signals": [{"kind": "constant", "value": 10000}]}]})");
  writeFile(folder + L"\\sens_dat.dat", run.seed);
  if (!checkNotOfferedFromBin(run)) return 1;
  View view = startView(installed, language, asks, run.scenario);
  if (view.window == nullptr) return 1;
  const std::string expected = writeAsAdministrator(run, view);
  undoAsAdministrator(run, view, expected);
  closeWhileAsking(run, view);
  return verdict();
}

}  // namespace view_test
