// The window declared per-monitor aware and moved to screens of other scales (a projector
// beside the laptop): WM_DPICHANGED sent as Windows sends it, at 144 and 192 dpi and back at 96,
// each time the layout read back with the fonts grown; and the focus walked with Tab through
// content larger than the window, each control it reaches scrolled into view.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {
namespace {

RECT inWindow(const View& view, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, view.window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// WM_DPICHANGED as Windows sends it to a window moved onto a screen of `dpi`: the rectangle it
// suggests is in the window's own process, where the window reads it.
bool sendDpiChanged(const View& view, int dpi, const RECT& suggested) {
  void* remote = VirtualAllocEx(view.process.hProcess, nullptr, sizeof suggested,
                                MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr) return false;
  const bool written =
      WriteProcessMemory(view.process.hProcess, remote, &suggested, sizeof suggested, nullptr);
  if (written) {
    SendMessageW(view.window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote));
  }
  VirtualFreeEx(view.process.hProcess, remote, 0, MEM_RELEASE);
  return written;
}

// The window's size at the new scale, as a screen of that scale and of this one's size in pixels
// would suggest it: kept inside the work area.
RECT suggestedAt(const View& view, int from, int to) {
  RECT work{}, frame{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(view.window, &frame);
  const LONG width = std::min<LONG>(MulDiv(frame.right - frame.left, to, from), work.right - work.left);
  const LONG height = std::min<LONG>(MulDiv(frame.bottom - frame.top, to, from), work.bottom - work.top);
  return {work.left, work.top, work.left + width, work.top + height};
}

// The height of the text drawn in a static, from its first row of ink to its last.
int inkHeight(const View& view, int id) {
  const Picture picture = capture(GetDlgItem(view.window, id));
  if (picture.pixels.empty()) return 0;
  const std::uint32_t background = picture.pixels[0];
  int first = -1, last = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] != background) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// What grows with the font: the ink of a caption and the table's rows.
struct Sizes {
  int ink = 0, row = 0;
};

Sizes sizesShown(const View& view) {
  scrollToTopLeft(view);
  Sizes sizes;
  waitUntil([&] {
    sizes.ink = inkHeight(view, idTitleCaption);
    return sizes.ink > 0;
  }, 5000);
  sizes.row = inWindow(view, GetDlgItem(view.window, inputCellId(1, columnIndex))).top -
              inWindow(view, GetDlgItem(view.window, inputCellId(0, columnIndex))).top;
  return sizes;
}

// The round the window shows last, which the reading thread moves on at each round.
void waitForNextRound(const View& view) {
  const std::wstring before = controlText(view, idRoundInfo);
  waitUntil([&] { return controlText(view, idRoundInfo) != before; }, 10000);
}

HWND focusOf(const View& view) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(view.window, nullptr), &info);
  return info.hwndFocus;
}

// The window's own child that holds `control` (a combo box for its edit).
HWND childOfWindow(const View& view, HWND control) {
  while (control != nullptr && GetParent(control) != view.window) control = GetParent(control);
  return control;
}

// A setting of the program's manifest as Windows reads it from its activation context (each
// setting in its own namespace); empty when the manifest has none.
std::wstring manifestSetting(const std::wstring& program, const wchar_t* space, const wchar_t* name) {
  ACTCTXW description{};
  description.cbSize = sizeof description;
  description.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  description.lpSource = program.c_str();
  description.lpResourceName = MAKEINTRESOURCEW(1);
  HANDLE context = CreateActCtxW(&description);
  if (context == INVALID_HANDLE_VALUE) return L"";
  wchar_t value[128] = {};
  SIZE_T written = 0;
  const bool read = QueryActCtxSettingsW(0, context, space, name, value, 128, &written) != FALSE;
  ReleaseActCtx(context);
  return read ? value : L"";
}

// Per-monitor v2 where Windows has it, per-monitor before, the system's dpi on older systems.
void checkDeclaredAwareness(const std::wstring& program, const std::string& what) {
  const std::wstring awareness =
      manifestSetting(program, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness");
  const std::wstring aware =
      manifestSetting(program, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware");
  check(awareness == L"PerMonitorV2, PerMonitor",
        what + ": the manifest's dpiAwareness is \"" + narrow(awareness) + "\"");
  check(aware == L"true/pm", what + ": the manifest's dpiAware is \"" + narrow(aware) + "\"");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tab from the control that has the focus, round the whole tab order, from the content's top
// left corner: each control reached is in view whole (or fills the client), and on the way the
// content scrolled down and across where it is larger than the client both ways.

void checkFocusKeptInView(View& view, const std::string& what) {
  // How far the content scrolls each way: the title moves when it is scrolled to its far end.
  HWND title = GetDlgItem(view.window, idTitleCaption);
  SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  SendMessageW(view.window, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
  const RECT atEnd = inWindow(view, title);
  scrollToTopLeft(view);
  const RECT origin = inWindow(view, title);
  const bool scrollsDown = atEnd.top != origin.top, scrollsAcross = atEnd.left != origin.left;
  RECT client{};
  GetClientRect(view.window, &client);
  const HWND start = focusOf(view);
  bool down = false, across = false;
  int reached = 0;
  for (HWND focus = start; reached < 200; ++reached) {
    PostMessageW(focus, WM_KEYDOWN, VK_TAB, 0);
    PostMessageW(focus, WM_KEYUP, VK_TAB, 0);
    HWND next = nullptr;
    if (!waitUntil([&] { return (next = focusOf(view)) != focus; }, 5000)) {
      // A control that keeps Tab for itself is the keyboard checks' to find: the walk ends there.
      std::printf("%s: Tab stays in control %d\n", what.c_str(), GetDlgCtrlID(focus));
      break;
    }
    // The window's thread answers once it has handled the key, scrolling included.
    SendMessageW(view.window, WM_NULL, 0, 0);
    focus = next;
    if (focus == start) break;
    const HWND shown = childOfWindow(view, focus);
    const RECT r = inWindow(view, shown);
    const bool fits = r.right - r.left <= client.right && r.bottom - r.top <= client.bottom;
    const bool inView = fits ? r.left >= 0 && r.top >= 0 && r.right <= client.right &&
                                   r.bottom <= client.bottom
                             : r.left < client.right && r.top < client.bottom && r.right > 0 &&
                                   r.bottom > 0;
    char where[96];
    std::snprintf(where, sizeof where, " at (%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left),
                  static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
    check(inView, what + ": control " + std::to_string(GetDlgCtrlID(shown)) +
                      " has the focus out of view" + where);
    const RECT now = inWindow(view, title);
    down = down || now.top != origin.top;
    across = across || now.left != origin.left;
  }
  check(!scrollsDown || down, what + ": the focus went round without scrolling down");
  check(!scrollsAcross || across, what + ": the focus went round without scrolling across");
  std::printf("%s: the focus went through %d controls%s%s\n", what.c_str(), reached,
              down ? ", scrolling down" : "", across ? ", scrolling across" : "");
  std::fflush(stdout);
}

int dpiCheck(const std::wstring& program, const std::string& language) {
  const std::string what = "dpi " + language;
  checkDeclaredAwareness(program, what);
  const std::wstring folder = freshFolder(L"dpi");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  checkBench(view, languageOf(language), what, false);
  int dpi = static_cast<int>(GetDpiForWindow(view.window));
  const Sizes first = sizesShown(view);
  checkLayout(view, what + " at " + std::to_string(dpi), dpi);
  Sizes before = first;
  for (const int next : {144, 192, 96}) {
    const std::string step = what + " at " + std::to_string(next);
    check(sendDpiChanged(view, next, suggestedAt(view, dpi, next)),
          step + ": the suggested rectangle could not be given");
    dpi = next;
    waitForNextRound(view);
    const Sizes sizes = sizesShown(view);
    if (next > 96) {
      check(sizes.ink > before.ink && sizes.row > before.row,
            step + ": the text is " + std::to_string(sizes.ink) + " high in rows of " +
                std::to_string(sizes.row) + ", no more than before (" +
                std::to_string(before.ink) + ", " + std::to_string(before.row) + ")");
    } else {
      check(sizes.ink == first.ink && sizes.row == first.row,
            step + ": back at 96 dpi the text is " + std::to_string(sizes.ink) +
                " high in rows of " + std::to_string(sizes.row) + ", not as at first (" +
                std::to_string(first.ink) + ", " + std::to_string(first.row) + ")");
    }
    checkLayout(view, step, dpi);
    if (next == 192) checkFocusKeptInView(view, step);
    before = sizes;
  }
  closeView(view, what);
  return verdict();
}

}  // namespace view_test
