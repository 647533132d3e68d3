// The harness of the window's end-to-end checks: modacq-view started from another process,
// its controls read and clicked as a teacher's clicks would, its pixels read from the screen,
// and files and hosts of the test's own. Each failed check is printed and counted.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/client/text_table/texts.h"
#include "tools/client/text_table/translation.h"
#include "tools/client/language/ui_language.h"
#include "tools/view/view_ids.h"

namespace view_test {

using namespace modacq_view;
using modacq_client::fillIn;
using modacq_client::Language;
using modacq_client::Text;
using modacq_client::textOf;

// The checks failed so far; verdict() is the exit code they make (0 when none failed).
extern int failures;
int verdict();
void check(bool passed, const std::string& what);

std::string narrow(const std::wstring& text);
std::wstring wide(const char* text);
Language languageOf(const std::string& name);
bool isNumber(std::wstring text);

// Files and folders of the test's own.
std::wstring binFolder();
std::wstring freshFolder(const std::wstring& name);
void writeFile(const std::wstring& path, const std::string& bytes);
std::string readFile(const std::wstring& path);
bool waitUntil(const std::function<bool()>& done, DWORD timeoutMs);

// The window's process and its main window.
struct View {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
};

// Starts the window in folder, with the scenario (none: the stand-in's bench), and waits for it.
View startView(const std::wstring& program, const std::string& language,
               const std::wstring& folder, const std::wstring& scenario,
               const std::wstring& moreArguments = L"");
// Closes the window as Windows does at logoff or a click on its cross, and waits for its end.
void closeView(View& view, const std::string& what);
std::wstring controlText(const View& view, int id);
void click(const View& view, int id);
void type(const View& view, int id, const std::wstring& text);
void tick(const View& view, int input, bool on);
// The assistant's input chosen in its list, as a click in it.
void chooseInput(const View& view, int input);

// A control as the screen shows it, in the DIB's 0xRRGGBB pixels.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
Picture capture(HWND control);
// Pixels of the control drawn in an error's red.
std::size_t redPixels(const View& view, int id);

// A scenario of one interface with a voltage sensor at a constant 1000, the interface given
// `deviceField` too (how it goes away).
std::string oneVoltageSensor(const std::string& deviceField);

// A scenario of a voltage sensor's three measurements, the first playing two references
// (raw 10000, then 30000, each held 150 readings), the others constant (5 and 7).
std::string twoReferences();

// The assistant's steps.
std::wstring assistantLine(Text id, Language language,
                           std::initializer_list<std::wstring_view> values);
// The same line said as a failure: after the word that says so.
std::wstring failureLine(Text id, Language language,
                         std::initializer_list<std::wstring_view> values);
// The outcome line shows `expected`, or it is reported with what it shows.
void checkOutcome(const View& view, const std::wstring& expected, const std::string& step);
// Clicks a file step and waits for the sentence that stays once the driver loaded again has
// answered; while the line says the step's passing sentence, Write, Undo, Preview and the input
// choice are not offered.
void fileStepUntil(const View& view, int button, const std::wstring& passing,
                   const std::wstring& staying, const std::string& step);

struct HostReads {
  bool loaded = false;
  double ead = 0;
  std::string nead;
};
// A host of its own started in the folder: the real driver loaded afresh there, its input read.
HostReads freshLoad(const std::wstring& folder, int input);

}  // namespace view_test
