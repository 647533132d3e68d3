// Drives modacq-view from another process, as a teacher's clicks would, and reads back what its
// controls show: the end-to-end checks of the window and the poses of its screenshots.
//
//   view_driver bench LANG               the stand-in's bench: nine inputs, values, plot, close
//   view_driver missing LANG             the window alone in a folder: the driver file missing
//   view_driver scenario LANG KIND       KIND noInterface or noSensor, from a stand-in scenario
//   view_driver unplug LANG              the interface unplugged while the window reads it
//   view_driver calibrate LANG           the assistant through its controls (builds that have it)
//   view_driver sensorgone LANG         the assistant's write checked after its sensor has gone
//   view_driver copy LANG                the table copied to the clipboard as the table shows it,
//                                        the plotted readings saved (--save-readings)
//   view_driver names LANG               names outside Windows-1252: a file named on the command
//                                        line, a folder typed with half a surrogate pair
//   view_driver plotReach LANG           nine inputs plotted: every strip reached by scrolling
//   view_driver keyboard LANG            the keyboard alone: the tab order in reading order, the
//                                        plot's check boxes, the mnemonics, a calibration by keys
//   view_driver screenReader LANG        the names and roles read back through oleacc, the table's
//                                        cells with their headings, the plot's text, the outcome
//                                        line announced
//   view_driver dpi LANG                 moved to screens of 144 and 192 dpi and back: laid out
//                                        again, the focus kept in view
//   view_driver hang LANG                a vendor call that never returns: said, values old
//   view_driver contrast LANG            --high-contrast over the prefix's dark colours: the
//                                        system's colours only, and again when they change
//   view_driver elevated LANG LINKED FOLDER  the program run as administrator started directly
//   view_driver elevate LANG PROGRAM FOLDER ASKS  the window's administrator's write and undo,
//                                        PROGRAM installed under Program Files
//   view_driver pose WHAT LANG READY DONE  WHAT bench, plot, calibration, lost, written, undone or contrast: the window brought to that
//                                        state, READY written, held until DONE exists
//
// Prints each failed check and ends with exit code 1 if one failed. LANG is en or fr: the
// window is started with --lang LANG, and its texts are compared with the table's. Each
// scenario is a file of its own (view_NAME.cpp) over the harness of view_harness.h.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/view/view_checks.h"
#include "tests/view/view_harness.h"

using namespace view_test;

int main(int argc, char** argv) {
  const std::wstring program = binFolder() + L"\\modacq-view.exe";
  const std::string mode = argc > 1 ? argv[1] : "";
  const std::string language = argc > 2 ? argv[2] : "en";
  int code = 2;
  if (mode == "bench") {
    code = benchCheck(program, language);
  } else if (mode == "copy") {
    code = copyCheck(program, language);
  } else if (mode == "heldOpen") {
    code = heldOpenCheck(program, language);
  } else if (mode == "calibrate") {
    code = calibrateCheck(program, language);
  } else if (mode == "missing") {
    code = missingCheck(program, language);
  } else if (mode == "scenario" && argc > 3) {
    code = scenarioCheck(program, language, argv[3]);
  } else if (mode == "layout") {
    code = layoutCheck(program, language);
  } else if (mode == "plotReach") {
    code = plotReachCheck(program, language);
  } else if (mode == "dpi") {
    code = dpiCheck(program, language);
  } else if (mode == "names") {
    code = namesCheck(program, language);
  } else if (mode == "keyboard") {
    code = keyboardCheck(program, language);
  } else if (mode == "screenReader") {
    code = screenReaderCheck(program, language);
  } else if (mode == "sensorgone") {
    code = sensorGoneCheck(program, language);
  } else if (mode == "hang") {
    code = hangCheck(program, language);
  } else if (mode == "contrast") {
    code = contrastCheck(program, language);
  } else if (mode == "unplug") {
    code = unplugCheck(program, language);
  } else if (mode == "elevated" && argc > 4) {
    code = elevatedCheck(program, language, wide(argv[3]), wide(argv[4]));
  } else if (mode == "elevate" && argc > 5) {
    code = elevateCheck(wide(argv[3]), language, wide(argv[4]), wide(argv[5]));
  } else if (mode == "pose" && argc > 5) {
    code = pose(program, argv[2], argv[3], wide(argv[4]), wide(argv[5]));
  } else {
    std::printf("usage: view_driver bench|missing|unplug|copy LANG | scenario LANG KIND | pose WHAT LANG READY DONE\n");
  }
  std::printf("view_driver %s %s: %s\n", mode.c_str(), language.c_str(),
              code == 0 ? "passed" : "FAILED");
  return code;
}
