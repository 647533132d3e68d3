/*
 * Reads the system's colours and high-contrast state and passes them to windowColours, which picks
 * the window's colours. It also switches a control's visual style off or on to match the theme,
 * and makes GDI pens for a line style. Every value is read when the call is made; nothing is kept
 * between calls.
 */
#include "tools/window/window_colours_win32.h"

#include <uxtheme.h>

#include <vector>

namespace modacq_view {

namespace {

Rgb systemColour(int index) {
  const COLORREF c = GetSysColor(index);
  return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

bool systemHighContrast() {
  // SystemParametersInfoW needs cbSize filled in before the call; a failed call counts as no high
  // contrast.
  HIGHCONTRASTW contrast{sizeof contrast, 0, nullptr};
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) != FALSE &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

}  // namespace

WindowColours currentWindowColours(bool forced) {
  const SystemColours system{systemColour(COLOR_WINDOW), systemColour(COLOR_WINDOWTEXT),
                             systemColour(COLOR_GRAYTEXT)};
  // When forced is true the short-circuit skips the system query.
  return windowColours(forced || systemHighContrast(), system);
}

void followHighContrast(HWND control, bool highContrast) {
  // A class list naming no class of any style (Wine keeps no empty name).
  if (highContrast) SetWindowTheme(control, L" ", L" ");
  else SetWindowTheme(control, nullptr, nullptr);
}

HPEN createLinePen(Rgb colour, LineStyle style, int width) {
  const std::vector<int> lengths = dashLengths(style, width);
  // An empty dash list means a solid line, so a plain pen is enough.
  if (lengths.empty()) return CreatePen(PS_SOLID, width, colourRef(colour));
  const std::vector<DWORD> dashes(lengths.begin(), lengths.end());
  const LOGBRUSH brush{BS_SOLID, colourRef(colour), 0};
  // PS_USERSTYLE takes the dash and gap lengths from the array; flat ends keep each dash as long
  // as given instead of lengthening it by a cap.
  return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_ROUND,
                      static_cast<DWORD>(width), &brush, static_cast<DWORD>(dashes.size()),
                      dashes.data());
}

}  // namespace modacq_view
