// The stand-in's bench: the nine inputs, their values and the plot, each ticked input in a strip
// of its own, and the window a window program.
#include <set>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"
#include "tools/window/plot_win32.h"

namespace view_test {
namespace {

// The program is a window program: the system makes it no console.
void checkNoConsole(const std::wstring& program) {
  HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  check(image != nullptr, "modacq-view.exe cannot be read");
  if (image == nullptr) return;
  // A data-file mapping sets the low bit of the handle; the image starts below it.
  const auto* base = reinterpret_cast<const unsigned char*>(reinterpret_cast<UINT_PTR>(image) & ~UINT_PTR(3));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  check(nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI,
        "modacq-view.exe is not a window program (subsystem " +
            std::to_string(nt->OptionalHeader.Subsystem) + ")");
  // Its manifest: run as the account that starts it, without virtualisation, on the Windows
  // versions it names (Windows 10 and 11 among them).
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = found != nullptr ? LoadResource(image, found) : nullptr;
  const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  const std::string manifest = bytes != nullptr ? std::string(bytes, SizeofResource(image, found)) : "";
  check(manifest.find("requestedExecutionLevel level=\"asInvoker\"") != std::string::npos,
        "the manifest asks no asInvoker");
  check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos,
        "the manifest names no Windows 10");
  FreeLibrary(image);
}

struct PixelCount {
  std::size_t colours = 0;
  std::size_t notWhite = 0;
  std::size_t total = 0;
};

// What the plot shows on the screen, read from the screen itself.
PixelCount plotPixels(const View& view) {
  PixelCount count;
  const Picture picture = capture(GetDlgItem(view.window, idPlot));
  const std::set<std::uint32_t> colours(picture.pixels.begin(), picture.pixels.end());
  for (const std::uint32_t p : picture.pixels) {
    if (p != 0xFFFFFF) ++count.notWhite;
  }
  count.colours = colours.size();
  count.total = picture.pixels.size();
  return count;
}

// Three inputs ticked of the bench's six, their ranges orders of magnitude apart (a sine of
// 250000, the pH sensor's slow drifts around 70000 and 150000): each fills a strip of its own.
// An unticked input's square is left hollow.
void checkThreeStrips(View& view, const std::string& what) {
  const std::uint32_t ticked = swatchColour(view, 1);
  for (const int input : {1, 2, 7}) tick(view, input, false);
  Sleep(2000);
  check(swatchColour(view, 1) != ticked, what + ": input 1 unticked, its square still filled");
  checkStrips(view, {0, 6, 8}, true, what + ", three ticked");
  tick(view, 1, true);
  Sleep(1000);
  check(swatchColour(view, 1) == ticked, what + ": input 1 ticked again, its square not filled");
}

// Each input's row: its index, its labels, and values where a sensor is present.
void checkRows(const View& view, const bool (&present)[9], const std::string& what) {
  const wchar_t* labels[9] = {L"C0:Voltage", L"C0:Voltage Average", L"C0:Voltage Range", L"--",
                              L"--", L"--", L"C2:pH", L"C2:Temperature", L"C2:Potential"};
  for (int input = 0; input < 9; ++input) {
    const std::string row = what + ": input " + std::to_string(input);
    check(controlText(view, inputCellId(input, columnIndex)) == std::to_wstring(input), row + " index");
    check(controlText(view, inputCellId(input, columnLiveLabel)) == labels[input],
          row + " nea shows \"" + narrow(controlText(view, inputCellId(input, columnLiveLabel))) + "\"");
    // nead: the stored label, the measurement name without a calibration file.
    if (present[input]) {
      check(controlText(view, inputCellId(input, columnStoredLabel)) == labels[input],
            row + " nead shows \"" + narrow(controlText(view, inputCellId(input, columnStoredLabel))) + "\"");
    }
    const std::wstring raw = controlText(view, inputCellId(input, columnRaw));
    const std::wstring calibrated = controlText(view, inputCellId(input, columnCalibrated));
    if (present[input]) {
      check(isNumber(raw) && isNumber(calibrated),
            row + " values \"" + narrow(raw) + "\", \"" + narrow(calibrated) + "\"");
    } else {
      check(raw == L"--" && calibrated == L"--", row + " absent, shows \"" + narrow(raw) + "\"");
    }
  }
}

}  // namespace

// The middle of the input's colour square beside its check box.
std::uint32_t swatchColour(const View& view, int input) {
  const Picture square = capture(GetDlgItem(view.window, swatchIdBase + input));
  if (square.pixels.empty()) return 0xFF000000;  // no such square: matches no pixel
  return square.pixels[static_cast<std::size_t>(square.height / 2 * square.width + square.width / 2)];
}

Rows rowsOf(const Picture& picture, std::uint32_t colour) {
  Rows rows;
  for (int y = 0; y < picture.height; ++y) {
    bool found = false;
    for (int x = 0; x < picture.width && !found; ++x) {
      found = picture.pixels[static_cast<std::size_t>(y * picture.width + x)] == colour;
    }
    if (!found) continue;
    if (rows.first < 0) rows.first = y;
    rows.last = y;
    ++rows.count;
  }
  return rows;
}

// The bench's inputs as the window shows them, once each present input has a reading.
void checkBench(View& view, Language language, const std::string& what, bool plotInView) {
  const bool present[9] = {true, true, true, false, false, false, true, true, true};
  const bool read = waitUntil([&] {
    for (int input = 0; input < 9; ++input) {
      if (present[input] && !isNumber(controlText(view, inputCellId(input, columnRaw)))) return false;
    }
    return true;
  }, 60000);
  check(read, what + ": the present inputs got no reading");
  checkRows(view, present, what);
  // Input 2 is a constant 100000 raw, without calibration file its ead too.
  check(controlText(view, inputCellId(2, columnCalibrated)) == L"100000", what + ": input 2 ead");
  check(controlText(view, idTitle).find(L"PowerLink") != std::wstring::npos,
        what + ": title \"" + narrow(controlText(view, idTitle)) + "\"");
  check(!controlText(view, idDescription).empty(), what + ": no description");
  check(controlText(view, int(idHeaderBase) + columnIndex) == textOf(Text::columnInput, language),
        what + ": the table's header is not in the language asked");
  check(controlText(view, idClose) == textOf(Text::closeButton, language), what + ": close button");
  check(controlText(view, idAnalogOutput).find(fillIn(textOf(Text::analogOutput, language), {L"0"})) == 0,
        what + ": analog output \"" + narrow(controlText(view, idAnalogOutput)) + "\"");
  check(!controlText(view, idDigitalInput1).empty(), what + ": digital input 1");
  // A few rounds later the plot holds lines of several colours on its white ground (where the
  // plot is on the screen without scrolling).
  if (!plotInView) return;
  Sleep(3000);
  const PixelCount pixels = plotPixels(view);
  check(pixels.colours >= 4 && pixels.notWhite > pixels.total / 200 &&
            pixels.notWhite < pixels.total / 2,
        what + ": the plot shows " + std::to_string(pixels.colours) + " colours, " +
            std::to_string(pixels.notWhite) + " of " + std::to_string(pixels.total) +
            " pixels drawn");
}

// Each plotted input is drawn in the colour of its square, in a band of its own: the bands top
// to bottom in the inputs' order, none overlapping. With varying, each input's line also
// crosses most of its band, whatever the size of its values beside the others'.
void checkStrips(const View& view, const std::vector<int>& inputs, bool varying, const std::string& what) {
  const Picture plot = capture(GetDlgItem(view.window, idPlot));
  std::set<std::uint32_t> colours;
  Rows previous;
  for (const int input : inputs) {
    const std::string strip = what + ": input " + std::to_string(input) + "'s strip";
    const std::uint32_t colour = swatchColour(view, input);
    check(colours.insert(colour).second, strip + ": its square has another input's colour");
    const Rows rows = rowsOf(plot, colour);
    check(rows.count > 0, strip + ": no pixel of its square's colour in the plot");
    if (rows.count == 0) continue;
    check(previous.count == 0 || rows.first > previous.last,
          strip + ": rows " + std::to_string(rows.first) + " to " + std::to_string(rows.last) +
              ", not below the strip before it (" + std::to_string(previous.last) + ")");
    const int band = plot.height / static_cast<int>(inputs.size());
    check(rows.last - rows.first < band, strip + " spans " + std::to_string(rows.last - rows.first) +
                                             " rows, more than a band's " + std::to_string(band));
    if (varying) {
      check(rows.count * 2 > band, strip + ": its line holds " + std::to_string(rows.count) +
                                       " rows of a band's " + std::to_string(band) + ": flat");
    }
    previous = rows;
  }
}

int benchCheck(const std::wstring& program, const std::string& language) {
  checkNoConsole(program);
  const std::wstring folder = freshFolder(L"bench");
  View view = startView(program, language, folder, L"");
  if (view.window == nullptr) return 1;
  checkBench(view, languageOf(language), "bench " + language);
  checkStrips(view, {0, 1, 2, 6, 7, 8}, false, "bench " + language);
  checkThreeStrips(view, "bench " + language);
  closeView(view, "bench " + language);
  return verdict();
}

}  // namespace view_test
