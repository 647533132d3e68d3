#include "tools/window/plot_win32.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/client/conversions/input_list.h"
#include "tools/view/plot_scale.h"
#include "tools/view/view_format.h"
#include "tools/view/view_ids.h"
#include "tools/window/dpi_win32.h"
#include "tools/window/window_class_win32.h"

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
  RECT data{};  // where its line is drawn, below its title
};

void drawLine(HDC dc, int x0, int y0, int x1, int y1) {
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
}

void drawInputLine(HDC dc, const std::deque<Sample>& samples, const AxisScale& times,
                   const Strip& strip, int dpi) {
  const RECT& r = strip.data;
  std::vector<POINT> points;
  points.reserve(samples.size());
  for (const Sample& s : samples) {
    points.push_back({pixelOf(s.seconds, times, r.left, r.right - 1),
                      pixelOf(s.value, strip.values, r.bottom - 1, r.top)});
  }
  const HRGN clip = CreateRectRgn(r.left, r.top, r.right, r.bottom);
  SelectClipRgn(dc, clip);
  HPEN pen = CreatePen(PS_SOLID, std::max(1, scaled(2, dpi)), inputColour(strip.input));
  HGDIOBJ old = SelectObject(dc, pen);
  HBRUSH brush = CreateSolidBrush(inputColour(strip.input));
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
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

void paintPlot(HDC dc, const RECT& area, const PlotData& data) {
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (data.history == nullptr || data.chosen == nullptr) return;
  HGDIOBJ oldFont = SelectObject(dc, data.frame.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int line = metrics.tmHeight;
  const int dpi = data.frame.dpi;
  const int top = area.top + scaled(4, dpi);
  int bottom = area.bottom - 2 * line - scaled(8, dpi);
  const int right = area.right - scaled(16, dpi);

  std::vector<int> plotted;
  for (int input = 0; input < inputCount; ++input) {
    if (data.chosen[input] && !data.history->inputs[input].empty()) plotted.push_back(input);
  }
  // Each strip: its title on a row of its own, then room for at least one tick label.
  const int titleRow = line + scaled(2, dpi);
  const int gap = scaled(4, dpi);
  const int minimumStrip = titleRow + line + scaled(4, dpi);
  StripStack stack = stackStrips(top, bottom, static_cast<int>(plotted.size()), minimumStrip, gap);
  if (stack.hidden > 0) {
    bottom -= line;  // a line below the time axis says which inputs are left out
    stack = stackStrips(top, bottom, static_cast<int>(plotted.size()), minimumStrip, gap);
  }
  std::vector<Strip> strips;
  int labelWidth = 0;
  for (std::size_t k = 0; k < stack.bands.size(); ++k) {
    Strip strip;
    strip.input = plotted[k];
    strip.data = RECT{0, stack.bands[k].top + titleRow, 0, stack.bands[k].bottom};
    bool one[inputCount] = {};
    one[strip.input] = true;
    const ValueRange range = rangeOf(*data.history, one);
    // About a line per tick; labels that would touch are left out when drawn.
    const int maxTicks = std::clamp(static_cast<int>((strip.data.bottom - strip.data.top) / line), 1, 8);
    strip.values = stripScale(range.low, range.high, maxTicks);
    strip.ticks = ticksOf(strip.values);
    for (const double tick : strip.ticks) {
      strip.tickTexts.push_back(tickLabel(tick, strip.values.step, data.frame.language));
      labelWidth = std::max(labelWidth, textWidth(dc, strip.tickTexts.back()));
    }
    strips.push_back(std::move(strip));
  }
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

  HPEN gridPen = CreatePen(PS_SOLID, 1, RGB(225, 225, 225));
  HPEN axisPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, gridPen);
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
  for (const Strip& strip : strips) {
    int labelBottom = -1 << 20;  // the last label drawn, going up from the lowest tick: its top
    for (std::size_t t = 0; t < strip.ticks.size(); ++t) {
      const int y = pixelOf(strip.ticks[t], strip.values, strip.data.bottom - 1, strip.data.top);
      SelectObject(dc, gridPen);
      drawLine(dc, strip.data.left, y, strip.data.right, y);
      SelectObject(dc, axisPen);
      drawLine(dc, strip.data.left - scaled(3, dpi), y, strip.data.left, y);
      if (t > 0 && y + line / 2 > labelBottom) continue;  // it would touch the one below
      drawText(dc, strip.data.left - scaled(5, dpi), y - line / 2, strip.tickTexts[t], TA_RIGHT | TA_TOP);
      labelBottom = y - line / 2;
    }
  }
  SelectObject(dc, axisPen);
  for (const RECT& frame : frames) {
    drawLine(dc, frame.left, frame.top, frame.left, frame.bottom);
    drawLine(dc, frame.left, frame.bottom - 1, frame.right, frame.bottom - 1);
  }
  const int axisBottom = frames.back().bottom;
  for (const double tick : timeTicks) {
    const int x = pixelOf(tick, times, left, right - 1);
    drawText(dc, x, axisBottom + scaled(3, dpi), tickLabel(tick, times.step, data.frame.language),
             TA_CENTER | TA_TOP);
  }
  const std::wstring timeCaption(textOf(Text::plotTimeAxis, data.frame.language));
  const int captionY = axisBottom + line + scaled(4, dpi);
  drawText(dc, (left + right) / 2, captionY, timeCaption, TA_CENTER | TA_TOP);
  if (stack.hidden > 0) {
    // Said, rather than strips too thin to read.
    SetTextColor(dc, RGB(170, 0, 0));
    const std::vector<int> hidden(plotted.end() - stack.hidden, plotted.end());
    drawText(dc, (area.left + area.right) / 2, captionY + line,
             fillIn(textOf(Text::plotInputsNotShown, data.frame.language), {modacq_client::inputListText(hidden)}),
             TA_CENTER | TA_TOP);
    SetTextColor(dc, RGB(0, 0, 0));
  }

  for (const Strip& strip : strips) {
    drawInputLine(dc, data.history->inputs[strip.input], times, strip, dpi);
    // The strip's title, in its line's colour: the input's number and stored label.
    const std::wstring& label = data.labels[strip.input];
    SetTextColor(dc, inputColour(strip.input));
    drawText(dc, strip.data.left, strip.data.top - titleRow,
             std::to_wstring(strip.input) + (label.empty() ? L"" : L"  " + label), TA_LEFT | TA_TOP);
  }
  SetTextColor(dc, RGB(0, 0, 0));
  if (plotted.empty()) {
    drawText(dc, (left + right) / 2, (top + bottom) / 2 - line / 2,
             std::wstring(textOf(Text::plotNothingChosen, data.frame.language)), TA_CENTER | TA_TOP);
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
  if (plottable) {
    HBRUSH colour = CreateSolidBrush(inputColour(input));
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
  WNDCLASSW swatchClass{};
  swatchClass.lpfnWndProc = swatchProcedure;
  swatchClass.hInstance = instance;
  swatchClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  swatchClass.lpszClassName = swatchClassName;
  return RegisterClassW(&plotClass) != 0 && RegisterClassW(&swatchClass) != 0;
}

HWND createPlot(HWND parent, int id, PlotData* data) {
  HWND plot = CreateWindowExW(WS_EX_CLIENTEDGE, plotClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0,
                              10, 10, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(plot, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(data));
  return plot;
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
