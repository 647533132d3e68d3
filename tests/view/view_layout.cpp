// The layout, read from the window itself, at the screen's size and dpi.
#include <cstddef>
#include <cstdio>
#include <map>
#include <vector>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

namespace view_test {
namespace {

struct Placed {
  HWND control;
  int id;
  RECT rect;  // in the content's coordinates: the client's, scrolled to the top
};

BOOL CALLBACK collectChild(HWND child, LPARAM parameter) {
  auto* children = reinterpret_cast<std::vector<HWND>*>(parameter);
  children->push_back(child);
  return TRUE;
}

std::string rectText(const RECT& r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left),
                static_cast<long>(r.top), static_cast<long>(r.right), static_cast<long>(r.bottom));
  return text;
}

// The font the window gives its controls on a screen of `dpi`: the system's message font at
// that dpi (a font handle of the window's process means nothing here).
HFONT messageFontAt(int dpi) {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[dpi];
  if (font == nullptr) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0,
                               static_cast<UINT>(dpi));
    font = CreateFontIndirectW(&metrics.lfMessageFont);
  }
  return font;
}

// The text's size in the window's font; `width` for a text that wraps.
SIZE textSize(HWND control, const std::wstring& value, bool wraps, int width, int dpi) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, messageFontAt(dpi));
  std::wstring shown;
  for (std::size_t k = 0; k < value.size(); ++k) {
    if (value[k] == L'&' && k + 1 < value.size()) ++k;  // a mnemonic's mark is not drawn
    shown += value[k];
  }
  RECT r{0, 0, wraps ? width : 100000, 0};
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
            DT_CALCRECT | DT_NOPREFIX | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// How the window's content stands: the client's size and how far the content scrolls down and
// across.
struct Content {
  RECT client{};
  LONG width = 0, height = 0;
  bool scrolls = false, scrollsAcross = false;
};

RECT closeButton(const View& view) {
  RECT r{};
  GetWindowRect(GetDlgItem(view.window, idClose), &r);
  MapWindowPoints(nullptr, view.window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The window inside the screen's work area, and its content measured: where the Close button,
// the lowest control and the rightmost, stands scrolled to the top and the left and to the
// bottom and the right, the difference is how far the content scrolls.
Content measureContent(View& view, const std::string& what, const RECT& frame) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  check(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
            frame.bottom <= work.bottom,
        what + ": the window " + rectText(frame) + " is not inside the work area " + rectText(work));
  scrollToTopLeft(view);
  Content content;
  GetClientRect(view.window, &content.client);
  const RECT atStart = closeButton(view);
  SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
  SendMessageW(view.window, WM_HSCROLL, MAKEWPARAM(SB_RIGHT, 0), 0);
  const RECT atEnd = closeButton(view);
  scrollToTopLeft(view);
  const LONG down = atStart.top - atEnd.top, across = atStart.left - atEnd.left;
  content.scrolls = down > 0;
  content.scrollsAcross = across > 0;
  content.height = content.client.bottom + down;
  content.width = content.client.right + across;
  check(atEnd.bottom <= content.client.bottom && atEnd.right <= content.client.right,
        what + ": scrolled to the end, the Close button " + rectText(atEnd) +
            " is still outside the client " + rectText(content.client));
  return content;
}

// The window's own visible controls, in the content's coordinates.
std::vector<Placed> placedControls(const View& view) {
  std::vector<HWND> children;
  EnumChildWindows(view.window, collectChild, reinterpret_cast<LPARAM>(&children));
  std::vector<Placed> placed;
  for (HWND child : children) {
    if (GetParent(child) != view.window || !IsWindowVisible(child)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, view.window, reinterpret_cast<POINT*>(&r), 2);
    placed.push_back({child, GetDlgCtrlID(child), r});
  }
  return placed;
}

// The text inside its control: one line across its width, or wrapped within its height.
void checkTextFits(const View& view, const Placed& p, const std::string& name, int dpi) {
  wchar_t className[32] = {};
  GetClassNameW(p.control, className, 32);
  const LONG style = GetWindowLongW(p.control, GWL_STYLE);
  const std::wstring value = controlText(view, p.id);
  const int width = p.rect.right - p.rect.left, height = p.rect.bottom - p.rect.top;
  if (_wcsicmp(className, L"STATIC") == 0 && !value.empty()) {
    const DWORD kind = static_cast<DWORD>(style) & SS_TYPEMASK;
    const bool wraps = kind == SS_LEFT;
    const SIZE size = textSize(p.control, value, wraps, width, dpi);
    check(wraps ? size.cy <= height : size.cx <= width,
          name + ": its text \"" + narrow(value) + "\" takes " + std::to_string(size.cx) + " by " +
              std::to_string(size.cy));
  } else if (_wcsicmp(className, L"BUTTON") == 0 && (style & BS_TYPEMASK) != BS_GROUPBOX &&
             !value.empty()) {
    const bool box = (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    const SIZE size = textSize(p.control, value, false, width, dpi);
    const int room = width - (box ? GetSystemMetricsForDpi(SM_CXMENUCHECK, dpi) + 4 : 4);
    check(size.cx <= room, name + ": its text \"" + narrow(value) + "\" takes " +
                               std::to_string(size.cx) + " of " + std::to_string(room));
  }
}

// Every control inside the content, the assistant's inside its frame, each text inside its
// control.
void checkControlsInside(const View& view, const std::vector<Placed>& placed,
                         const Content& content, const std::string& what, int dpi) {
  RECT groupBox{};
  for (const Placed& p : placed) {
    if (p.id == idAssistantCaption) groupBox = p.rect;
  }
  for (const Placed& p : placed) {
    const std::string name = what + ": control " + std::to_string(p.id) + " " + rectText(p.rect);
    check(p.rect.left >= 0 && p.rect.right <= content.width && p.rect.top >= 0 &&
              p.rect.bottom <= content.height,
          name + " is outside the content, " + std::to_string(content.width) + " by " +
              std::to_string(content.height));
    if (p.id > idAssistantCaption && p.id <= idAssistantSetAside) {
      check(p.rect.left >= groupBox.left && p.rect.right <= groupBox.right &&
                p.rect.top >= groupBox.top && p.rect.bottom <= groupBox.bottom,
            name + " is outside the assistant's frame " + rectText(groupBox));
    }
    checkTextFits(view, p, name, dpi);
  }
}

// No two controls over each other, but the assistant's frame around its own.
void checkNoOverlap(const std::vector<Placed>& placed, const std::string& what) {
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      if (placed[a].id == idAssistantCaption || placed[b].id == idAssistantCaption) continue;
      RECT both{};
      if (IntersectRect(&both, &placed[a].rect, &placed[b].rect)) {
        check(false, what + ": controls " + std::to_string(placed[a].id) + " " +
                         rectText(placed[a].rect) + " and " + std::to_string(placed[b].id) + " " +
                         rectText(placed[b].rect) + " overlap");
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The layout, read from the window itself: the window inside the screen's work area, every
// control inside the content (the client's, or the scroll bars' range where the content is
// larger), no two controls over each other, and every text inside its control in the message
// font at the window's dpi.

void scrollToTopLeft(const View& view) {
  SendMessageW(view.window, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  SendMessageW(view.window, WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
}

void checkLayout(View& view, const std::string& what, int dpi) {
  if (dpi == 0) dpi = static_cast<int>(GetDpiForWindow(view.window));
  RECT frame{};
  Content content;
  std::vector<Placed> placed;
  // A reading that makes a text longer lays the window out again: the layout is read once it
  // stood still from the measure of the content to the reading of its controls.
  for (int attempt = 0; attempt < 5; ++attempt) {
    GetWindowRect(view.window, &frame);
    scrollToTopLeft(view);
    const RECT before = closeButton(view);
    content = measureContent(view, what, frame);
    placed = placedControls(view);
    const RECT after = closeButton(view);
    if (EqualRect(&before, &after) != FALSE) break;
  }
  check(placed.size() > 60, what + ": only " + std::to_string(placed.size()) + " controls");
  checkControlsInside(view, placed, content, what, dpi);
  checkNoOverlap(placed, what);
  HDC screen = GetDC(nullptr);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
  std::printf("layout %s: %ld x %ld screen at %d dpi, font %ld, window at %d dpi %ld x %ld, "
              "content %ld x %ld%s%s\n",
              what.c_str(), static_cast<long>(GetSystemMetrics(SM_CXSCREEN)),
              static_cast<long>(GetSystemMetrics(SM_CYSCREEN)), GetDeviceCaps(screen, LOGPIXELSY),
              static_cast<long>(metrics.lfMessageFont.lfHeight), dpi,
              static_cast<long>(frame.right - frame.left), static_cast<long>(frame.bottom - frame.top),
              static_cast<long>(content.width), static_cast<long>(content.height),
              content.scrolls ? ", scrolled" : "", content.scrollsAcross ? ", across" : "");
  std::fflush(stdout);
  ReleaseDC(nullptr, screen);
}

int layoutCheck(const std::wstring& program, const std::string& language) {
  const std::wstring folder = freshFolder(L"layout");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  checkBench(view, languageOf(language), "layout " + language, false);
  checkLayout(view, "layout " + language);
  checkFocusKeptInView(view, "layout " + language);
  closeView(view, "layout " + language);
  return verdict();
}

}  // namespace view_test
