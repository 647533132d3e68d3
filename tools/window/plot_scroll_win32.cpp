#include "tools/window/plot_scroll_win32.h"

#include <algorithm>

namespace modacq_view {

PlotRows plotRows(HDC dc, const RECT& area, const PlotData& data) {
  PlotRows rows;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int dpi = data.frame.dpi;
  rows.line = metrics.tmHeight;
  rows.titleRow = rows.line + scaled(2, dpi);
  rows.top = area.top + scaled(4, dpi);
  // Below the strips: a row of time labels and the time axis's caption.
  rows.bottom = std::max(rows.top, static_cast<int>(area.bottom) - 2 * rows.line - scaled(8, dpi));
  if (data.history == nullptr || data.chosen == nullptr) return rows;
  for (int input = 0; input < inputCount; ++input) {
    if (data.chosen[input] && !data.history->inputs[input].empty()) rows.plotted.push_back(input);
  }
  // Its values at their smallest: two labels beside ticks at its top and bottom rows, the top
  // one rising half a label into the title's row (beside the title, not over it).
  const int smallest = rows.titleRow + rows.line + rows.line / 2 + scaled(2, dpi);
  // The title's row parts a strip from the one above; a small gap is enough.
  rows.stack = stackStrips(rows.top, rows.bottom, static_cast<int>(rows.plotted.size()), smallest,
                           scaled(2, dpi));
  // Strips that scroll end their view with the last whole one.
  if (!rows.stack.bands.empty()) rows.bottom = rows.top + rows.stack.view;
  return rows;
}

void showStripScroll(HWND plot, const PlotRows& rows, int scrolled) {
  SCROLLINFO wanted{sizeof wanted, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(rows.stack.height, 1) - 1,
                    static_cast<UINT>(rows.stack.view), scrolled, 0};
  SCROLLINFO shown{sizeof shown, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(plot, SB_VERT, &shown);
  if (shown.nMax == wanted.nMax && shown.nPage == wanted.nPage && shown.nPos == wanted.nPos) return;
  SetScrollInfo(plot, SB_VERT, &wanted, TRUE);
}

namespace {

PlotRows rowsNow(HWND plot, const PlotData& data) {
  RECT area;
  GetClientRect(plot, &area);
  HDC dc = GetDC(plot);
  HGDIOBJ old = SelectObject(dc, data.frame.font);
  PlotRows rows = plotRows(dc, area, data);
  SelectObject(dc, old);
  ReleaseDC(plot, dc);
  return rows;
}

void scrollTo(HWND plot, PlotData& data, const PlotRows& rows, int wanted) {
  const int scrolled = clampedScroll(wanted, rows.stack);
  if (scrolled == data.stripsScrolled) return;
  data.stripsScrolled = scrolled;
  showStripScroll(plot, rows, scrolled);
  InvalidateRect(plot, nullptr, FALSE);
}

void move(HWND plot, PlotData& data, StripMove how) {
  const PlotRows rows = rowsNow(plot, data);
  scrollTo(plot, data, rows, scrolledBy(how, data.stripsScrolled, rows.stack));
}

bool scrollBarMove(HWND plot, PlotData& data, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: move(plot, data, StripMove::previous); return true;
    case SB_LINEDOWN: move(plot, data, StripMove::next); return true;
    case SB_PAGEUP: move(plot, data, StripMove::pageUp); return true;
    case SB_PAGEDOWN: move(plot, data, StripMove::pageDown); return true;
    case SB_TOP: move(plot, data, StripMove::first); return true;
    case SB_BOTTOM: move(plot, data, StripMove::last); return true;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(plot, SB_VERT, &info);
      scrollTo(plot, data, rowsNow(plot, data), info.nTrackPos);
      return true;
    }
    default: return false;
  }
}

bool keyMove(HWND plot, PlotData& data, WPARAM key) {
  switch (key) {
    case VK_UP: move(plot, data, StripMove::previous); return true;
    case VK_DOWN: move(plot, data, StripMove::next); return true;
    case VK_PRIOR: move(plot, data, StripMove::pageUp); return true;
    case VK_NEXT: move(plot, data, StripMove::pageDown); return true;
    case VK_HOME: move(plot, data, StripMove::first); return true;
    case VK_END: move(plot, data, StripMove::last); return true;
    default: return false;
  }
}

// A notch of the wheel moves a strip; strips that all fit leave the wheel to the window.
bool wheelMove(HWND plot, PlotData& data, WPARAM wParam) {
  const PlotRows rows = rowsNow(plot, data);
  if (furthestScroll(rows.stack) == 0) return false;
  const int pitch = rows.stack.bands.size() > 1 ? rows.stack.bands[1].top - rows.stack.bands[0].top
                                                : rows.stack.height;
  scrollTo(plot, data, rows, data.stripsScrolled - GET_WHEEL_DELTA_WPARAM(wParam) * pitch / WHEEL_DELTA);
  return true;
}

}  // namespace

bool stripScrollMessage(HWND plot, PlotData& data, UINT message, WPARAM wParam, LPARAM,
                        LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_VSCROLL: return scrollBarMove(plot, data, wParam);
    case WM_KEYDOWN: return keyMove(plot, data, wParam);
    case WM_MOUSEWHEEL: return wheelMove(plot, data, wParam);
    case WM_GETDLGCODE:
      // Up and Down scroll the strips; Tab, Enter and Escape stay the window's.
      result = DLGC_WANTARROWS;
      return true;
    case WM_LBUTTONDOWN:
      SetFocus(plot);
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(plot, nullptr, FALSE);  // the focus rectangle drawn or taken away
      return true;
    default: return false;
  }
}

}  // namespace modacq_view
