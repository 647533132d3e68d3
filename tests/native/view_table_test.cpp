// The window's table and what is taken away from it, as the window keeps them from the load and
// the rounds: the cells both the window and the copied table show, the outputs' lines, which
// inputs are plotted and saved, and how the reading thread tells whether sens_dat.dat was found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/client/conversions/input_list.h"
#include "tests/native/fake_file_system.h"
#include "tools/view/output_lines.h"
#include "tools/view/plot_choice.h"
#include "tools/view/readings_export.h"

namespace modacq_view {
namespace {

constexpr auto en = Language::English;
constexpr auto fr = Language::French;

CalibrationInForce calibrationWith(int input, double gain, double offset) {
  CalibrationInForce calibration;
  calibration.inputs[input].gain = gain;
  calibration.inputs[input].offset = offset;
  return calibration;
}

RoundReport roundReading(int number, int input, std::int32_t raw, double calibrated) {
  RoundReport round;
  round.generation = 1;
  round.round = number;
  round.seconds = number;
  round.read[input] = true;
  round.raw[input] = raw;
  round.calibrated[input] = calibrated;
  round.liveLabel[input] = "pH";
  round.storedLabel[input] = "pH \xE9talonn\xE9";
  return round;
}

TEST(TableCells, TheComputedCellIsTheRawReadingThroughTheFileWithTheDriversDecimals) {
  TableRow rows[inputCount];
  startRows(rows, calibrationWith(2, 0.001, 0.05));
  EXPECT_FALSE(rows[2].read);
  keepRound(rows, roundReading(1, 2, 2048, 7.050000000000001));
  ASSERT_TRUE(rows[2].read);
  EXPECT_EQ(rawCellText(rows[2]), L"2048");
  EXPECT_EQ(calibratedCellText(rows[2], en), L"7.050");
  EXPECT_EQ(expectedCellText(rows[2], en), L"2.098");
  EXPECT_EQ(expectedCellText(rows[2], fr), L"2,098");
  // An input the file leaves at its defaults counts whole raw readings.
  keepRound(rows, roundReading(2, 0, -1567, -1567));
  EXPECT_EQ(expectedCellText(rows[0], en), L"-1567");
  // The copied table says what the cells say.
  const std::wstring copied = tableCopyText(rows, fr);
  EXPECT_NE(copied.find(L"\t2048\t" + calibratedCellText(rows[2], fr) + L"\t" +
                        expectedCellText(rows[2], fr) + L"\r\n"),
            std::wstring::npos);
}

TEST(TableCells, ARoundKeepsTheLastReadingOfAnInputItDidNotRead) {
  TableRow rows[inputCount];
  startRows(rows, calibrationWith(2, 0.001, 0));
  keepRound(rows, roundReading(1, 2, 2048, 2.048));
  RoundReport labelsOnly;
  labelsOnly.liveLabel[2] = "Temperature";
  keepRound(rows, labelsOnly);
  EXPECT_EQ(rows[2].liveLabel, "Temperature");
  EXPECT_EQ(rows[2].storedLabel, "");
  EXPECT_TRUE(rows[2].read);
  EXPECT_EQ(rows[2].raw, 2048);
  // A new load forgets the readings and takes the new file's calibration.
  startRows(rows, calibrationWith(2, 0.0002, 1));
  EXPECT_FALSE(rows[2].read);
  EXPECT_EQ(rows[2].gain, 0.0002);
  EXPECT_EQ(rows[2].offset, 1);
  EXPECT_EQ(rows[2].liveLabel, "");
}

TEST(OutputLines, EachLineNamesItselfThenTheDriversLabelAndValue) {
  Outputs o;
  o.analogOutputLabel = "Tension (V)";
  o.analogOutput = 2.5;
  o.digitalInputLabel[0] = "Entr\xE9" "e 1";
  o.digitalInput[0] = 1;
  o.digitalInputLabel[1] = "";
  o.digitalInput[1] = 0;
  o.digitalOutputLabel = "Relais";
  o.digitalOutput = -1;
  const OutputLines english = outputLines(o, en);
  EXPECT_EQ(english.analogOutput, L"Analog output 0  Tension (V): 2.5");
  EXPECT_EQ(english.digitalInput[0], L"Digital input 0  Entr\u00E9e 1: 1");
  EXPECT_EQ(english.digitalInput[1], L"Digital input 1  : 0");
  EXPECT_EQ(english.digitalOutput, L"Digital output 0  Relais: -1");
  const OutputLines french = outputLines(o, fr);
  EXPECT_EQ(french.analogOutput, L"Sortie analogique 0  Tension (V) : 2.5");
  EXPECT_EQ(french.digitalInput[1], L"Entr\u00E9e num\u00E9rique 1   : 0");
  EXPECT_EQ(french.digitalOutput, L"Sortie num\u00E9rique 0  Relais : -1");
}

TEST(PlotChoice, EverySensorAtTheFirstLoadThenTheTeachersChoice) {
  struct Case {
    int generation;
    bool present, chosenBefore;
    bool set, chosenAfter;
  };
  const Case cases[] = {
      {1, true, false, true, true},    // plotted at first
      {1, false, true, true, false},   // nothing to plot
      {2, true, false, false, false},  // unticked by the teacher: stays so
      {2, true, true, false, true},
      {3, false, true, true, false},   // its sensor is gone: unticked
  };
  for (const Case& c : cases) {
    bool chosen = c.chosenBefore;
    EXPECT_EQ(choosePlotAtLoad(c.generation, c.present, chosen), c.set) << c.generation;
    EXPECT_EQ(chosen, c.chosenAfter) << c.generation << c.present << c.chosenBefore;
  }
}

TEST(ReadingsKept, TheFileHoldsThePlottedInputsUnderTheirLabels) {
  ReadingsKept kept;
  forgetReadings(kept, calibrationWith(0, 0.001, 0));
  bool chosen[inputCount] = {true, true, false, true};
  bool present[inputCount] = {true, true, true, false};
  RoundReport round = roundReading(1, 0, 7050, 7.05);
  round.liveLabel[1] = "Voltage";  // no stored label: the measurement names it
  round.liveLabel[2] = "Temperature";
  round.readingMs = 120;
  const LocalTime time{2024, 3, 5, 14, 7, 1, 250};
  keepReadings(kept, round, chosen, present, time, 300);
  EXPECT_TRUE(kept.plotted[0]);
  EXPECT_TRUE(kept.plotted[1]);
  EXPECT_FALSE(kept.plotted[2]);  // unticked
  EXPECT_FALSE(kept.plotted[3]);  // no sensor
  const std::vector<CsvInput> inputs = csvInputsOf(kept);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].input, 0);
  EXPECT_EQ(inputs[0].label, "pH \xE9talonn\xE9");
  EXPECT_EQ(inputs[1].input, 1);
  EXPECT_EQ(inputs[1].label, "Voltage");
  ASSERT_EQ(kept.stamps.size(), 1u);
  EXPECT_EQ(kept.stamps[0].round, 1);
  EXPECT_EQ(kept.stamps[0].time.second, 1);
  EXPECT_EQ(kept.stamps[0].readingMs, 120);
  // Rounds older than the history's window go with their readings; a load forgets them all.
  keepReadings(kept, roundReading(400, 0, 7000, 7.0), chosen, present, time, 300);
  ASSERT_EQ(kept.stamps.size(), 1u);
  EXPECT_EQ(kept.stamps[0].round, 400);
  forgetReadings(kept, calibrationWith(0, 0.001, 0));
  EXPECT_TRUE(kept.stamps.empty());
  EXPECT_FALSE(kept.rows[0].read);
}

TEST(CalibrationFileRead, FoundWhenThereEvenWhenItCouldNotBeRead) {
  using modacq_assistant_test::FakeFolder;
  using modacq_assistant_test::fakeFileSystem;
  const std::string path = "/labo/sens_dat.dat";
  struct Case {
    const char* what;
    bool there, held, readsFail;
    bool found;
    bool failed;
  };
  const Case cases[] = {
      {"absent", false, false, false, false, false},
      {"there", true, false, false, true, false},
      {"held open for writing", true, true, false, true, true},
      {"refused", true, false, true, true, true},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    folder.entries["/labo"] = {modacq_assistant::EntryKind::Folder, "", 0};
    if (c.there) folder.entries[path] = {modacq_assistant::EntryKind::File, "1 0.001 0\r\n", 0};
    if (c.held) folder.heldForWriting.insert(path);
    folder.failReads = c.readsFail;
    LoadReport report;
    report.currentFolder = L"/labo";
    readCalibrationFile(report, fakeFileSystem(folder));
    EXPECT_EQ(report.calibrationFileFound, c.found) << c.what;
    EXPECT_EQ(modacq_assistant::failed(report.calibrationFileError), c.failed) << c.what;
    EXPECT_EQ(report.calibrationFile, c.there && !c.failed ? "1 0.001 0\r\n" : "") << c.what;
  }
}

TEST(InputList, NumbersInASentence) {
  EXPECT_EQ(modacq_client::inputListText({}), L"");
  EXPECT_EQ(modacq_client::inputListText({4}), L"4");
  EXPECT_EQ(modacq_client::inputListText({0, 3, 8}), L"0, 3, 8");
}

}  // namespace
}  // namespace modacq_view
