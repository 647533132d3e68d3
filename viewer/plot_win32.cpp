#include "viewer/plot_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "viewer/plot_scale.h"
#include "viewer/view_ids.h"

namespace modacq_view {

namespace {

int scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

void drawText(HDC dc, int x, int y, const std::wstring& text, UINT align) {
  SetTextAlign(dc, align);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

void paintPlot(HDC dc, const RECT& area, const PlotData& data) {
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (data.history == nullptr || data.chosen == nullptr) return;
  HGDIOBJ oldFont = SelectObject(dc, data.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int line = metrics.tmHeight;
  const int dpi = data.dpi;
  // Room for the value labels on the left and the time labels below.
  const RECT frame{area.left + scaled(70, dpi), area.top + line / 2 + scaled(4, dpi),
                   area.right - scaled(16, dpi), area.bottom - 2 * line - scaled(8, dpi)};
  if (frame.right - frame.left < 40 || frame.bottom - frame.top < 40) {
    SelectObject(dc, oldFont);
    return;
  }
  bool chosen[inputCount];
  for (int i = 0; i < inputCount; ++i) chosen[i] = data.chosen[i];
  const ValueRange range = rangeOf(*data.history, chosen);
  const int valueTicks = std::max(2, static_cast<int>((frame.bottom - frame.top) / (2 * line)));
  const AxisScale values = range.any ? niceScale(range.low, range.high, std::min(valueTicks, 10))
                                     : niceScale(0, 1, 5);
  // The time axis grows with the readings until it spans the window, then slides with them.
  const double windowSeconds = data.history->windowSeconds;
  const double timeHigh = std::max(data.nowSeconds, std::min(30.0, windowSeconds));
  const double timeLow = std::max(0.0, timeHigh - windowSeconds);
  AxisScale times = niceScale(timeLow, timeHigh, 6);
  times.low = timeLow;  // the axis covers exactly the time shown, its ticks inside
  times.high = timeHigh;

  HPEN gridPen = CreatePen(PS_SOLID, 1, RGB(225, 225, 225));
  HPEN axisPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, gridPen);
  for (const double tick : ticksOf(values)) {
    const int y = pixelOf(tick, values, frame.bottom, frame.top);
    MoveToEx(dc, frame.left, y, nullptr);
    LineTo(dc, frame.right, y);
    drawText(dc, frame.left - scaled(4, dpi), y - line / 2, wide(tickText(tick, values.step)),
             TA_RIGHT | TA_TOP);
  }
  for (const double tick : ticksOf(times)) {
    if (tick < times.low || tick > times.high) continue;
    const int x = pixelOf(tick, times, frame.left, frame.right);
    MoveToEx(dc, x, frame.top, nullptr);
    LineTo(dc, x, frame.bottom);
    drawText(dc, x, frame.bottom + scaled(3, dpi), wide(tickText(tick, times.step)),
             TA_CENTER | TA_TOP);
  }
  drawText(dc, (frame.left + frame.right) / 2, frame.bottom + line + scaled(4, dpi),
           std::wstring(textOf(Text::PlotTimeAxis, data.language)), TA_CENTER | TA_TOP);
  SelectObject(dc, axisPen);
  MoveToEx(dc, frame.left, frame.top, nullptr);
  LineTo(dc, frame.left, frame.bottom);
  LineTo(dc, frame.right, frame.bottom);

  const HRGN clip = CreateRectRgn(frame.left, frame.top, frame.right + 1, frame.bottom + 1);
  SelectClipRgn(dc, clip);
  for (int input = 0; input < inputCount; ++input) {
    if (!chosen[input] || data.history->inputs[input].empty()) continue;
    std::vector<POINT> points;
    for (const Sample& s : data.history->inputs[input]) {
      points.push_back({pixelOf(s.seconds, times, frame.left, frame.right),
                        pixelOf(s.value, values, frame.bottom, frame.top)});
    }
    HPEN pen = CreatePen(PS_SOLID, std::max(1, scaled(2, dpi)), inputColour(input));
    SelectObject(dc, pen);
    if (points.size() == 1) {
      Ellipse(dc, points[0].x - 2, points[0].y - 2, points[0].x + 3, points[0].y + 3);
    } else {
      Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    SelectObject(dc, axisPen);
    DeleteObject(pen);
  }
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  // The legend: each plotted input's number in its line's colour, along the top of the frame.
  int legendX = frame.left + scaled(6, dpi);
  for (int input = 0; input < inputCount; ++input) {
    if (!chosen[input] || data.history->inputs[input].empty()) continue;
    SetTextColor(dc, inputColour(input));
    drawText(dc, legendX, frame.top + scaled(2, dpi), std::to_wstring(input), TA_LEFT | TA_TOP);
    legendX += 3 * metrics.tmAveCharWidth;
  }
  SetTextColor(dc, RGB(0, 0, 0));
  if (!range.any) {
    drawText(dc, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2 - line / 2,
             std::wstring(textOf(Text::PlotNothingChosen, data.language)), TA_CENTER | TA_TOP);
  }
  SelectObject(dc, oldPen);
  DeleteObject(gridPen);
  DeleteObject(axisPen);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK plotProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // painted whole in WM_PAINT, without flicker
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      // Drawn off screen, then copied in one go.
      HDC memory = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, area.right), std::max(1L, area.bottom));
      HGDIOBJ old = SelectObject(memory, bitmap);
      const auto* data = reinterpret_cast<const PlotData*>(GetWindowLongPtrW(window, GWLP_USERDATA));
      if (data != nullptr) paintPlot(memory, area, *data);
      BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

COLORREF inputColour(int input) {
  static const COLORREF colours[inputCount] = {
      RGB(0, 90, 200),  RGB(220, 80, 0),  RGB(0, 150, 60),   RGB(150, 0, 170), RGB(200, 0, 40),
      RGB(0, 150, 160), RGB(120, 90, 0),  RGB(230, 60, 160), RGB(80, 80, 80)};
  return colours[(input % inputCount + inputCount) % inputCount];
}

bool registerPlotClass(HINSTANCE instance) {
  WNDCLASSW plotClass{};
  plotClass.lpfnWndProc = plotProcedure;
  plotClass.hInstance = instance;
  plotClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  plotClass.lpszClassName = plotClassName;
  return RegisterClassW(&plotClass) != 0;
}

HWND createPlot(HWND parent, int id, PlotData* data) {
  HWND plot = CreateWindowExW(WS_EX_CLIENTEDGE, plotClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0,
                              10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(plot, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
  return plot;
}

}  // namespace modacq_view
