// The window's own colours: the plot's palette, which teachers with the common colour-vision
// deficiencies still tell apart, and the line styles; in a high-contrast theme the system's
// colours only, the plot's inputs then told apart by their styles and names; the colour of a
// failure. And the means to check them: a simulation of the three deficiencies, a colour
// difference and a contrast ratio. Portable.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "contract/driver_contract.h"

namespace modacq_view {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class LineStyle { Solid, Dash, Dot, DashDot };

// The system's colours the window takes in a high-contrast theme (GetSysColor).
struct SystemColours {
  Rgb window;      // COLOR_WINDOW: the plot's background
  Rgb windowText;  // COLOR_WINDOWTEXT: texts, axes, lines
  Rgb grayText;    // COLOR_GRAYTEXT: the plot's grid
};

struct PlotColours {
  Rgb background, text, axis, grid;
  std::array<Rgb, modacq::inputCount> inputs;  // each input's line, title, name and square
};

// The colours the window draws itself: the plot's, and the assistant's line when it says a
// failure (on the button face, as every static text of the window).
struct WindowColours {
  bool highContrast = false;
  PlotColours plot;
  Rgb failureText;
};

// On white, the palette; in a high-contrast theme, the system's colours.
WindowColours windowColours(bool highContrast, const SystemColours& system);

// The style of the line in the plot's strip-th strip from the top. A strip never shares its value
// axis with another, so with the palette each line is solid; in high contrast, where every line
// has the text's colour, no two neighbouring strips share a style.
LineStyle stripStyle(bool highContrast, int strip);

// A dashed style as lengths drawn and left, alternately, for a pen width pixels wide; empty for
// Solid. Each length grows with the width, so that the pattern stays readable at any dpi.
std::vector<int> dashLengths(LineStyle style, int width);

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

// How a colour looks to a person with the whole deficiency (the models of Machado, Oliveira and
// Fernandes, 2009, at severity 1, applied to linear light).
Rgb simulated(Rgb colour, Deficiency deficiency);

// The distance of two colours in CIE L*a*b* (CIE76, D65 white): about 2 is the least a person
// sees side by side; plotted lines are told apart at a glance from about 10.
double colourDifference(Rgb a, Rgb b);

// The contrast ratio of two colours as the web's accessibility guidelines define it, 1 to 21.
double contrastRatio(Rgb a, Rgb b);

}  // namespace modacq_view
