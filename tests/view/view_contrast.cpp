// The window in a high-contrast theme (its --high-contrast, since Wine cannot turn the theme on,
// with the dark system colours contrast_test.sh sets in the prefix): the plot and the static
// texts drawn in the system's colours only, a failure said in words and not in red, and the
// same colours again once the window is told the theme changed.
#include <cstdlib>
#include <set>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"
#include "tools/view/plot_colours.h"

namespace view_test {
namespace {

// A system colour as the pixels of capture() hold it (0xRRGGBB).
std::uint32_t pixelOf(COLORREF c) {
  return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
}

std::uint32_t system(int index) { return pixelOf(GetSysColor(index)); }

struct Shares {
  std::size_t total = 0;
  std::size_t others = 0;  // pixels of none of the colours asked (the edges of smoothed text)
  std::vector<std::size_t> of;  // pixels of each colour asked
};

Shares sharesOf(const Picture& picture, const std::vector<std::uint32_t>& colours) {
  Shares shares;
  shares.total = picture.pixels.size();
  shares.of.assign(colours.size(), 0);
  for (const std::uint32_t p : picture.pixels) {
    bool counted = false;
    for (std::size_t k = 0; k < colours.size() && !counted; ++k) {
      if (p == colours[k]) {
        ++shares.of[k];
        counted = true;
      }
    }
    if (!counted) ++shares.others;
  }
  return shares;
}

// The plot on the system's window colour, its axes and lines in its window text, its grid in
// its grey text; none of the palette's colours, nor the white the plot has outside the theme.
void checkPlot(const View& view, const std::string& what) {
  const std::uint32_t window = system(COLOR_WINDOW), text = system(COLOR_WINDOWTEXT),
                      grey = system(COLOR_GRAYTEXT);
  Shares shares;
  waitUntil([&] {
    shares = sharesOf(capture(GetDlgItem(view.window, idPlot)), {window, text, grey});
    return shares.total > 0 && shares.of[0] * 2 > shares.total;
  }, 10000);
  check(shares.total > 0 && shares.of[0] * 2 > shares.total,
        what + ": the plot's ground is not the system's window colour (" +
            std::to_string(shares.of.empty() ? 0 : shares.of[0]) + " of " +
            std::to_string(shares.total) + " pixels)");
  if (shares.of.size() < 3) return;
  check(shares.of[1] > shares.total / 100, what + ": the plot shows " + std::to_string(shares.of[1]) +
                                               " pixels of the system's window text");
  check(shares.of[2] > 0, what + ": the plot's grid is not in the system's grey text");
  check(shares.others * 20 < shares.total,
        what + ": " + std::to_string(shares.others) + " of the plot's pixels are of other colours");
  const modacq_view::WindowColours palette = modacq_view::windowColours(false, {});
  const Picture plot = capture(GetDlgItem(view.window, idPlot));
  const std::set<std::uint32_t> shown(plot.pixels.begin(), plot.pixels.end());
  for (const modacq_view::Rgb c : palette.plot.inputs) {
    const std::uint32_t p = static_cast<std::uint32_t>(c.red) << 16 | c.green << 8 | c.blue;
    check(shown.count(p) == 0, what + ": the plot shows a colour of the palette");
  }
}

// A static text: the system's window text on its button face, as every text of the window.
void checkStatic(const View& view, int id, const std::string& what) {
  const Shares shares =
      sharesOf(capture(GetDlgItem(view.window, id)), {system(COLOR_BTNFACE), system(COLOR_WINDOWTEXT)});
  check(shares.of.size() == 2 && shares.of[0] * 2 > shares.total && shares.of[1] > 10 &&
            shares.others * 5 < shares.total,
        what + ": a static text is not drawn in the system's colours");
}

}  // namespace

int contrastCheck(const std::wstring& program, const std::string& language) {
  const Language lang = languageOf(language);
  // The theme set for this test: dark, so that the window's own white and black cannot pass.
  check(GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0) && GetSysColor(COLOR_WINDOWTEXT) == RGB(255, 255, 255),
        "contrast: the prefix's colours are not the dark ones set for the test");
  const std::wstring folder = freshFolder(L"contrast");
  View view = startView(program, language, folder, L"", L" --high-contrast");
  if (view.window == nullptr) return 1;
  checkBench(view, lang, "contrast " + language, false);
  Sleep(2000);
  checkPlot(view, "contrast " + language);
  checkStatic(view, idTitleCaption, "contrast " + language + ", the title's caption");

  // A failure: said by its first word, in the text's colour rather than red.
  checkOutcome(view, assistantLine(Text::assistantSaysInputChosen, lang, {L"0"}), "contrast, the input");
  click(view, idAssistantTake1);
  checkOutcome(view, failureLine(Text::assistantSaysNeedValue, lang, {L"1"}), "contrast, no value typed");
  Sleep(500);
  check(redPixels(view, idAssistantOutcome) == 0, "contrast: a failure is drawn in red");
  checkStatic(view, idAssistantOutcome, "contrast " + language + ", the failure");

  // The theme said changed: read again, it is still the high-contrast one the window was asked
  // for. (Under Wine a program's change of the system's colours reaches no other process, so a
  // new theme itself cannot be shown here.)
  SendMessageW(view.window, WM_SYSCOLORCHANGE, 0, 0);
  SendMessageW(view.window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  Sleep(1000);
  checkPlot(view, "contrast " + language + ", the theme said changed");
  closeView(view, "contrast " + language);
  return verdict();
}

}  // namespace view_test
