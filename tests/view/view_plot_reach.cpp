// Nine inputs plotted where the plot is shortest: every strip drawn, none dropped, each brought
// into view by the plot's own keys, and the mouse wheel over the plot scrolling its strips.
#include <set>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"
#include "tools/window/plot_win32.h"

namespace view_test {
namespace {

// Three sensors, nine measurements of ranges orders of magnitude apart, constants among them.
std::string nineInputs() {
  return R"({"devices": [{"index": 0, "productId": 5}], "channels": [
    {"sensorName": "Voltage Sensor", "sampleSize": 4,
     "measurements": [{"name": "Voltage"}, {"name": "Voltage Average"}, {"name": "Voltage Range"}],
     "signals": [{"kind": "sine", "amplitude": 250000, "period": 50},
                 {"kind": "constant", "value": -5}, {"kind": "constant", "value": 0}]},
    {"sensorName": "Force Sensor", "sampleSize": 4,
     "measurements": [{"name": "Force"}, {"name": "Push"}, {"name": "Pull"}],
     "signals": [{"kind": "ramp", "start": 123000, "step": 1000},
                 {"kind": "sine", "amplitude": 20, "period": 30},
                 {"kind": "constant", "value": 100000}]},
    {"sensorName": "ph/ORP/ISE Temperature Sensor", "sampleSize": 4,
     "measurements": [{"name": "pH"}, {"name": "Temperature"}, {"name": "Potential"}],
     "signals": [{"kind": "constant", "value": 70000}, {"kind": "ramp", "start": 21000, "step": 2},
                 {"kind": "sine", "amplitude": 4000, "period": 900, "offset": 150000}]}]})";
}

// The inputs whose colour the plot shows, as the screen shows it now.
std::set<int> inputsShown(const View& view, const std::uint32_t (&colours)[9]) {
  const Picture plot = capture(GetDlgItem(view.window, idPlot));
  std::set<int> shown;
  for (int input = 0; input < 9; ++input) {
    if (rowsOf(plot, colours[input]).count > 0) shown.insert(input);
  }
  return shown;
}

std::string listed(const std::set<int>& inputs) {
  std::string text;
  for (const int input : inputs) text += (text.empty() ? "" : ", ") + std::to_string(input);
  return "{" + text + "}";
}

// The window's content scrolled until the whole plot is inside its client area.
bool plotInView(const View& view) {
  HWND plot = GetDlgItem(view.window, idPlot);
  for (int step = 0; step < 100; ++step) {
    RECT placed, client;
    GetWindowRect(plot, &placed);
    GetClientRect(view.window, &client);
    MapWindowPoints(view.window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    if (placed.top >= client.top && placed.bottom <= client.bottom) return true;
    SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(placed.top < client.top ? SB_LINEUP : SB_LINEDOWN, 0), 0);
  }
  return false;
}

void press(const View& view, WPARAM key) {
  // Posted, so that it passes through the window's message loop as a key does.
  PostMessageW(GetDlgItem(view.window, idPlot), WM_KEYDOWN, key, 1);
  Sleep(700);
}

}  // namespace

int plotReachCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"reach");
  const std::wstring scenario = folder + L"\\scenario.json";
  writeFile(scenario, nineInputs());
  writeFile(folder + L"\\sens_dat.dat", "pH==>pH:1e-04:0\r\n");
  View view = startView(program, language, folder, scenario);
  if (view.window == nullptr) return 1;
  const HDC screen = GetDC(nullptr);
  const std::string what = "plot reach " + language + " at " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) +
                           "x" + std::to_string(GetSystemMetrics(SM_CYSCREEN)) + ", " +
                           std::to_string(GetDeviceCaps(screen, LOGPIXELSY)) + " dpi";
  ReleaseDC(nullptr, screen);
  check(waitUntil([&] {
          for (int input = 0; input < 9; ++input) {
            if (!isNumber(controlText(view, inputCellId(input, columnCalibrated)))) return false;
          }
          return true;
        }, 60000),
        what + ": the nine inputs got no reading");
  std::uint32_t colours[9];
  std::set<std::uint32_t> distinct;
  for (int input = 0; input < 9; ++input) {
    HWND box = GetDlgItem(view.window, inputCellId(input, columnPlot));
    check(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED, what + ": input " + std::to_string(input) + " not ticked");
    colours[input] = swatchColour(view, input);
    distinct.insert(colours[input]);
  }
  check(distinct.size() == 9, what + ": the nine squares show " + std::to_string(distinct.size()) + " colours");
  check(plotInView(view), what + ": the plot cannot be scrolled into the window");
  Sleep(2000);  // a few rounds in each strip

  HWND plot = GetDlgItem(view.window, idPlot);
  const bool scrolls = (GetWindowLongW(plot, GWL_STYLE) & WS_VSCROLL) != 0;
  RECT plotRect;
  GetWindowRect(plot, &plotRect);
  std::printf("%s: the plot %ld rows high, %s\n", what.c_str(), plotRect.bottom - plotRect.top,
              scrolls ? "its strips scrolled" : "every strip in view");
  // A click gives the plot the focus, for its keys.
  PostMessageW(plot, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessageW(plot, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  GUITHREADINFO focus{};
  focus.cbSize = sizeof focus;
  check(waitUntil([&] {
          return GetGUIThreadInfo(GetWindowThreadProcessId(view.window, nullptr), &focus) &&
                 focus.hwndFocus == plot;
        }, 5000),
        what + ": a click in the plot does not give it the focus");
  press(view, VK_HOME);
  const std::set<int> first = inputsShown(view, colours);
  std::set<int> reached = first;
  check(first.count(0) == 1, what + ": input 0 not shown at the top, " + listed(first) + " shown");
  if (!scrolls) {
    check(first.size() == 9, what + ": " + listed(first) + " shown and no scroll bar");
  } else {
    check(first.size() < 9, what + ": all nine shown at once, yet a scroll bar");
    // Down a strip at a time to the end, as a teacher would.
    for (int step = 0; step < 12 && reached.size() < 9; ++step) {
      press(view, VK_DOWN);
      const std::set<int> now = inputsShown(view, colours);
      reached.insert(now.begin(), now.end());
    }
    press(view, VK_END);
    const std::set<int> last = inputsShown(view, colours);
    check(last.count(8) == 1 && last.count(0) == 0, what + ": End shows " + listed(last));
    press(view, VK_PRIOR);
    check(inputsShown(view, colours) != last, what + ": Page Up left the strips where they were");
    // The wheel over the plot, the focus elsewhere: the strips move, the window's content not.
    press(view, VK_HOME);
    const POINT middle{(plotRect.left + plotRect.right) / 2, (plotRect.top + plotRect.bottom) / 2};
    PostMessageW(view.window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)),
                 MAKELPARAM(middle.x, middle.y));
    Sleep(700);
    RECT after;
    GetWindowRect(plot, &after);
    check(after.top == plotRect.top, what + ": the wheel over the plot scrolled the window");
    check(inputsShown(view, colours) != first, what + ": the wheel over the plot left its strips");
  }
  check(reached.size() == 9, what + ": inputs " + listed(reached) + " reached of the nine");
  closeView(view, what);
  return verdict();
}

}  // namespace view_test
