// The window's end-to-end scenarios, one file each, and the checks that several of them make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/view/view_harness.h"

namespace view_test {

// The bench's inputs as the window shows them, once each present input has a reading.
void checkBench(View& view, Language language, const std::string& what, bool plotInView = true);
// The middle of the input's colour square beside its check box.
std::uint32_t swatchColour(const View& view, int input);
// The rows of picture holding the colour.
struct Rows {
  int first = -1;
  int last = -1;
  int count = 0;  // rows holding at least one pixel of the colour
};
Rows rowsOf(const Picture& picture, std::uint32_t colour);
// Each plotted input is drawn in the colour of its square, in a band of its own.
void checkStrips(const View& view, const std::vector<int>& inputs, bool varying, const std::string& what);
// Every control inside the window's content, none over another, every text inside its control
// in the message font at `dpi` (0: the window's).
void checkLayout(View& view, const std::string& what, int dpi = 0);
// Tab round the whole tab order: each control the focus reaches is scrolled into view.
void checkFocusKeptInView(View& view, const std::string& what);
// The content scrolled back to its top left corner.
void scrollToTopLeft(const View& view);

// The status line while the interface does not answer: the table's sentence with its two places
// filled, the first (since when) the same at each look.
struct SilenceShown {
  bool shown = false;
  std::wstring since, line;
};
SilenceShown silenceShown(const View& view, Language language);

// The scenarios: each returns the exit code of the checks made so far.
int benchCheck(const std::wstring& program, const std::string& language);
int missingCheck(const std::wstring& program, const std::string& language);
int heldOpenCheck(const std::wstring& program, const std::string& language);
int scenarioCheck(const std::wstring& program, const std::string& language, const std::string& kind);
int unplugCheck(const std::wstring& program, const std::string& language);
int calibrateCheck(const std::wstring& program, const std::string& language);
int sensorGoneCheck(const std::wstring& program, const std::string& language);
int hangCheck(const std::wstring& program, const std::string& language);
int layoutCheck(const std::wstring& program, const std::string& language);
int plotReachCheck(const std::wstring& program, const std::string& language);
int dpiCheck(const std::wstring& program, const std::string& language);
int pose(const std::wstring& program, const std::string& what, const std::string& language,
         const std::wstring& ready, const std::wstring& done);
int copyCheck(const std::wstring& program, const std::string& language);
int namesCheck(const std::wstring& program, const std::string& language);
int keyboardCheck(const std::wstring& program, const std::string& language);
int screenReaderCheck(const std::wstring& program, const std::string& language);
int elevatedCheck(const std::wstring& program, const std::string& language,
                  const std::wstring& linked, const std::wstring& folder);
int elevateCheck(const std::wstring& installed, const std::string& language,
                 const std::wstring& folder, const std::wstring& asks);
int contrastCheck(const std::wstring& program, const std::string& language);

}  // namespace view_test
