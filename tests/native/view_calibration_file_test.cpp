// The line that says what the driver read from sens_dat.dat: found or not, where, and per input
// which lines give its gain, offset and label; the values in force behind the computed column.
#include <gtest/gtest.h>

#include <string>

#include "tools/view/calibration_in_force.h"

namespace modacq_view {
namespace {

using modacq_assistant::FileError;
using modacq_assistant::FileErrorKind;

LoadReport bench(bool found, std::string file = {}, FileError error = {}) {
  LoadReport r;
  r.loaded = true;
  r.currentFolder = L"C:\\Labo";
  const char* names[inputCount] = {"Voltage", "Voltage Average", "Voltage Range", "", "", "",
                                   "pH", "Temperature", "Potential"};
  for (int i = 0; i < inputCount; ++i) {
    r.measurementName[i] = names[i];
    r.present[i] = names[i][0] != '\0';
  }
  r.calibrationFileFound = found;
  r.calibrationFile = std::move(file);
  r.calibrationFileError = std::move(error);
  return r;
}

TEST(CalibrationFileLine, SaysWhetherTheFileWasFoundAndWhichLinesGiveWhat) {
  struct Case {
    const char* what;
    LoadReport report;
    Language language;
    std::wstring line;
  };
  const Case cases[] = {
      {"no file", bench(false), Language::English,
       L"No sens_dat.dat in C:\\Labo: every input has gain 1, offset 0 and its measurement name "
       L"as label"},
      // The file read as the driver reads it: where that fails, the defaults, and why, the file
      // named by its name in the folder.
      {"unreadable", bench(true, "", {FileErrorKind::AccessDenied, "Acc\xC3\xA8s refus\xC3\xA9",
                                      "C:\\Labo\\sens_dat.dat", 5}),
       Language::French,
       L"sens_dat.dat dans C:\\Labo n'a pas pu \u00EAtre lu (ce compte n'a pas le droit de lire "
       L"sens_dat.dat) : chaque entr\u00E9e a ses valeurs par d\u00E9faut"},
      {"held open for writing",
       bench(true, "", {FileErrorKind::SharingViolation, "in use", "C:\\Labo\\sens_dat.dat", 32}),
       Language::English,
       L"sens_dat.dat in C:\\Labo is held open for writing by another program: the driver could "
       L"not read it and gives every input its defaults"},
      {"too large, no error of the system's",
       bench(true, "", {FileErrorKind::TooLarge, "", "C:\\Labo\\sens_dat.dat", 0}),
       Language::English,
       L"sens_dat.dat in C:\\Labo could not be read (sens_dat.dat is 2 GB or more: too large for "
       L"this program to read; a calibration file holds only a few lines): every input has its "
       L"defaults"},
      {"no memory", bench(true, "", {FileErrorKind::NoMemory, "", "C:\\Labo\\sens_dat.dat", 0}),
       Language::French,
       L"sens_dat.dat dans C:\\Labo n'a pas pu \u00EAtre lu (la m\u00E9moire a manqu\u00E9 pour "
       L"lire sens_dat.dat : fermez d'autres programmes et r\u00E9essayez) : chaque entr\u00E9e a "
       L"ses valeurs par d\u00E9faut"},
      {"another error, by its number",
       bench(true, "", {FileErrorKind::Other, "", "C:\\Labo\\sens_dat.dat", 1117}),
       Language::French,
       L"sens_dat.dat dans C:\\Labo n'a pas pu \u00EAtre lu (le syst\u00E8me indique : erreur Windows "
       L"1117) : chaque entr\u00E9e a ses valeurs par d\u00E9faut"},
      {"lines that reach nobody", bench(true, "Humidity:2:0\r\n"), Language::English,
       L"sens_dat.dat found in C:\\Labo (1 line). No line reaches the inputs present: they have "
       L"their defaults."},
      // "Voltage Range" holds "Voltage": line 2 reaches inputs 0 and 2, after line 1 gave input
      // 0 all three; a line without colons sets no label.
      {"lines per input",
       bench(true, "Voltage==>U:2:0.5\r\nVoltage Range:3:1\r\npH==>acidity::\r\npH==>x\r\n"),
       Language::French,
       L"sens_dat.dat trouv\u00E9 dans C:\\Labo (4 lignes). Entr\u00E9e 0 : la ligne 2 donne "
       L"gain et d\u00E9calage, \u00E9tiquette de la ligne 1 ; Entr\u00E9e 2 : la ligne 2 "
       L"donne gain et d\u00E9calage ; Entr\u00E9e 6 : \u00E9tiquette de la ligne 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(calibrationFileText(calibrationInForce(c.report), c.language), c.line);
  }
}

TEST(CalibrationFileLine, AFileTheDriverCouldNotReadGivesNothingInForce) {
  // The bytes another read got are never used: the driver read none of them.
  const CalibrationInForce c = calibrationInForce(
      bench(true, "Voltage:2:0.5\r\n", {FileErrorKind::SharingViolation, "", "C:\\Labo\\sens_dat.dat"}));
  EXPECT_EQ(c.lineCount, 0u);
  EXPECT_EQ(c.inputs[0].gain, 1.0);
  EXPECT_EQ(c.inputs[0].offset, 0.0);
  EXPECT_EQ(c.inputs[0].label, "Voltage");
}

TEST(CalibrationFileLine, TheValuesInForceAreTheFilesForPresentInputsOnly) {
  const CalibrationInForce c =
      calibrationInForce(bench(true, "pH==>acidity:0.5:-1\r\nVoltage:2:0\r\n"));
  EXPECT_EQ(c.inputs[6].gain, 0.5);
  EXPECT_EQ(c.inputs[6].offset, -1.0);
  EXPECT_EQ(c.inputs[6].label, "acidity");
  EXPECT_EQ(c.inputs[0].gain, 2.0);
  EXPECT_EQ(c.inputs[8].gain, 1.0);
  EXPECT_EQ(c.inputs[8].label, "Potential");
  EXPECT_EQ(c.inputs[3].gain, 1.0);  // no sensor: no line reaches it
  EXPECT_FALSE(c.present[3]);
}

}  // namespace
}  // namespace modacq_view
