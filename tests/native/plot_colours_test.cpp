// The window's colours: the plot's inputs told apart by everyone (normal sight and the three
// common colour-vision deficiencies, simulated) and from the axes and the ground they are drawn
// on; in a high-contrast theme only the system's colours, the strips then told apart by style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/view/plot_colours.h"

namespace {

using namespace modacq_view;

// Plotted lines and their names are told apart at a glance from about this difference.
constexpr double apartAtAGlance = 12;
constexpr Deficiency deficiencies[] = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                       Deficiency::Tritanopia};

// Windows' high-contrast black and white themes.
const SystemColours highContrastBlack{{0, 0, 0}, {255, 255, 255}, {63, 242, 63}};
const SystemColours highContrastWhite{{255, 255, 255}, {0, 0, 0}, {96, 0, 0}};
const SystemColours classic{{255, 255, 255}, {0, 0, 0}, {109, 109, 109}};
const Rgb classicButtonFace{240, 240, 240};  // behind the window's texts

// The least difference of two colours, as seen with normal sight and each deficiency.
double leastDifference(Rgb a, Rgb b) {
  double least = colourDifference(a, b);
  for (const Deficiency d : deficiencies) {
    least = std::min(least, colourDifference(simulated(a, d), simulated(b, d)));
  }
  return least;
}

TEST(WindowColours, TheSimulationAndTheDifferenceMeasureWhatTheyShould) {
  EXPECT_NEAR(colourDifference({0, 0, 0}, {255, 255, 255}), 100, 0.01);
  EXPECT_NEAR(contrastRatio({0, 0, 0}, {255, 255, 255}), 21, 0.01);
  for (const Deficiency d : deficiencies) {
    for (const Rgb grey : {Rgb{0, 0, 0}, Rgb{128, 128, 128}, Rgb{255, 255, 255}}) {
      EXPECT_EQ(simulated(grey, d), grey) << static_cast<int>(d);  // greys look the same to all
    }
  }
  // Pairs anyone else tells apart at once that look alike with one deficiency: the checks
  // below would refuse them.
  struct Alike {
    Rgb a, b;
    Deficiency deficiency;
  };
  for (const Alike& c : {Alike{{220, 0, 0}, {0, 160, 0}, Deficiency::Deuteranopia},
                         Alike{{200, 0, 0}, {90, 90, 0}, Deficiency::Protanopia},
                         Alike{{0, 153, 0}, {0, 153, 102}, Deficiency::Tritanopia}}) {
    EXPECT_GT(colourDifference(c.a, c.b), 3 * apartAtAGlance);
    EXPECT_LT(colourDifference(simulated(c.a, c.deficiency), simulated(c.b, c.deficiency)),
              apartAtAGlance)
        << static_cast<int>(c.deficiency);
  }
}

TEST(WindowColours, EveryInputIsReadOnItsGroundAndNoTwoLookAlikeToAnyone) {
  const WindowColours colours = windowColours(false, classic);
  const PlotColours& plot = colours.plot;
  EXPECT_EQ(plot.background, (Rgb{255, 255, 255}));
  for (int i = 0; i < modacq::inputCount; ++i) {
    const Rgb c = plot.inputs[i];
    EXPECT_GE(contrastRatio(c, plot.background), 3.0) << "input " << i;
    // Its line and name are not taken for the axes, their labels or the grid.
    for (const Rgb drawnBeside : {plot.background, plot.axis, plot.text, plot.grid}) {
      EXPECT_GE(leastDifference(c, drawnBeside), apartAtAGlance) << "input " << i;
    }
    for (int j = i + 1; j < modacq::inputCount; ++j) {
      EXPECT_GE(leastDifference(c, plot.inputs[j]), apartAtAGlance) << "inputs " << i << ", " << j;
    }
  }
  // The assistant's failure on the button face.
  EXPECT_GE(contrastRatio(colours.failureText, classicButtonFace), 4.5);
  EXPECT_GE(leastDifference(colours.failureText, classic.windowText), apartAtAGlance);
  for (int strip = 0; strip < modacq::inputCount; ++strip) {
    EXPECT_EQ(stripStyle(false, strip), LineStyle::Solid) << strip;  // each strip its own axis
  }
}

TEST(WindowColours, AHighContrastThemeGivesOnlyTheSystemsColoursAndStylesTellTheStripsApart) {
  for (const SystemColours& theme : {highContrastBlack, highContrastWhite}) {
    const WindowColours colours = windowColours(true, theme);
    const PlotColours& plot = colours.plot;
    EXPECT_TRUE(colours.highContrast);
    EXPECT_EQ(plot.background, theme.window);
    EXPECT_EQ(plot.text, theme.windowText);
    EXPECT_EQ(plot.axis, theme.windowText);
    EXPECT_EQ(plot.grid, theme.grayText);
    EXPECT_EQ(colours.failureText, theme.windowText);
    for (const Rgb input : plot.inputs) EXPECT_EQ(input, theme.windowText);
  }
  for (int strip = 1; strip < modacq::inputCount; ++strip) {
    EXPECT_NE(stripStyle(true, strip), stripStyle(true, strip - 1)) << strip;
  }
}

TEST(WindowColours, DashesGrowWithThePenSoThatThePatternStaysReadable) {
  EXPECT_TRUE(dashLengths(LineStyle::Solid, 3).empty());
  std::vector<std::vector<int>> seen;
  for (const LineStyle style : {LineStyle::Dash, LineStyle::Dot, LineStyle::DashDot}) {
    const std::vector<int> thin = dashLengths(style, 1), wide = dashLengths(style, 4);
    ASSERT_FALSE(thin.empty());
    EXPECT_EQ(thin.size() % 2, 0u);  // drawn and left in pairs
    ASSERT_EQ(thin.size(), wide.size());
    for (std::size_t k = 0; k < thin.size(); ++k) EXPECT_EQ(wide[k], 4 * thin[k]);
    for (const std::vector<int>& other : seen) EXPECT_NE(thin, other);
    seen.push_back(thin);
  }
}

}  // namespace
