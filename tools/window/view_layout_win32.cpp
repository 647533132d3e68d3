/*
 * Places the main window's controls in content that scrolls both ways. layout runs placeContent up
 * to four passes, since moving the clamped vertical offset or a scroll bar coming or going changes
 * the client; the placing flag turns a layout asked for while one runs into another pass instead
 * of recursion. fitColumns only widens columns and the widest line, and forgetColumnWidths resets
 * them. ViewLayout holds the offsets, content size and steadiness rows shared by placement,
 * scrolling, showControl and the size limits.
 */
#include "tools/window/view_layout_win32.h"

#include <algorithm>
#include <string>

#include "tools/view/assistant_layout.h"
#include "tools/view/content_scroll.h"
#include "tools/window/child_control_win32.h"
#include "tools/window/dpi_win32.h"
#include "tools/window/text_metrics_win32.h"

namespace modacq_view {

namespace {

// The window's styles, used to turn content sizes into window sizes; they must match the styles
// the window has for those sizes to fit.
constexpr DWORD frameStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD frameExtendedStyle = WS_EX_CONTROLPARENT;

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

// The room before the title and the description, for the longer of their captions.
int captionWidth(const ViewState& state) {
  // The longer of the two captions plus 8 scaled of gap before the text.
  return std::max(textWidth(state, controlText(state, idTitleCaption)),
                  textWidth(state, controlText(state, idDescriptionCaption))) +
         scaled(state, 8);
}

int closeWidth(const ViewState& state) {
  // At least 100 scaled, else the label without its mnemonic plus 20 scaled.
  return std::max(scaled(state, 100),
                  textWidth(state, withoutMnemonic(controlText(state, idClose))) + scaled(state, 20));
}

// The narrowest the window's content may be: the table, the assistant, the longest line of text
// or the buttons' row, beside their margins.
int minimumContentWidth(const ViewState& state) {
  const int margin = scaled(state, 8);
  // The bottom row: both export buttons, a margin, and Close.
  const int buttons = exportButtonsWidth(state.readingsExport) + margin + closeWidth(state);
  return std::max({tableWidth(state), assistantMinimumWidth(state.assistant),
                   state.layout.widestLine, buttons}) +
         margin * 2;
}

// The work area of the screen the window is on.
RECT workArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return monitor.rcWork;
  }
  // When monitor info fails, the work area of SPI_GETWORKAREA, or this default if that fails too.
  RECT work{0, 0, 1024, 600};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

void setScrollBar(HWND window, int bar, int content, int page, int offset) {
  // Range 0..content-1 with a page of the client's size: content 800 in a client of 600 leaves
  // positions 0 to 200; content no larger than the page leaves nothing to scroll.
  SCROLLINFO scroll{sizeof scroll, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, content - 1),
                    static_cast<UINT>(std::max(page, 0)), offset, 0};
  SetScrollInfo(window, bar, &scroll, TRUE);
}

// One pass of the layout for the client as it is now; asks for another when the scroll
// position had to move or a scroll bar came or went.
void placeContent(ViewState& state) {
  HWND window = state.frame.window;
  ViewLayout& placed = state.layout;
  const int* columnWidth = placed.columnWidth;
  RECT client;
  GetClientRect(window, &client);
  // Columns grow to the current texts before anything is measured from them.
  fitColumns(state);
  const int margin = scaled(state, 8), line = state.frame.line;
  // The content is at least the client's width; a wider content scrolls across.
  const int width = std::max<int>(client.right, minimumContentWidth(state));
  placed.contentWidth = width;
  // The horizontal offset is clamped now, as the width is known; the vertical one only once the
  // content's height is, at the end.
  placed.scrollLeft = clampedOffset(placed.scrollLeft, width, client.right);
  const int scrollTop = placed.scrollTop;
  const int origin = -placed.scrollLeft;  // the content's left edge in the client
  const int caption = captionWidth(state);
  // y is in client coordinates: the content's y minus scrollTop.
  int y = margin - scrollTop;
  const int left = origin + margin, inner = width - 2 * margin;
  place(state, idTitleCaption, left, y, caption, line);
  place(state, idTitle, left + caption, y, inner - caption, line);
  y += line;
  place(state, idDescriptionCaption, left, y, caption, line);
  place(state, idDescription, left + caption, y, inner - caption, line);
  y += line;
  place(state, idStatus, left, y, inner, line);
  y += line;
  place(state, idRoundInfo, left, y, inner, line);
  y += line;
  // The calibration file's text wraps within the inner width, at least one line high.
  const int fileHeight =
      std::max(line, wrappedHeight(state, controlText(state, idCalibrationFile), inner));
  place(state, idCalibrationFile, left, y, inner, fileHeight);
  y += fileHeight + margin;
  const int tableTop = y;
  // Row -1 is the header row.
  for (int row = -1; row < inputCount; ++row) {
    int x = left;
    for (int column = 0; column < columnCount; ++column) {
      const int id = row < 0 ? idHeaderBase + column : inputCellId(row, column);
      // Each control is 6 scaled narrower than its column and 2 shorter than a line, leaving gaps
      // between cells.
      place(state, id, x, y, columnWidth[column] - scaled(state, 6), line - scaled(state, 2));
      if (row >= 0 && column == columnPlot) {
        // The plot column's colour swatch gets the same rectangle as its check box.
        placeSwatch(window, row,
                    RECT{x, y, x + columnWidth[column] - scaled(state, 6),
                         y + line - scaled(state, 2)});
      }
      x += columnWidth[column];
    }
    y += line;
  }
  y += margin;
  place(state, idOutputsCaption, left, y, tableWidth(state), line);
  y += line;
  for (const int id : {idAnalogOutput, idDigitalInput0, idDigitalInput1, idDigitalOutput}) {
    place(state, id, left + scaled(state, 12), y, tableWidth(state) - scaled(state, 12), line);
    y += line;
  }
  // The plot beside the table when it has room there, else below it.
  const int plotLeft = margin * 2 + tableWidth(state);
  const int besideWidth = width - margin - plotLeft;
  // At least 280 scaled beside the table puts the plot there, its top at the table's.
  if (besideWidth >= scaled(state, 280)) {
    const int captionHeight =
        std::max(line, wrappedHeight(state, controlText(state, idPlotCaption), besideWidth));
    place(state, idPlotCaption, origin + plotLeft, tableTop, besideWidth, captionHeight);
    place(state, idPlot, origin + plotLeft, tableTop + captionHeight, besideWidth,
          std::max(scaled(state, 160), y - tableTop - captionHeight));
    // Below whichever ends lower, the table and outputs or the plot.
    y = std::max(y, tableTop + captionHeight + scaled(state, 160));
  } else {
    y += margin;
    const int captionHeight =
        std::max(line, wrappedHeight(state, controlText(state, idPlotCaption), inner));
    place(state, idPlotCaption, left, y, inner, captionHeight);
    y += captionHeight;
    place(state, idPlot, left, y, inner, scaled(state, 220));
    y += scaled(state, 220);
  }
  y += margin;
  const int button = line + scaled(state, 6);
  RECT area{left, y, origin + width - margin, 0};
  // The assistant takes what is left of the client's height, at least what it needs.
  const int rest = client.bottom - (y + scrollTop) - 2 * margin - button;
  // Its steadiness keeps the rows its longest sentence took, so that the panel does not jump.
  placed.steadinessRows =
      std::max(placed.steadinessRows, assistantSteadinessRows(state.assistant, inner));
  area.bottom = y + std::max(assistantMinimumHeight(state.assistant, placed.steadinessRows), rest);
  layoutAssistant(state.assistant, area, placed.steadinessRows);
  y = area.bottom + margin;
  const int closing = closeWidth(state);
  place(state, idClose, origin + width - margin - closing, y, closing, button);
  placeExportButtons(state.readingsExport, left, y, button);
  y += button + margin;
  // Stored in content coordinates, independent of the scroll.
  placed.contentHeight = y + scrollTop;
  // When the content shrank or the client grew, the clamped offset moves: the pass ends before the
  // scroll bars are set and layout places everything again.
  const int top = clampedOffset(scrollTop, placed.contentHeight, client.bottom);
  if (top != scrollTop) {
    placed.scrollTop = top;
    placed.placeAgain = true;
    return;
  }
  // The bars come last, from the final content size; one that appears or goes changes the client
  // for the next pass.
  setScrollBar(window, SB_VERT, placed.contentHeight, client.bottom, placed.scrollTop);
  setScrollBar(window, SB_HORZ, placed.contentWidth, client.right, placed.scrollLeft);
}

// Scrolls the content to `offset` along the bar (kept within what the content has).
void scrollTo(ViewState& state, int bar, int offset) {
  RECT client;
  GetClientRect(state.frame.window, &client);
  ViewLayout& placed = state.layout;
  const bool down = bar == SB_VERT;
  // The offset, content extent and client extent of the chosen bar.
  int& current = down ? placed.scrollTop : placed.scrollLeft;
  offset = clampedOffset(offset, down ? placed.contentHeight : placed.contentWidth,
                         down ? client.bottom : client.right);
  // No layout when clamping leaves the offset where it is.
  if (offset == current) return;
  current = offset;
  layout(state);
}

}  // namespace

bool fitColumns(ViewState& state) {
  // Widths only grow, so texts that got shorter keep their room and columns do not jump between
  // rounds.
  bool grew = false;
  for (int column = 0; column < columnCount; ++column) {
    int needed = textWidth(state, controlText(state, idHeaderBase + column));
    for (int input = 0; input < inputCount; ++input) {
      needed = std::max(needed, textWidth(state, controlText(state, inputCellId(input, column))));
    }
    if (column == columnPlot) {
      // The plot column fits the check box plus a square swatch one line wide and 4 scaled
      // between.
      needed = std::max(needed, systemMetricAt(SM_CXMENUCHECK, state.frame.dpi) +
                                    state.frame.line + scaled(state, 4));
    }
    // 14 scaled of padding, 6 of which placeContent takes off each cell as the gap.
    needed += scaled(state, 14);
    if (needed > state.layout.columnWidth[column]) {
      state.layout.columnWidth[column] = needed;
      grew = true;
    }
  }
  // The lines of one text each: cut nowhere, the content scrolls across to their ends.
  const int caption = captionWidth(state);
  // Title and description lines include their caption; status and round info stand alone.
  const int widest = std::max({caption + textWidth(state, controlText(state, idTitle)),
                               caption + textWidth(state, controlText(state, idDescription)),
                               textWidth(state, controlText(state, idStatus)),
                               textWidth(state, controlText(state, idRoundInfo))}) +
                     scaled(state, 4);
  if (widest > state.layout.widestLine) {
    state.layout.widestLine = widest;
    grew = true;
  }
  return grew;
}

bool fitTexts(ViewState& state) {
  const bool grew = fitColumns(state);
  // inner uses the last placement's content width; true also when the assistant needs more
  // steadiness rows than are kept.
  const int inner = state.layout.contentWidth - 2 * scaled(state, 8);
  return grew || assistantSteadinessRows(state.assistant, inner) > state.layout.steadinessRows;
}

void forgetColumnWidths(ViewState& state) {
  for (int& width : state.layout.columnWidth) width = 0;
  state.layout.widestLine = 0;
  // Two rows is the least the steadiness keeps.
  state.layout.steadinessRows = 2;
}

void layout(ViewState& state) {
  ViewLayout& placed = state.layout;
  // A layout asked for during placement becomes another pass of the running one.
  if (placed.placing) {
    placed.placeAgain = true;
    return;
  }
  placed.placing = true;
  // A scroll bar that comes or goes changes the client: the content is placed again for it.
  for (int pass = 0; pass < 4; ++pass) {
    placed.placeAgain = false;
    placeContent(state);
    if (!placed.placeAgain) break;
  }
  placed.placing = false;
  // The whole client is repainted, background erased, as every control may have moved.
  InvalidateRect(state.frame.window, nullptr, TRUE);
}

void onScroll(ViewState& state, int bar, WPARAM wParam) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(state.frame.window, bar, &info);
  const ViewLayout& placed = state.layout;
  int offset = bar == SB_VERT ? placed.scrollTop : placed.scrollLeft;
  // SB_LINEUP is SB_LINELEFT, SB_TOP is SB_LEFT, and so on.
  switch (LOWORD(wParam)) {
    case SB_LINEUP: offset -= state.frame.line; break;
    case SB_LINEDOWN: offset += state.frame.line; break;
    case SB_PAGEUP: offset -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: offset += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    // nTrackPos is the thumb's position while it is dragged.
    case SB_THUMBPOSITION: offset = info.nTrackPos; break;
    case SB_TOP: offset = 0; break;
    // Past the end on purpose: scrollTo clamps it to the last page.
    case SB_BOTTOM: offset = bar == SB_VERT ? placed.contentHeight : placed.contentWidth; break;
    default: break;
  }
  scrollTo(state, bar, offset);
}

void onMouseWheel(ViewState& state, int bar, int delta) {
  const int offset = bar == SB_VERT ? state.layout.scrollTop : state.layout.scrollLeft;
  // WHEEL_DELTA is 120 per notch: one notch forward (+120) with a line of 20 moves the offset up
  // 60, three lines.
  scrollTo(state, bar, offset - delta * 3 * state.frame.line / WHEEL_DELTA);
}

void showControl(ViewState& state, HWND shown) {
  HWND window = state.frame.window;
  // The window's own child that holds it (an edit inside a combo box is the combo's).
  while (shown != nullptr && GetParent(shown) != window) shown = GetParent(shown);
  if (shown == nullptr || !IsWindowVisible(shown)) return;
  RECT r{}, client{};
  GetWindowRect(shown, &r);
  // Screen to client coordinates; adding the offsets below gives content coordinates for
  // offsetShowing, with a margin kept around the control.
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
  GetClientRect(window, &client);
  ViewLayout& placed = state.layout;
  const int margin = scaled(state, 8);
  const int top = offsetShowing(placed.scrollTop, placed.contentHeight, client.bottom,
                                r.top + placed.scrollTop, r.bottom + placed.scrollTop, margin);
  const int across = offsetShowing(placed.scrollLeft, placed.contentWidth, client.right,
                                   r.left + placed.scrollLeft, r.right + placed.scrollLeft, margin);
  if (top == placed.scrollTop && across == placed.scrollLeft) return;
  placed.scrollTop = top;
  placed.scrollLeft = across;
  layout(state);
}

void limitWindowSize(const ViewState& state, MINMAXINFO& limits) {
  // Any height: the content scrolls.
  const RECT work = workArea(state.frame.window);
  const int dpi = state.frame.dpi;
  // The content's minimum width plus a vertical bar, so the bar never covers content; 240 scaled
  // high.
  RECT frame{0, 0, minimumContentWidth(state) + systemMetricAt(SM_CXVSCROLL, dpi),
             scaled(state, 240)};
  adjustWindowRectAt(frame, frameStyle, frameExtendedStyle, dpi);
  // Never more than the work area, so the minimum size fits the screen.
  limits.ptMinTrackSize.x = std::min<LONG>(frame.right - frame.left, work.right - work.left);
  limits.ptMinTrackSize.y = std::min<LONG>(frame.bottom - frame.top, work.bottom - work.top);
}

void sizeAtStart(ViewState& state) {
  HWND window = state.frame.window;
  const int dpi = state.frame.dpi;
  // Widths are fitted first, so tableWidth and minimumContentWidth measure the current texts.
  fitColumns(state);
  const RECT work = workArea(window);
  const int workWidth = work.right - work.left, workHeight = work.bottom - work.top;
  // Room for the table, three margins and 440 scaled for the plot beside it, plus a vertical bar.
  RECT frame{0, 0,
             std::max(minimumContentWidth(state),
                      tableWidth(state) + scaled(state, 8) * 3 + scaled(state, 440)) +
                 systemMetricAt(SM_CXVSCROLL, dpi),
             0};
  adjustWindowRectAt(frame, frameStyle, frameExtendedStyle, dpi);
  const int width = std::min<int>(frame.right - frame.left, workWidth);
  // First at the work area's full height, to lay out and learn the content's height.
  SetWindowPos(window, nullptr, 0, 0, width, workHeight, SWP_NOMOVE | SWP_NOZORDER);
  layout(state);
  // The whole height, and the bar across when the content is still wider than the window.
  RECT client{};
  GetClientRect(window, &client);
  // The horizontal bar's height is added when the content is still wider than the client.
  const int across = state.layout.contentWidth > client.right ? systemMetricAt(SM_CYHSCROLL, dpi) : 0;
  RECT wanted{0, 0, 0, state.layout.contentHeight + across};
  adjustWindowRectAt(wanted, frameStyle, frameExtendedStyle, dpi);
  const int height = std::min<int>(wanted.bottom - wanted.top, workHeight);
  // Centred in the work area at the final size, then laid out for it.
  SetWindowPos(window, nullptr, work.left + (workWidth - width) / 2,
               work.top + (workHeight - height) / 2, width, height, SWP_NOZORDER);
  layout(state);
}

}  // namespace modacq_view
