// modacq-view: a window that loads the driver from its own folder as a host does and shows its
// title, description, the nine inputs (labels, raw and calibrated values), a plot of the chosen
// inputs, the outputs read back, and what keeps the driver from working. Every driver call is
// made by the reading thread (reader_win32.cpp); the window only shows what it posts. Started
// as administrator by its own assistant, the same program makes one write and nothing else.
#include <windows.h>

#include <float.h>

#include <string>

#include "tools/client/language/ui_language.h"
#include "tools/window/command_line_win32.h"
#include "tools/window/elevated_entry_win32.h"
#include "tools/view/view_options.h"
#include "tools/window/view_window_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  using namespace modacq_view;
  // Doubles rounded as doubles, as the driver rounds them (the runtime starts the x87 at 64
  // bits): the assistant compares the driver's calibrated values bit for bit.
  _controlfp(_PC_53, _MCW_PC);
  if (startedForAdministratorWrite()) return runAdministratorWrite();
  ViewOptions options;
  const ViewOptionsProblem wrong = parseViewOptions(commandArguments(), options);
  const modacq_client::Language language =
      options.languageGiven ? options.language : modacq_client::systemLanguage();
  if (wrong.kind != ViewOptionsProblem::None) {
    const std::wstring problem = viewOptionsProblemText(wrong, language);
    MessageBoxW(nullptr, problem.c_str(), L"modacq-view", MB_ICONERROR | MB_OK);
    return 2;
  }
  return runMainWindow(instance, options, language);
}
