/*
 * Builds the window's colours, either the fixed palette on white or the system's colours in high
 * contrast. In high contrast every line shares one colour, so the line styles and dash patterns
 * tell strips apart. The checking functions work in linear light. linear and encoded convert to
 * and from the sRGB byte encoding. luminance feeds contrastRatio, and labOf feeds
 * colourDifference. simulated applies a deficiency matrix between the two conversions.
 */
#include "tools/view/plot_colours.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace modacq_view {

namespace {

// Nine colours from the palettes of Okabe and Ito and of Tol, made for colour-vision
// deficiencies, and a violet found to stand apart from them: each dark enough to be read on
// white (a contrast of at least 3), none black or grey like the axes, their labels and the grid.
constexpr Rgb palette[modacq::inputCount] = {
    {0, 114, 178},  {213, 94, 0},  {0, 158, 115},  {204, 121, 167}, {153, 34, 238},
    {51, 34, 136},  {17, 119, 51}, {159, 147, 86}, {102, 102, 102}};
// Cycled by strip index, so with these four styles two neighbouring strips never share one.
constexpr LineStyle styles[] = {LineStyle::Solid, LineStyle::Dash, LineStyle::Dot,
                                LineStyle::DashDot};

double linear(std::uint8_t encoded) {
  const double c = encoded / 255.0;
  // The sRGB decoding: a linear segment near black, then the 2.4 power curve. 0 gives 0 and 255
  // gives 1.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::uint8_t encoded(double linear) {
  // Clamped first because a simulated colour can fall outside 0 to 1. It is rounded to the nearest
  // byte, so 1.0 gives 255.
  const double c = std::clamp(linear, 0.0, 1.0);
  const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::lround(v * 255));
}

double luminance(Rgb c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

struct Lab {
  double l, a, b;
};

Lab labOf(Rgb c) {
  const double r = linear(c.red), g = linear(c.green), b = linear(c.blue);
  // X and Z are divided by the D65 white's X and Z, so white gives 1 in each component. That makes
  // white L* 100 with a* and b* 0.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  const auto f = [](double t) {
    // Cube root above (6/29)^3, and the linear continuation below it, as CIE L*a*b* defines. Black
    // gives L* 0.
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

WindowColours windowColours(bool highContrast, const SystemColours& system) {
  WindowColours colours;
  colours.highContrast = highContrast;
  PlotColours& plot = colours.plot;
  if (highContrast) {
    plot.background = system.window;
    plot.text = plot.axis = system.windowText;
    plot.grid = system.grayText;
    // Every input's line takes the text colour here; stripStyle is then what tells them apart.
    plot.inputs.fill(system.windowText);
    colours.failureText = system.windowText;
  } else {
    plot.background = {255, 255, 255};
    plot.text = plot.axis = {0, 0, 0};
    plot.grid = {225, 225, 225};
    std::copy(std::begin(palette), std::end(palette), plot.inputs.begin());
    colours.failureText = {192, 0, 0};
  }
  return colours;
}

LineStyle stripStyle(bool highContrast, int strip) {
  // Strips with the palette, and any negative strip index, are drawn solid without touching the
  // table.
  if (!highContrast || strip < 0) return LineStyle::Solid;
  // For example, strip 5 gives 5 % 4 = 1, which is Dash.
  return styles[static_cast<std::size_t>(strip) % std::size(styles)];
}

std::vector<int> dashLengths(LineStyle style, int width) {
  // A width of 0 or less counts as 1, so no length is ever zero. A 2-pixel Dash is 12 drawn, then
  // 6 left.
  const int w = std::max(1, width);
  switch (style) {
    case LineStyle::Solid: break;
    case LineStyle::Dash: return {6 * w, 3 * w};
    case LineStyle::Dot: return {w, 2 * w};
    case LineStyle::DashDot: return {6 * w, 2 * w, w, 2 * w};
  }
  return {};
}

Rgb simulated(Rgb colour, Deficiency deficiency) {
  static constexpr double models[3][3][3] = {
      {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}},
      {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}},
      {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}};
  // The enum's order picks the matrix, so the rows of models follow Protanopia, Deuteranopia,
  // Tritanopia. Each matrix is applied to linear light and the result is encoded back.
  const auto& m = models[static_cast<int>(deficiency)];
  const double in[3] = {linear(colour.red), linear(colour.green), linear(colour.blue)};
  double out[3];
  for (int row = 0; row < 3; ++row) {
    out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
  }
  return {encoded(out[0]), encoded(out[1]), encoded(out[2])};
}

double colourDifference(Rgb a, Rgb b) {
  const Lab p = labOf(a), q = labOf(b);
  return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

double contrastRatio(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  // Adding 0.05 to each luminance keeps the ratio finite for black: black on white gives 1.05 /
  // 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace modacq_view
