#include "tools/window/view_layout_win32.h"

#include <algorithm>
#include <string>

#include "tools/window/child_control_win32.h"
#include "tools/window/text_metrics_win32.h"

namespace modacq_view {

namespace {

void place(const ViewState& state, int id, int x, int y, int width, int height) {
  MoveWindow(control(state, id), x, y, width, height, TRUE);
}

std::wstring controlText(const ViewState& state, int id) {
  return textOfControl(control(state, id));
}

int textWidth(const ViewState& state, const std::wstring& value) {
  return textWidthIn(state.frame.window, state.frame.font, value);
}

// The height a wrapped text of the window's font takes in `width`.
int wrappedHeight(const ViewState& state, const std::wstring& value, int width) {
  return wrappedHeightIn(state.frame.window, state.frame.font, value, width);
}

int tableWidth(const ViewState& state) {
  int width = 0;
  for (const int w : state.layout.columnWidth) width += w;
  return width;
}

// The narrowest the window's content may be: the table beside its margins, or the assistant.
int minimumContentWidth(const ViewState& state) {
  return std::max(tableWidth(state) + scaled(state, 8) * 2,
                  assistantMinimumWidth(state.assistant) + scaled(state, 8) * 2);
}

RECT workArea() {
  RECT work{0, 0, 1024, 600};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

// Scrolls the content to `top` (kept within what the content has).
void scrollTo(ViewState& state, int top) {
  RECT client;
  GetClientRect(state.frame.window, &client);
  const int most = std::max(0, state.layout.contentHeight - static_cast<int>(client.bottom));
  top = std::clamp(top, 0, most);
  if (top == state.layout.scrollTop) return;
  state.layout.scrollTop = top;
  layout(state);
}

}  // namespace

bool fitColumns(ViewState& state) {
  bool grew = false;
  for (int column = 0; column < columnCount; ++column) {
    int needed = textWidth(state, controlText(state, idHeaderBase + column));
    for (int input = 0; input < inputCount; ++input) {
      needed = std::max(needed, textWidth(state, controlText(state, inputCellId(input, column))));
    }
    if (column == columnPlot) {
      needed = std::max(needed, GetSystemMetrics(SM_CXMENUCHECK) + state.frame.line + scaled(state, 4));
    }
    needed += scaled(state, 14);
    if (needed > state.layout.columnWidth[column]) {
      state.layout.columnWidth[column] = needed;
      grew = true;
    }
  }
  return grew;
}

void forgetColumnWidths(ViewState& state) {
  for (int& width : state.layout.columnWidth) width = 0;
}

void layout(ViewState& state) {
  HWND window = state.frame.window;
  const int* columnWidth = state.layout.columnWidth;
  const int scrollTop = state.layout.scrollTop;
  RECT client;
  GetClientRect(window, &client);
  fitColumns(state);
  const int margin = scaled(state, 8), line = state.frame.line;
  const int width = std::max<int>(client.right, minimumContentWidth(state));
  const int caption = std::max(textWidth(state, controlText(state, idTitleCaption)),
                               textWidth(state, controlText(state, idDescriptionCaption))) +
                      scaled(state, 8);
  int y = margin - scrollTop;
  const int inner = width - 2 * margin;
  place(state, idTitleCaption, margin, y, caption, line);
  place(state, idTitle, margin + caption, y, inner - caption, line);
  y += line;
  place(state, idDescriptionCaption, margin, y, caption, line);
  place(state, idDescription, margin + caption, y, inner - caption, line);
  y += line;
  place(state, idStatus, margin, y, inner, line);
  y += line;
  place(state, idRoundInfo, margin, y, inner, line);
  y += line;
  const int fileHeight =
      std::max(line, wrappedHeight(state, controlText(state, idCalibrationFile), inner));
  place(state, idCalibrationFile, margin, y, inner, fileHeight);
  y += fileHeight + margin;
  const int tableTop = y;
  for (int row = -1; row < inputCount; ++row) {
    int x = margin;
    for (int column = 0; column < columnCount; ++column) {
      const int id = row < 0 ? idHeaderBase + column : inputCellId(row, column);
      place(state, id, x, y, columnWidth[column] - scaled(state, 6), line - scaled(state, 2));
      if (row >= 0 && column == columnPlot) {
        placeSwatch(window, row,
                    RECT{x, y, x + columnWidth[column] - scaled(state, 6),
                         y + line - scaled(state, 2)});
      }
      x += columnWidth[column];
    }
    y += line;
  }
  y += margin;
  place(state, idOutputsCaption, margin, y, tableWidth(state), line);
  y += line;
  for (const int id : {idAnalogOutput, idDigitalInput0, idDigitalInput1, idDigitalOutput}) {
    place(state, id, margin + scaled(state, 12), y, tableWidth(state) - scaled(state, 12), line);
    y += line;
  }
  // The plot beside the table when it has room there, else below it.
  const int plotLeft = margin * 2 + tableWidth(state);
  const int besideWidth = width - margin - plotLeft;
  if (besideWidth >= scaled(state, 280)) {
    const int captionHeight =
        std::max(line, wrappedHeight(state, controlText(state, idPlotCaption), besideWidth));
    place(state, idPlotCaption, plotLeft, tableTop, besideWidth, captionHeight);
    place(state, idPlot, plotLeft, tableTop + captionHeight, besideWidth,
          std::max(scaled(state, 160), y - tableTop - captionHeight));
    y = std::max(y, tableTop + captionHeight + scaled(state, 160));
  } else {
    y += margin;
    const int captionHeight =
        std::max(line, wrappedHeight(state, controlText(state, idPlotCaption), inner));
    place(state, idPlotCaption, margin, y, inner, captionHeight);
    y += captionHeight;
    place(state, idPlot, margin, y, inner, scaled(state, 220));
    y += scaled(state, 220);
  }
  y += margin;
  const int button = line + scaled(state, 6);
  RECT area{margin, y, width - margin, 0};
  // The assistant takes what is left of the client's height, at least what it needs.
  const int left = client.bottom - (y + scrollTop) - 2 * margin - button;
  area.bottom = y + std::max(assistantMinimumHeight(state.assistant), left);
  layoutAssistant(state.assistant, area);
  y = area.bottom + margin;
  place(state, idClose, width - margin - scaled(state, 100), y, scaled(state, 100), button);
  placeExportButtons(state.readingsExport, margin, y, button);
  y += button + margin;
  state.layout.contentHeight = y + scrollTop;
  SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE | SIF_POS, 0,
                    std::max(0, state.layout.contentHeight - 1),
                    static_cast<UINT>(std::max<LONG>(client.bottom, 0)), scrollTop, 0};
  SetScrollInfo(window, SB_VERT, &scroll, TRUE);
  InvalidateRect(window, nullptr, TRUE);
}

void onVerticalScroll(ViewState& state, WPARAM wParam) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(state.frame.window, SB_VERT, &info);
  int top = state.layout.scrollTop;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: top -= state.frame.line; break;
    case SB_LINEDOWN: top += state.frame.line; break;
    case SB_PAGEUP: top -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: top += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    case SB_TOP: top = 0; break;
    case SB_BOTTOM: top = state.layout.contentHeight; break;
    default: break;
  }
  scrollTo(state, top);
}

void onMouseWheel(ViewState& state, WPARAM wParam) {
  scrollTo(state, state.layout.scrollTop -
                      GET_WHEEL_DELTA_WPARAM(wParam) * 3 * state.frame.line / WHEEL_DELTA);
}

void limitWindowSize(const ViewState& state, MINMAXINFO& limits) {
  // Any height: the content scrolls.
  const RECT work = workArea();
  RECT frame{0, 0, minimumContentWidth(state) + GetSystemMetrics(SM_CXVSCROLL), scaled(state, 240)};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
  limits.ptMinTrackSize.x = std::min<LONG>(frame.right - frame.left, work.right - work.left);
  limits.ptMinTrackSize.y = std::min<LONG>(frame.bottom - frame.top, work.bottom - work.top);
}

void sizeAtStart(ViewState& state) {
  HWND window = state.frame.window;
  fitColumns(state);
  const RECT work = workArea();
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  RECT frame{0, 0,
             std::max(minimumContentWidth(state),
                      tableWidth(state) + scaled(state, 8) * 3 + scaled(state, 440)) +
                 GetSystemMetrics(SM_CXVSCROLL),
             0};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
  const int width = std::min<int>(frame.right - frame.left, workWidth);
  SetWindowPos(window, nullptr, 0, 0, width, workHeight, SWP_NOMOVE | SWP_NOZORDER);
  layout(state);
  RECT wanted{0, 0, 0, state.layout.contentHeight};
  AdjustWindowRectEx(&wanted, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
  const int height = std::min<int>(wanted.bottom - wanted.top, workHeight);
  SetWindowPos(window, nullptr, work.left + (workWidth - width) / 2,
               work.top + (workHeight - height) / 2, width, height, SWP_NOZORDER);
  layout(state);
}

}  // namespace modacq_view
