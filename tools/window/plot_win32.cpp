#include "tools/window/plot_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/view/plot_scale.h"
#include "tools/view/view_format.h"
#include "tools/view/view_ids.h"
#include "tools/window/dpi_win32.h"
#include "tools/window/plot_scroll_win32.h"
#include "tools/window/window_class_win32.h"
#include "tools/window/window_colours_win32.h"

namespace modacq_view {

namespace {

void drawText(HDC dc, int x, int y, const std::wstring& text, UINT align) {
  SetTextAlign(dc, align);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

int textWidth(HDC dc, const std::wstring& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// One strip: an input's own value axis and its tick labels, and the band of the plot it has.
struct Strip {
  int input = 0;
  AxisScale values;
  std::vector<double> ticks;
  std::vector<std::wstring> tickTexts;
  RECT band{};  // its rows, its title's among them
  RECT data{};  // where its line is drawn, below its title
  LineStyle style = LineStyle::Solid;
};

void drawLine(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

// The input's line, and its number beside the line's last point, both in its colour.
void drawInputLine(HDC dc, const std::deque<Sample>& samples, const AxisScale& times,
                   const Strip& strip, Rgb colour, int dpi) {
  const RECT& r = strip.data;
  std::vector<POINT> points;
  points.reserve(samples.size());
  for (const Sample& s : samples) {
    points.push_back({pixelOf(s.seconds, times, r.left, r.right - 1),
                      pixelOf(s.value, strip.values, r.bottom - 1, r.top)});
  }
  // Inside the strip, and inside the plot's view of the strips.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  HPEN pen = createLinePen(colour, strip.style, std::max(1, scaled(2, dpi)));
  HGDIOBJ old = SelectObject(dc, pen);
  HBRUSH brush = CreateSolidBrush(colourRef(colour));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  if (points.size() == 1) {
    const int d = std::max(2, scaled(2, dpi));
    Ellipse(dc, points[0].x - d, points[0].y - d, points[0].x + d + 1, points[0].y + d + 1);
  } else {
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteObject(pen);
  RestoreDC(dc, saved);
  if (points.empty()) return;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int y = std::clamp<int>(points.back().y - metrics.tmHeight / 2, r.top,
                                std::max<LONG>(r.top, r.bottom - metrics.tmHeight));
  SetTextColor(dc, colourRef(colour));
  drawText(dc, std::min<int>(points.back().x, r.right) + scaled(4, dpi), y,
           std::to_wstring(strip.input), TA_LEFT | TA_TOP);
}

// The strips of rows, scrolled up by `scrolled`, each with its input's axis and its tick
// labels; the widest label, for the left margin.
std::vector<Strip> stripsOf(HDC dc, const PlotRows& rows, int scrolled, const PlotData& data,
                            int& labelWidth) {
  std::vector<Strip> strips;
  labelWidth = 0;
  for (std::size_t k = 0; k < rows.plotted.size(); ++k) {
    Strip strip;
    strip.input = rows.plotted[k];
    strip.band = RECT{0, rows.stack.bands[k].top - scrolled, 0, rows.stack.bands[k].bottom - scrolled};
    strip.data = RECT{0, strip.band.top + rows.titleRow, 0, strip.band.bottom};
    strip.style = stripStyle(data.colours.highContrast, static_cast<int>(k));
    bool one[inputCount] = {};
    one[strip.input] = true;
    const ValueRange range = rangeOf(*data.history, one);
    strip.values = stripScale(range.low, range.high, strip.data.bottom - strip.data.top, rows.line);
    strip.ticks = ticksOf(strip.values);
    for (const double tick : strip.ticks) {
      strip.tickTexts.push_back(tickLabel(tick, strip.values.step, data.frame.language));
      labelWidth = std::max(labelWidth, textWidth(dc, strip.tickTexts.back()));
    }
    strips.push_back(std::move(strip));
  }
  return strips;
}

// A strip's ticks across it, and the labels of its bottom and top values and of those between
// that have the room, beside it.
void drawTicks(HDC dc, const Strip& strip, int line, int dpi, HPEN gridPen, HPEN axisPen) {
  std::vector<int> tickRows;
  for (const double tick : strip.ticks) {
    tickRows.push_back(pixelOf(tick, strip.values, strip.data.bottom - 1, strip.data.top));
  }
  for (const int y : tickRows) {
    SelectObject(dc, gridPen);
    drawLine(dc, strip.data.left, y, strip.data.right, y);
    SelectObject(dc, axisPen);
    drawLine(dc, strip.data.left - scaled(3, dpi), y, strip.data.left, y);
  }
  for (const TickLabel& label : placeTickLabels(tickRows, line, strip.band.top, strip.band.bottom)) {
    drawText(dc, strip.data.left - scaled(5, dpi), label.top, strip.tickTexts[label.tick], TA_RIGHT | TA_TOP);
  }
}

void paintPlot(HDC dc, const RECT& area, const PlotData& data, const PlotRows& rows, bool focused) {
  const PlotColours& colours = data.colours.plot;
  HBRUSH background = CreateSolidBrush(colourRef(colours.background));
  FillRect(dc, &area, background);
  DeleteObject(background);
  if (data.history == nullptr || data.chosen == nullptr) return;
  HGDIOBJ oldFont = SelectObject(dc, data.frame.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colourRef(colours.text));
  const int line = rows.line;
  const int dpi = data.frame.dpi;
  const int top = rows.top, bottom = rows.bottom;
  // Room at the right for each line's number beside its last point.
  const int right = area.right - std::max(scaled(16, dpi), textWidth(dc, L"8") + scaled(8, dpi));
  int labelWidth = 0;
  std::vector<Strip> strips = stripsOf(dc, rows, data.stripsScrolled, data, labelWidth);
  // The left margin as wide as the widest tick label, within reason.
  const int left = area.left + std::clamp(labelWidth + scaled(10, dpi), scaled(40, dpi),
                                          std::max<int>(scaled(40, dpi), (area.right - area.left) / 3));
  if (right - left < 40 || bottom - top < 2 * line) {
    SelectObject(dc, oldFont);
    return;
  }
  for (Strip& strip : strips) {
    strip.data.left = left;
    strip.data.right = right;
  }
  // The time axis grows with the readings until it spans the window, then slides with them.
  const double windowSeconds = data.history->windowSeconds;
  const double timeHigh = std::max(data.nowSeconds, std::min(30.0, windowSeconds));
  const double timeLow = std::max(0.0, timeHigh - windowSeconds);
  AxisScale times = niceScale(timeLow, timeHigh, 6);
  times.low = timeLow;  // the axis covers exactly the time shown, its ticks inside
  times.high = timeHigh;

  HPEN gridPen = CreatePen(PS_SOLID, 1, colourRef(colours.grid));
  HPEN axisPen = CreatePen(PS_SOLID, 1, colourRef(colours.axis));
  HGDIOBJ oldPen = SelectObject(dc, gridPen);
  // The strips scroll inside their view; the time axis below stays.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, bottom);
  // With nothing plotted, one empty frame over the time axis.
  std::vector<RECT> frames;
  for (const Strip& strip : strips) frames.push_back(strip.data);
  if (frames.empty()) frames.push_back(RECT{left, top, right, bottom});
  const std::vector<double> timeTicks = ticksOf(times);
  for (const RECT& frame : frames) {
    for (const double tick : timeTicks) {
      const int x = pixelOf(tick, times, frame.left, frame.right - 1);
      drawLine(dc, x, frame.top, x, frame.bottom);
    }
  }
  for (const Strip& strip : strips) drawTicks(dc, strip, line, dpi, gridPen, axisPen);
  SelectObject(dc, axisPen);
  for (const RECT& frame : frames) {
    drawLine(dc, frame.left, frame.top, frame.left, frame.bottom);
    drawLine(dc, frame.left, frame.bottom - 1, frame.right, frame.bottom - 1);
  }
  for (const Strip& strip : strips) {
    const Rgb colour = colours.inputs[static_cast<std::size_t>(strip.input)];
    drawInputLine(dc, data.history->inputs[strip.input], times, strip, colour, dpi);
    // The strip's title, in its line's colour: the input's number and stored label.
    const std::wstring& label = data.labels[strip.input];
    drawText(dc, strip.data.left, strip.band.top,
             std::to_wstring(strip.input) + (label.empty() ? L"" : L"  " + label), TA_LEFT | TA_TOP);
  }
  RestoreDC(dc, saved);
  SetTextColor(dc, colourRef(colours.text));
  // The time axis under the view, whether the strips fill it or scroll.
  SelectObject(dc, axisPen);
  drawLine(dc, left, bottom - 1, right, bottom - 1);
  for (const double tick : timeTicks) {
    const int x = pixelOf(tick, times, left, right - 1);
    drawText(dc, x, bottom + scaled(3, dpi), tickLabel(tick, times.step, data.frame.language),
             TA_CENTER | TA_TOP);
  }
  const std::wstring timeCaption(textOf(Text::plotTimeAxis, data.frame.language));
  drawText(dc, (left + right) / 2, bottom + line + scaled(4, dpi), timeCaption, TA_CENTER | TA_TOP);
  if (rows.plotted.empty()) {
    drawText(dc, (left + right) / 2, (top + bottom) / 2 - line / 2,
             std::wstring(textOf(Text::plotNothingChosen, data.frame.language)), TA_CENTER | TA_TOP);
  }
  if (focused) {
    RECT inside{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    DrawFocusRect(dc, &inside);
  }
  SelectObject(dc, oldPen);
  DeleteObject(gridPen);
  DeleteObject(axisPen);
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK plotProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* data = reinterpret_cast<PlotData*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  LRESULT result = 0;
  if (data != nullptr && stripScrollMessage(window, *data, message, wParam, lParam, result)) return result;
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
      PlotRows rows;
      if (data != nullptr) {
        HGDIOBJ oldFont = SelectObject(memory, data->frame.font);
        rows = plotRows(memory, area, *data);
        SelectObject(memory, oldFont);
        // Fewer strips, or a taller plot, may leave less to scroll.
        data->stripsScrolled = clampedScroll(data->stripsScrolled, rows.stack);
        paintPlot(memory, area, *data, rows, GetFocus() == window);
      }
      BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(window, &paint);
      // Showing or hiding the scroll bar changes the plot's width only, not its rows.
      if (data != nullptr) showStripScroll(window, rows, data->stripsScrolled);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

constexpr wchar_t swatchClassName[] = L"ModacqViewSwatch";

// A square of the input's colour: filled when the input is plotted, its outline when not.
LRESULT CALLBACK swatchProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT area;
  GetClientRect(window, &area);
  const int input = GetDlgCtrlID(window) - swatchIdBase;
  const auto* data = reinterpret_cast<const PlotData*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const bool chosen = data != nullptr && data->chosen != nullptr && input >= 0 &&
                      input < inputCount && data->chosen[input];
  // An input that cannot be plotted (its check box disabled) shows no colour.
  const bool plottable =
      IsWindowEnabled(GetDlgItem(GetParent(window), inputCellId(input, columnPlot))) != FALSE;
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  if (plottable && data != nullptr) {
    HBRUSH colour = CreateSolidBrush(colourRef(data->colours.plot.inputs[static_cast<std::size_t>(input)]));
    if (chosen) FillRect(dc, &area, colour);
    FrameRect(dc, &area, colour);
    if (!chosen) {
      RECT inner{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
      FrameRect(dc, &inner, colour);
    }
    DeleteObject(colour);
  }
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

bool registerPlotClass(HINSTANCE instance) {
  WNDCLASSW plotClass{};
  plotClass.lpfnWndProc = plotProcedure;
  plotClass.hInstance = instance;
  plotClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  plotClass.lpszClassName = plotClassName;
  WNDCLASSW swatchClass{};
  swatchClass.lpfnWndProc = swatchProcedure;
  swatchClass.hInstance = instance;
  swatchClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  swatchClass.lpszClassName = swatchClassName;
  return RegisterClassW(&plotClass) != 0 && RegisterClassW(&swatchClass) != 0;
}

HWND createPlot(HWND parent, int id, PlotData* data) {
  HWND plot = CreateWindowExW(WS_EX_CLIENTEDGE, plotClassName, L"",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, 0, 0,
                              10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(plot, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
  return plot;
}

bool plotTakesWheel(HWND plot, WPARAM wParam, LPARAM lParam) {
  RECT placed;
  const POINT cursor{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (plot == nullptr || !GetWindowRect(plot, &placed) || !PtInRect(&placed, cursor)) return false;
  auto* data = reinterpret_cast<PlotData*>(GetWindowLongPtrW(plot, GWLP_USERDATA));
  LRESULT ignored = 0;
  return data != nullptr && stripScrollMessage(plot, *data, WM_MOUSEWHEEL, wParam, lParam, ignored);
}

void createSwatches(HWND parent, const PlotData* data) {
  for (int input = 0; input < inputCount; ++input) {
    HWND swatch = CreateWindowExW(0, swatchClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(swatchIdBase + input)),
                                  GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(swatch, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
  }
}

void placeSwatch(HWND parent, int input, const RECT& cell) {
  const int height = cell.bottom - cell.top;
  const int side = std::max(4, height * 2 / 3);
  // The check box's own square at the window's dpi and a gap, then the colour.
  HWND swatch = GetDlgItem(parent, swatchIdBase + input);
  const auto* data = reinterpret_cast<const PlotData*>(GetWindowLongPtrW(swatch, GWLP_USERDATA));
  const int dpi = data != nullptr ? data->frame.dpi : screenDpi();
  const int box = systemMetricAt(SM_CXMENUCHECK, dpi) + height / 3;
  MoveWindow(GetDlgItem(parent, inputCellId(input, columnPlot)), cell.left, cell.top,
             std::min<int>(box, cell.right - cell.left), height, TRUE);
  MoveWindow(swatch, cell.left + box, cell.top + (height - side) / 2, side, side, TRUE);
}

void showChoices(HWND parent) {
  for (int input = 0; input < inputCount; ++input) {
    InvalidateRect(GetDlgItem(parent, swatchIdBase + input), nullptr, FALSE);
  }
}

}  // namespace modacq_view
