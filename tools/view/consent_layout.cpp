/*
 * Computes the consent window's client size and the boxes of its controls from lengths scaled to
 * the dpi. The heading sits at the top, the written lines fill the space down to the buttons, and
 * the buttons are at the bottom, Cancel on the right with Confirm to its left.
 */
#include "tools/view/consent_layout.h"

#include <algorithm>

#include "tools/view/scaled_length.h"

namespace modacq_view {

ConsentSize consentClientSize(int dpi, const ConsentSize& workArea) {
  // Each side is the scaled length unless the work area is smaller, which then gives its own size.
  return {std::min(scaledLength(560, dpi), workArea.width),
          std::min(scaledLength(360, dpi), workArea.height)};
}

int consentHeadingWidth(int dpi, int clientWidth) { return clientWidth - 2 * scaledLength(10, dpi); }

ConsentPlaces consentPlaces(const ConsentMetrics& m) {
  const int pad = scaledLength(10, m.dpi), gap = scaledLength(8, m.dpi);
  const int inner = consentHeadingWidth(m.dpi, m.client.width);
  const int buttonHeight = scaledLength(26, m.dpi);
  // Both buttons share one width: the scaled minimum, or the wider text plus scaled padding.
  const int buttonWidth = std::max({scaledLength(110, m.dpi), m.confirmText + scaledLength(24, m.dpi),
                                    m.cancelText + scaledLength(24, m.dpi)});
  // The heading takes at most half the window: the lines stay in view below it.
  const int headingHeight = std::min(m.headingHeight + scaledLength(4, m.dpi), m.client.height / 2);
  const int buttonsTop = m.client.height - pad - buttonHeight;
  const int linesTop = pad + headingHeight + gap;
  ConsentPlaces p;
  p.heading = {pad, pad, inner, headingHeight};
  // The lines keep at least a scaled height of 24, even when the heading and buttons leave less.
  p.lines = {pad, linesTop, inner, std::max(scaledLength(24, m.dpi), buttonsTop - gap - linesTop)};
  p.cancel = {m.client.width - pad - buttonWidth, buttonsTop, buttonWidth, buttonHeight};
  // Confirm sits one button width and a gap to the left of Cancel.
  p.confirm = {m.client.width - pad - 2 * buttonWidth - gap, buttonsTop, buttonWidth, buttonHeight};
  return p;
}

}  // namespace modacq_view
