// The window's colours read from the system: whether Windows is in a high-contrast theme, its
// colours, and the choice tools/view/plot_colours.h makes from them; and the GDI pens and
// brushes of a colour.
#pragma once

#include <windows.h>

#include "tools/view/plot_colours.h"

namespace modacq_view {

inline COLORREF colourRef(Rgb c) { return RGB(c.red, c.green, c.blue); }

// The theme as it is now; forced (the window's --high-contrast) takes the high-contrast colours
// whatever the theme.
WindowColours currentWindowColours(bool forced);

// In high contrast, control drawn without the visual style, in the system's colours alone (a
// style's own text colour could be that of another theme); otherwise with it.
void followHighContrast(HWND control, bool highContrast);

// A pen of the colour and style, width pixels wide (dashed pens of any width are drawn as
// geometric pens, which GDI alone dashes beyond one pixel).
HPEN createLinePen(Rgb colour, LineStyle style, int width);

}  // namespace modacq_view
