// Where the administrator's consent window and its controls go: the window at most the screen's
// work area (at 200 % on 1024 x 600 its lines scroll), the heading above the lines it will
// write, the buttons at the bottom right, as wide as their texts. Portable: the Win32 file
// measures the texts and makes the controls.
#pragma once

#include "tools/view/layout_box.h"

namespace modacq_view {

struct ConsentSize {
  int width = 0, height = 0;
};

// The client area the window asks for in a work area of that size.
ConsentSize consentClientSize(int dpi, const ConsentSize& workArea);

// The width the heading is wrapped in, in a client area that wide.
int consentHeadingWidth(int dpi, int clientWidth);

struct ConsentMetrics {
  int dpi = 96;
  ConsentSize client;
  int headingHeight = 0;  // the heading wrapped in consentHeadingWidth
  int confirmText = 0, cancelText = 0;  // the buttons' texts' widths
};

struct ConsentPlaces {
  Box heading, lines, confirm, cancel;
};

ConsentPlaces consentPlaces(const ConsentMetrics& metrics);

}  // namespace modacq_view
