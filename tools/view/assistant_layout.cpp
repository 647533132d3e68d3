#include "tools/view/assistant_layout.h"

#include <algorithm>

#include "tools/view/scaled_length.h"
#include "tools/view/view_ids.h"

namespace modacq_view {

namespace {

struct Lengths {
  int pad, gap, line, control;
  int dpi;
  int scaled(int pixels) const { return scaledLength(pixels, dpi); }
};

Lengths lengthsOf(const AssistantMetrics& m) {
  const int control = m.line - scaledLength(3, m.dpi);
  return {scaledLength(10, m.dpi), scaledLength(6, m.dpi), m.line, control, m.dpi};
}

// The row of Preview, Write, Undo and the administrator's button: each at least 190 pixels at
// 96 dpi, wider where its text needs.
int actionWidth(const Lengths& l, int textWidth) {
  return std::max(l.scaled(190), textWidth + l.scaled(20));
}

// A caption as wide as given at 96 dpi, wider where its text needs (a larger font).
int captionWidth(const Lengths& l, int pixels, int textWidth) {
  return std::max(l.scaled(pixels), textWidth + l.scaled(8));
}

struct FirstRow {
  int inputCaption, folderX, folderCaption;
};

// The input's caption and list, then the folder's caption; the folder's field takes the rest.
FirstRow firstRowOf(const AssistantMetrics& m, const Lengths& l, int left) {
  const int inputCaption = captionWidth(l, 80, m.texts.inputCaption);
  return {inputCaption, left + inputCaption + l.scaled(260),
          captionWidth(l, 260, m.texts.folderCaption)};
}

int steadinessRows(const AssistantMetrics& m) { return std::max(2, m.steadinessRows); }

}  // namespace

// The rows of controls with their gaps, the steadiness's and the outcome's two lines, two lines
// of details at least, the virtual copy's two lines, pads.
int assistantHeightNeeded(const AssistantMetrics& m) {
  const Lengths l = lengthsOf(m);
  return (14 + steadinessRows(m)) * l.line + 9 * l.gap + 2 * l.pad;
}

// The widest row: the four buttons side by side, or the input and folder row.
int assistantWidthNeeded(const AssistantMetrics& m) {
  const Lengths l = lengthsOf(m);
  int buttons = 3 * l.gap;
  for (const int text : {m.texts.preview, m.texts.write, m.texts.undo, m.texts.elevate}) {
    buttons += actionWidth(l, text);
  }
  const FirstRow first = firstRowOf(m, l, 0);
  const int labelRow = captionWidth(l, 200, std::max(m.texts.valueCaption, m.texts.labelCaption)) +
                       l.scaled(200) + 2 * l.gap + m.texts.reset + l.scaled(24);
  return std::max({buttons, first.folderX + first.folderCaption + l.scaled(160), labelRow}) +
         2 * l.pad;
}

std::vector<Placement> assistantPlacements(const AssistantMetrics& m, const Box& area) {
  const Lengths l = lengthsOf(m);
  const int pad = l.pad, gap = l.gap, line = l.line, control = l.control;
  std::vector<Placement> placed;
  auto place = [&](int id, int x, int y, int w, int h) { placed.push_back({id, {x, y, w, h}}); };
  const int areaRight = area.left + area.width, areaBottom = area.top + area.height;
  place(idAssistantCaption, area.left, area.top, area.width, area.height);
  const int left = area.left + pad, right = areaRight - pad;
  const int caption = captionWidth(l, 200, std::max(m.texts.valueCaption, m.texts.labelCaption));
  const int field = l.scaled(120);
  // Buttons as wide as the widest of their texts needs, at least 150 pixels at 96 dpi.
  int button = l.scaled(150);
  for (const int text : {m.texts.take1, m.texts.take2, m.texts.setAside}) {
    button = std::max(button, text + l.scaled(20));
  }
  int y = area.top + line;
  const FirstRow first = firstRowOf(m, l, left);
  place(idAssistantInputCaption, left, y + gap / 2, first.inputCaption, control);
  place(idAssistantInput, left + first.inputCaption, y, l.scaled(240), line * 8);
  place(idAssistantFolderCaption, first.folderX, y + gap / 2, first.folderCaption, control);
  place(idAssistantFolder, first.folderX + first.folderCaption, y,
        std::max(0, right - first.folderX - first.folderCaption), control);
  y += line + gap;
  for (int which = 0; which < 2; ++which) {
    place(which == 0 ? idAssistantValue1Caption : idAssistantValue2Caption, left, y + gap / 2,
          caption, control);
    place(which == 0 ? idAssistantValue1 : idAssistantValue2, left + caption, y, field, control);
    place(which == 0 ? idAssistantTake1 : idAssistantTake2, left + caption + field + gap, y, button,
          control);
    const int pointX = left + caption + field + button + 2 * gap;
    place(which == 0 ? idAssistantPoint1 : idAssistantPoint2, pointX, y + gap / 2,
          std::max(0, right - pointX), control);
    y += line + gap;
  }
  const int steadiness = steadinessRows(m) * line;
  place(idAssistantSteadiness, left, y, right - left, steadiness - l.scaled(3));
  y += steadiness;
  place(idAssistantGainOffset, left, y, right - left, control);
  y += line;
  place(idAssistantLabelCaption, left, y + gap / 2, caption, control);
  place(idAssistantLabel, left + caption, y, l.scaled(200), control);
  const int resetX = left + caption + l.scaled(200) + 2 * gap;
  place(idAssistantReset, resetX, y, std::max(0, right - resetX), control);
  y += line + gap;
  int x = left;
  const std::pair<int, int> actions[] = {{idAssistantPreview, m.texts.preview},
                                         {idAssistantWrite, m.texts.write},
                                         {idAssistantUndo, m.texts.undo},
                                         {idAssistantElevate, m.texts.elevate}};
  for (const auto& [id, text] : actions) {
    const int w = actionWidth(l, text);
    place(id, x, y, w, control + gap);
    x += w + gap;
  }
  y += line + 2 * gap;
  // The outcome's line: always in view, above the details, two lines tall for long reasons.
  place(idAssistantOutcome, left, y, right - left, 2 * line);
  y += 2 * line + gap;
  const int virtualHeight = 2 * line;
  const int detailsBottom = areaBottom - pad - virtualHeight - gap;
  place(idAssistantReport, left, y, right - left, std::max(line, detailsBottom - y));
  y = std::max(y + line, detailsBottom) + gap;
  place(idAssistantVirtual, left, y, right - left - button - gap, virtualHeight);
  place(idAssistantSetAside, right - button, y, button, control + gap);
  return placed;
}

std::wstring withoutMnemonic(std::wstring_view text) {
  std::wstring plain(text);
  plain.erase(std::remove(plain.begin(), plain.end(), L'&'), plain.end());
  return plain;
}

}  // namespace modacq_view
