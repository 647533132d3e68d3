// The calibration assistant through its controls: two points, the fit, the preview, the
// virtual copy, the write, undo and reset, each checked by a host of its own.
#include <shlobj.h>

#include <cmath>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {
namespace {

// The run's folder, the account's virtual copy of it, and the window.
struct CalibrateRun {
  std::string language;
  Language lang = Language::English;
  std::wstring folder, virtualFolder, target;
  View view;
};

// The folder as a new one with its scenario, this account's virtual copy of its file, and the
// window started there, told that the folder is one Windows virtualises.
bool startCalibrate(CalibrateRun& run, const std::wstring& program) {
  const std::wstring& folder = run.folder;
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, twoReferences());
  // The folder as a new one: Wine may give this process the number an earlier run had.
  for (const wchar_t* name : {L"sens_dat.dat", L"sens_dat.dat.orig", L"sens_dat.dat.bak"}) {
    DeleteFileW((folder + L"\\" + name).c_str());
  }
  // This account's virtual copy of the folder's file, as Windows would have made it.
  const std::wstring local = folder + L"\\local";
  run.virtualFolder = local + L"\\VirtualStore" + folder.substr(2);
  SHCreateDirectoryExW(nullptr, run.virtualFolder.c_str(), nullptr);
  DeleteFileW((run.virtualFolder + L"\\sens_dat.dat.kept").c_str());
  writeFile(run.virtualFolder + L"\\sens_dat.dat", "Voltage==>old copy:3:0\r\n");
  // Windows virtualises only its protected folders: the window is told this one is, as
  // ProgramData is.
  wchar_t programData[MAX_PATH] = {};
  const DWORD programDataLength = GetEnvironmentVariableW(L"ProgramData", programData, MAX_PATH);
  SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());
  SetEnvironmentVariableW(L"ProgramData", folder.c_str());
  run.view = startView(program, run.language, folder, scenario);
  SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  SetEnvironmentVariableW(L"ProgramData", programDataLength > 0 && programDataLength < MAX_PATH
                                              ? programData : nullptr);
  return run.view.window != nullptr;
}

void takeWhenSteadyAt(const CalibrateRun& run, int take, const std::wstring& raw) {
  const View& view = run.view;
  const bool steady = waitUntil([&] {
    return controlText(view, idAssistantSteadiness).find(L" " + raw) != std::wstring::npos &&
           controlText(view, idAssistantSteadiness).find(textOf(Text::assistantSteady, run.lang).substr(0, 5)) == 0;
  }, 60000);
  check(steady, "calibrate: never steady at " + narrow(raw) + ": \"" +
                    narrow(controlText(view, idAssistantSteadiness)) + "\"");
  click(view, take);
}

// A point asked without its value, then both points taken once steady: the fit.
void takeBothPoints(const CalibrateRun& run) {
  const View& view = run.view;
  const Language lang = run.lang;
  const std::string& language = run.language;
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "the first input");
  type(view, idAssistantFolder, run.folder);
  click(view, idAssistantTake1);
  checkOutcome(view, failureLine(Text::assistantSaysNeedValue, lang, {L"1"}), "no value typed");
  Sleep(500);
  check(redPixels(view, idAssistantOutcome) > 20, "calibrate: a failure is not shown in red");
  type(view, idAssistantValue1, L"1");
  takeWhenSteadyAt(run, idAssistantTake1, L"10000");
  checkOutcome(view, assistantLine(Text::assistantSaysPointTaken, lang, {L"1", L"10000", L"1", L"2"}),
               "point 1");
  check(redPixels(view, idAssistantOutcome) == 0, "calibrate: a point taken is shown in red");
  type(view, idAssistantValue2, language == "fr" ? L"5,0" : L"5.0");
  takeWhenSteadyAt(run, idAssistantTake2, L"30000");
  const std::wstring gainShown = lang == Language::French ? L"0,0002" : L"0.0002";
  checkOutcome(view, assistantLine(Text::assistantSaysFitted, lang, {gainShown, L"-1"}), "point 2");
  check(controlText(view, idAssistantGainOffset) ==
            assistantLine(Text::assistantGainOffset, lang, {gainShown, L"-1"}),
        "calibrate: the fit shows \"" + narrow(controlText(view, idAssistantGainOffset)) + "\"");
}

// The label typed and the lines previewed; the account's virtual copy found and set aside.
void previewAndSetAside(const CalibrateRun& run) {
  const View& view = run.view;
  const Language lang = run.lang;
  const std::wstring& virtualFolder = run.virtualFolder;
  type(view, idAssistantLabel, L"U corrig\u00E9");
  click(view, idAssistantPreview);
  checkOutcome(view, assistantLine(Text::assistantSaysPlanReady, lang, {L"0"}), "preview");
  check(controlText(view, idAssistantReport).find(L"Voltage==>U corrig\u00E9:2e-04:-1") != std::wstring::npos,
        "calibrate: the preview's lines: \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  const std::wstring virtualLine = controlText(view, idAssistantVirtual);
  const std::wstring virtualStart = assistantLine(Text::assistantSaysVirtualCopyFound, lang,
                                                  {virtualFolder + L"\\sens_dat.dat"});
  // Compared up to the input's number, the first place left unfilled.
  check(virtualLine.substr(0, virtualStart.find(L"{2}")) == virtualStart.substr(0, virtualStart.find(L"{2}")) &&
            virtualLine.find(L"old copy") != std::wstring::npos,
        "calibrate: the virtual copy: \"" + narrow(virtualLine) + "\"");
  click(view, idAssistantSetAside);
  // Set aside on the worker: its line says so once done.
  const std::wstring keptPath = virtualFolder + L"\\sens_dat.dat.kept";
  const std::wstring setAside = assistantLine(Text::assistantSaysVirtualCopySetAside, lang, {keptPath});
  check(waitUntil([&] { return controlText(view, idAssistantVirtual) == setAside; }, 30000) &&
            GetFileAttributesW(keptPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
            GetFileAttributesW((virtualFolder + L"\\sens_dat.dat").c_str()) == INVALID_FILE_ATTRIBUTES,
        "calibrate: the virtual copy was not set aside: \"" + narrow(controlText(view, idAssistantVirtual)) + "\"");
}

// The file written, the driver loaded again from the folder checked; the file it holds.
std::string writeAndCheck(const CalibrateRun& run) {
  const View& view = run.view;
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  // The driver loaded again from the folder reads the input at once: the stand-in's steps start
  // again at raw 10000, whose calibrated value is 10000 x 0.0002 - 1 = 1.
  const std::wstring one = lang == Language::French ? L"1,0000" : L"1.0000";
  const std::wstring asked = assistantLine(Text::assistantSaysDriverGivesAsked, lang,
                                           {L"0", L"C0:U corrig\u00E9", one});
  fileStepUntil(view, idAssistantWrite, assistantLine(Text::assistantSaysWritten, lang, {run.target}),
                asked, "write");
  const std::wstring details = controlText(view, idAssistantReport);
  check(details.find(assistantLine(Text::assistantSaysCopyOriginalEmpty, lang,
                                   {folder + L"\\sens_dat.dat.orig"})) != std::wstring::npos &&
            details.find(assistantLine(Text::assistantSaysCopyPrevious, lang, {folder + L"\\sens_dat.dat.bak"})) ==
                std::wstring::npos,
        "calibrate: the copies said after the first write: \"" + narrow(details) + "\"");
  const std::string file = readFile(folder + L"\\sens_dat.dat");
  check(file == "Voltage==>U corrig\xE9:2e-04:-1\r\n", "calibrate: the file holds \"" + file + "\"");
  check(GetFileAttributesW((folder + L"\\sens_dat.dat.orig").c_str()) != INVALID_FILE_ATTRIBUTES &&
            readFile(folder + L"\\sens_dat.dat.orig").empty(),
        "calibrate: no empty sens_dat.dat.orig");
  check(controlText(view, inputCellId(0, columnStoredLabel)) == L"C0:U corrig\u00E9",
        "calibrate: nead now shows \"" + narrow(controlText(view, inputCellId(0, columnStoredLabel))) + "\"");
  return file;
}

// A second Write adds nothing; another input starts afresh, with its own label.
void writeAgainAndChooseAnother(const CalibrateRun& run, const std::string& file) {
  const View& view = run.view;
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  click(view, idAssistantWrite);
  checkOutcome(view, assistantLine(Text::assistantSaysNothingToWrite, lang, {folder, L"0"}), "a second write");
  check(readFile(folder + L"\\sens_dat.dat") == file, "calibrate: a second write changed the file");

  // Another input starts afresh, with its own label.
  chooseInput(view, 1);
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"1"}), "another input");
  check(controlText(view, idAssistantLabel) == L"Current" && controlText(view, idAssistantValue1).empty() &&
            controlText(view, idAssistantValue2).empty() &&
            controlText(view, idAssistantPoint1) == fillIn(textOf(Text::assistantPointNotTaken, lang), {L"1"}),
        "calibrate: another input keeps the previous one's: label \"" +
            narrow(controlText(view, idAssistantLabel)) + "\", point \"" +
            narrow(controlText(view, idAssistantPoint1)) + "\"");
}

// Undone, the driver loaded again gives input 0 what no file gives: its name, raw x 1.
void undoAndCheck(const CalibrateRun& run, const std::string& file) {
  const View& view = run.view;
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  const std::wstring& target = run.target;
  const std::wstring bak = folder + L"\\sens_dat.dat.bak";
  fileStepUntil(view, idAssistantUndo, assistantLine(Text::assistantSaysUndone, lang, {folder, bak}),
                assistantLine(Text::assistantSaysUndoneDriverGives, lang,
                              {folder, L"0", L"C0:Voltage", L"10000"}),
                "undo");
  check(controlText(view, idAssistantReport).find(
            assistantLine(Text::assistantSaysCopyUndone, lang, {bak})) != std::wstring::npos,
        "calibrate: the undo's details: \"" + narrow(controlText(view, idAssistantReport)) + "\"");
  check(GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES && readFile(bak) == file,
        "calibrate: undo did not give back the folder without a file");
  const HostReads undone = freshLoad(folder, 0);
  check(undone.loaded && undone.nead == "C0:Voltage" && undone.ead == 10000,
        "calibrate: after the undo a host reads \"" + undone.nead + "\", " + std::to_string(undone.ead));
  click(view, idAssistantUndo);
  checkOutcome(view, failureLine(Text::assistantSaysNothingToUndo, lang, {}), "undo again");
  check(!IsWindowEnabled(GetDlgItem(view.window, idAssistantUndo)), "calibrate: Undo offered again");
}

// A file of the teacher's that calibrates input 2, given back to its defaults without points.
void resetTeachersFile(const CalibrateRun& run) {
  const View& view = run.view;
  const Language lang = run.lang;
  const std::wstring& folder = run.folder;
  const std::wstring& target = run.target;
  const std::wstring bak = folder + L"\\sens_dat.dat.bak";
  writeFile(target, "Power==>P (W):2:1\r\n");
  chooseInput(view, 2);
  SendMessageW(GetDlgItem(view.window, idAssistantReset), BM_SETCHECK, BST_CHECKED, 0);
  fileStepUntil(view, idAssistantWrite, assistantLine(Text::assistantSaysWritten, lang, {target}),
                assistantLine(Text::assistantSaysDriverGivesAsked, lang,
                              {L"2", L"C0:Power", L"7"}),
                "reset");
  const HostReads reset = freshLoad(folder, 2);
  check(reset.loaded && reset.nead == "C0:Power" && reset.ead == 7,
        "calibrate: after the reset a host reads \"" + reset.nead + "\", " + std::to_string(reset.ead));
  check(readFile(bak) == "Power==>P (W):2:1\r\n", "calibrate: the reset's .bak");
}

// The file the window wrote, put back as it was: a host of its own, started in that folder,
// loads the real driver and reads the same.
void checkHostReadsWritten(const std::wstring& folder, const std::string& file) {
  writeFile(folder + L"\\sens_dat.dat", file);
  SetCurrentDirectoryW(folder.c_str());
  HMODULE driver = LoadLibraryExW((binFolder() + L"\\modacq_pasco_usblink.dll").c_str(), nullptr,
                                  LOAD_WITH_ALTERED_SEARCH_PATH);
  check(driver != nullptr, "calibrate: the driver does not load");
  if (driver != nullptr) {
    using Ead = double(__stdcall*)(int);
    using Nead = const char*(__stdcall*)(int);
    auto ead = reinterpret_cast<Ead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdead")));
    auto nead = reinterpret_cast<Nead>(reinterpret_cast<void*>(GetProcAddress(driver, "stdnead")));
    const double value = ead(0);
    check(std::fabs(value - 1) < 1e-9, "calibrate: a host's ead(0) gives " + std::to_string(value));
    check(std::string(nead(0)) == "C0:U corrig\xE9", std::string("calibrate: a host's nead(0) gives ") + nead(0));
    check(ead(1) == 5, "calibrate: input 1 left alone");
    FreeLibrary(driver);
  }
}

}  // namespace

// Two references played by the stand-in (raw 10000, then 30000), typed values 1 and 5: gain
// 0.0002, offset -1. Each step's outcome is read back from the line in view; the file written,
// the driver loaded again from that folder and checked, a second Write that adds nothing, the
// account's virtual copy found and set aside, undo, and another input started afresh.
int calibrateCheck(const std::wstring& program, const std::string& language) {
  CalibrateRun run;
  run.language = language;
  run.lang = languageOf(language);
  run.folder = freshFolder(L"calibrate");
  run.target = run.folder + L"\\sens_dat.dat";
  if (!startCalibrate(run, program)) return 1;
  takeBothPoints(run);
  previewAndSetAside(run);
  const std::string file = writeAndCheck(run);
  writeAgainAndChooseAnother(run, file);
  undoAndCheck(run, file);
  resetTeachersFile(run);
  closeView(run.view, "calibrate");
  // The folder as before the first write, for the write as administrator.
  DeleteFileW(run.target.c_str());
  checkHostReadsWritten(run.folder, file);
  return verdict();
}

}  // namespace view_test
