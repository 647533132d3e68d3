// modacq-probe run as a child process, as a user runs it: its output and exit code on
// scenarios of the stand-in given through PASCO_SIM_SCENARIO.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/win32/probe_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace probe_runs;

// The fields of a table row: separated by two blanks or more.
std::vector<std::string> columnsOf(const std::string& row) {
  std::vector<std::string> columns;
  // Splitting on runs of two or more blanks keeps a label with single blanks whole: "   0   0
  // C0:U (V)" gives "0", "0" and "C0:U (V)". The leading run yields an empty first token, which
  // the check below drops.
  const std::regex gap("  +");
  for (std::sregex_token_iterator it(row.begin(), row.end(), gap, -1), end; it != end; ++it) {
    if (!it->str().empty()) columns.push_back(it->str());
  }
  return columns;
}

// An Xplorer (every input labelled by nead): three measurements on channel 0, nothing on
// channel 1, three on channel 2 at the ends of their ranges. Texts in JSON: code points 0-255
// are the Windows-1252 bytes.
const char* benchScenario = R"({
  "sleep": false, "logCalls": false,
  "devices": [{"index": 0, "productId": 3}],
  "channels": [
    {"exist": 1, "sensorName": "Voltage Sensor", "sampleSize": 4,
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Temp\u00e9rature"}],
     "signals": [{"kind": "constant", "value": 10000},
                 {"kind": "constant", "value": -250},
                 {"kind": "constant", "value": 197121}]},
    {"exist": 0},
    {"exist": 1, "sensorName": "pH Sensor", "sampleSize": 4,
     "measurements": [{"name": "pH"}, {"name": "Potential"}, {"name": "Conductivity"}],
     "signals": [{"kind": "constant", "value": 700},
                 {"kind": "constant", "value": -524288},
                 {"kind": "constant", "value": 16777215}]}
  ]})";

// Each test gets a fresh folder named by the process id. It holds scenario.json, which the child
// finds through PASCO_SIM_SCENARIO, and it is also the child's working folder.
class Probe : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("modacq_probe_test_" + std::to_string(GetCurrentProcessId()));
    // Clearing first removes whatever an earlier process with the same id left behind, so every
    // test starts from an empty folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    useScenario(benchScenario);
  }
  void TearDown() override {
    std::error_code ignored;  // a program just ended may hold a file for a moment
    fs::remove_all(folder, ignored);
  }
  // The path stays the same, so a later call replaces the bench for every probe run after it in
  // the same test.
  void useScenario(const std::string& json) {
    scenario = folder / "scenario.json";
    writeFile(scenario, json);
  }
  // The probe of the build, run in the test's own folder (so a calibration file there is the
  // one the module reads), in English whatever the language of Windows unless the arguments
  // choose another.
  ChildRun probe(const std::string& arguments) {
    // --lang goes first here. Tests that check another language or the default one call probeAsIs
    // instead.
    return probeAsIs("--lang en " + arguments);
  }
  ChildRun probeAsIs(const std::string& arguments) {
    return runProgram(binDir() / "modacq-probe.exe", arguments, scenario, folder);
  }
  fs::path folder;
  fs::path scenario;
};

// One expected row of the input table, as the six columns of text the probe prints, in the same
// order.
struct InputRow {
  int index;
  const char* channel;
  const char* neaLabel;
  const char* neadLabel;
  const char* raw;
  const char* calibrated;
};

// For each expected input, the last output line with six columns whose first column is that index
// is kept. The heading row also has six columns but begins with a word, so it never matches. When
// no line matches, the empty vector fails the comparison and the whole output is printed.
void expectInputRows(const ChildRun& run, const std::vector<InputRow>& rows) {
  for (const InputRow& r : rows) {
    std::vector<std::string> row;
    for (const std::string& line : linesOf(run.out)) {
      const std::vector<std::string> columns = columnsOf(line);
      if (columns.size() == 6 && columns[0] == std::to_string(r.index)) row = columns;
    }
    const std::vector<std::string> expected = {std::to_string(r.index), r.channel, r.neaLabel,
                                               r.neadLabel, r.raw, r.calibrated};
    EXPECT_EQ(row, expected) << "input " << r.index << "\n" << run.out;
  }
}

TEST_F(Probe, ShowsTitleInputsAndOutputsAsAHostSeesThem) {
  const ChildRun run = probe("");
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  EXPECT_NE(run.out.find("Title:       VelmoranXplorer\n"), std::string::npos) << run.out;
  // "é" of the module's Windows-1252 text shown in UTF-8.
  EXPECT_NE(run.out.find("Description: DLL (32 bits) pour Velmoran,Xplorer, Orlanne, "
                         "17 f\xC3\xA9vrier 2016\n"),
            std::string::npos)
      << run.out;
  // Without a calibration file, raw and calibrated are equal and both labels are the nea ones.
  // Inputs are numbered three per channel, so channel 1, which has no sensor, is inputs 3 to 5,
  // all "--", and channel 2 is inputs 6 to 8.
  expectInputRows(run, {{0, "0", "C0:Voltage", "C0:Voltage", "10000", "10000"},
                        {1, "0", "C0:Current", "C0:Current", "-250", "-250"},
                        {2, "0", "C0:Temp\xC3\xA9rature", "C0:Temp\xC3\xA9rature", "197121",
                         "197121"},
                        {3, "1", "--", "--", "--", "--"},
                        {4, "1", "--", "--", "--", "--"},
                        {5, "1", "--", "--", "--", "--"},
                        {6, "2", "C2:pH", "C2:pH", "700", "700"},
                        {7, "2", "C2:Potential", "C2:Potential", "-524288", "-524288"},
                        {8, "2", "C2:Conductivity", "C2:Conductivity", "16777215", "16777215"}});
  EXPECT_NE(run.out.find("sortie analogique fictive"), std::string::npos);
  EXPECT_NE(run.out.find("EB fictive 1"), std::string::npos);
  EXPECT_NE(run.out.find("Protect. points aberrants?"), std::string::npos);
  // The line saying that the interface answered goes to stderr, not to stdout.
  EXPECT_NE(run.err.find("Xplorer"), std::string::npos) << run.err;
}

TEST_F(Probe, TheTableShowsTheCalibrationFileOfTheCurrentFolder) {
  // "1,5" is no number: input 1 keeps gain 1 and takes the offset.
  writeFile(folder / "sens_dat.dat",
            "Voltage==>U (V):2:0.5\r\nCurrent:1,5:3\r\nPotential:1:0.1\r\n"
            "Temp\xE9rature==>\xB0" "C:1:-0.25\r\n");
  const ChildRun run = probe("");
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  // Traced with gain and offset from the file: input 0 is 10000 × 2 + 0.5 = 20000.5 under label "U
  // (V)"; input 1 is -250 × 1 + 3 = -247; input 2 is 197121 − 0.25 = 197120.75 under the new
  // label; input 7 is -524288 + 0.1.
  expectInputRows(run, {{0, "0", "C0:Voltage", "C0:U (V)", "10000", "20000.5"},
                        {1, "0", "C0:Current", "C0:Current", "-250", "-247"},
                        {2, "0", "C0:Temp\xC3\xA9rature", "C0:\xC2\xB0" "C", "197121",
                         "197120.75"},
                        {3, "1", "--", "--", "--", "--"},
                        // All the digits of the double nearest -524287.9.
                        {7, "2", "C2:Potential", "C2:Potential", "-524288", "-524287.9"}});
}

TEST_F(Probe, WatchWritesOneCsvRowPerRoundWithExactValues) {
  useScenario(R"({"sleep": false, "logCalls": false,
    "devices": [{"index": 0, "productId": 3}],
    "channels": [
      {"exist": 1, "measurements": [{"name": "Voltage"}],
       "signals": [{"kind": "ramp", "start": 100, "step": 10}]},
      {"exist": 0},
      {"exist": 1, "measurements": [{"name": "pH"}, {"name": "Potential"}],
       "signals": [null, {"kind": "constant", "value": -524288}]}]})");
  // Gain 1 and offset 0.1 for inputs 0 and 7. Input 6 ("pH") has a null signal, but it is not
  // asked for.
  writeFile(folder / "sens_dat.dat", "Voltage:1:0.1\nPotential:1:0.1\n");
  // Inputs 0, 3 and 7: the ramp, an input on the empty channel 1, and the constant on channel 2.
  const ChildRun run = probe("--watch --inputs 0,3,7 --count 3 --interval 0 --csv readings.csv");
  ASSERT_EQ(run.exitCode, 0u) << run.err;

  const std::vector<std::string> rows = linesOf(withoutCarriageReturns(
      readFile(folder / "readings.csv")));
  // One heading line and then one row per round, with nothing after them.
  ASSERT_EQ(rows.size(), 4u) << readFile(folder / "readings.csv");
  // The heading starts with the UTF-8 byte order mark and names each input by its index and nea
  // label, with "--" for the input without a sensor.
  EXPECT_EQ(rows[0],
            "\xEF\xBB\xBFtimestamp,round,input 0 C0:Voltage,input 3 --,input 7 C2:Potential,"
            "duration (ms)");
  // The groups are the timestamp to the millisecond, the round number, the three input cells
  // (which may be empty), and the duration as a decimal or exponent number.
  const std::regex row(
      R"((\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}),(\d+),([^,]*),([^,]*),([^,]*),([0-9.e+-]+))");
  // Each round is one new acquisition of each input: the ramp moves on by one step.
  const double voltage[3] = {110, 120, 130};
  // Row 0 is the heading, so the rounds are rows 1 to 3, and their numbers start at 1.
  for (int round = 1; round <= 3; ++round) {
    std::smatch cells;
    ASSERT_TRUE(std::regex_match(rows[round], cells, row)) << rows[round];
    EXPECT_EQ(cells[2].str(), std::to_string(round));
    // volatile keeps the compiler from folding the sum at build time. It is done at run time as a
    // double addition, e.g. 110 + 0.1, and the text parsed back must equal it exactly.
    volatile double offset = 0.1;  // computed as the module does, in double
    const double expected0 = voltage[round - 1] + offset;
    const double expected7 = -524288.0 + offset;
    EXPECT_EQ(std::strtod(cells[3].str().c_str(), nullptr), expected0) << rows[round];
    EXPECT_EQ(cells[4].str(), "") << "an input without sensor is an empty cell";
    EXPECT_EQ(std::strtod(cells[5].str().c_str(), nullptr), expected7) << rows[round];
    // Only the sign of the duration is checked, since its value depends on the machine.
    EXPECT_GE(std::strtod(cells[6].str().c_str(), nullptr), 0.0);
  }
  // The console shows the same rounds.
  EXPECT_NE(run.out.find("-524287.9"), std::string::npos) << run.out;
  EXPECT_EQ(linesOf(run.out).size(), 3u + 1u + 3u) << run.out;  // title block, heading, rounds
}

// The same file is checked twice: once found as sens_dat.dat in the working folder and once
// through an explicit path elsewhere. Both runs must explain it alike.
TEST_F(Probe, CheckCalibrationExplainsMatchesAndNearMisses) {
  const std::string file =
      "Voltage==>U (V):2:0.5\r\n"
      "voltage:5:5\r\n"
      "Temperature:1:1\r\n"
      "Current:1,5:3\r\n";
  writeFile(folder / "sens_dat.dat", file);
  fs::create_directories(folder / "elsewhere");
  writeFile(folder / "elsewhere" / "other.dat", file);
  const std::string explicitPath = (folder / "elsewhere" / "other.dat").string();
  for (const std::string& arguments :
       {std::string("--check-calibration"), "--check-calibration \"" + explicitPath + "\""}) {
    const ChildRun run = probe(arguments);
    EXPECT_EQ(run.exitCode, 0u) << arguments << "\n" << run.err;
    for (const char* phrase : {
             "Line 1: \"Voltage==>U (V):2:0.5\"",
             "matches input 0 \"Voltage\"",
             "sets input 0 \"Voltage\": gain 2 offset 0.5 label \"U (V)\"",
             "near miss: input 0 \"Voltage\": the name differs only in case",
             "near miss: input 2 \"Temp\xC3\xA9rature\": the name differs only in accents",
             "a decimal comma: use a point",
             "input 3 (channel 1, measurement 0) no measurement name (no sensor)",
         }) {
      EXPECT_NE(run.out.find(phrase), std::string::npos)
          << arguments << ": no \"" << phrase << "\" in\n" << run.out;
    }
  }
}

// Each case checks the exit code and that stderr holds exactly one line naming the cause. In the
// cases, 1 is for arguments, 3 for no interface, and 4 for a file that cannot be read or written.
TEST_F(Probe, ExitCodesExplainWhatHappened) {
  struct Case {
    const char* what;
    const char* arguments;
    const char* scenario;  // null: the bench
    DWORD exitCode;
    const char* explanation;
  } cases[] = {
      {"no interface", "", R"({"sleep": false, "devices": []})", 3, "no interface"},
      {"missing calibration file", "--check-calibration no_such_file.dat", nullptr, 4,
       "no_such_file.dat"},
      {"missing default calibration file", "--check-calibration", nullptr, 4, "sens_dat.dat"},
      {"CSV in a folder that does not exist", "--watch --count 1 --csv no\\such\\folder.csv",
       nullptr, 4, "no\\such\\folder.csv"},
      {"unknown option", "--frobnicate", nullptr, 1, "--frobnicate"},
      {"bad input list", "--watch --inputs 0,9", nullptr, 1, "--inputs"},
      {"repeated input", "--watch --inputs 2,2", nullptr, 1, "--inputs"},
      {"count without watch", "--count 3", nullptr, 1, "--watch"},
      {"count not a number", "--watch --count x", nullptr, 1, "--count"},
      {"language not known", "--lang de", nullptr, 1, "--lang"},
      {"language without its name", "--watch --lang", nullptr, 1, "--lang"},
      // Told in the language asked for, wherever --lang stands.
      {"in French", "--frobnicate --lang fr", nullptr, 1, "argument inconnu \"--frobnicate\""},
  };
  for (const Case& c : cases) {
    // The scenario is reset every round because the first case replaces the bench with an empty
    // device list.
    useScenario(c.scenario ? c.scenario : benchScenario);
    const ChildRun run = probe(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err;
    const std::vector<std::string> errLines = linesOf(run.err);
    // ASSERT ends the loop at the first case whose stderr is not exactly one line, so the
    // following find never reads past the vector.
    ASSERT_EQ(errLines.size(), 1u) << c.what << ": " << run.err;
    EXPECT_NE(errLines[0].find(c.explanation), std::string::npos) << c.what << ": " << run.err;
  }
  // The CSV case under no\such must fail without making that folder in the working folder.
  EXPECT_FALSE(fs::exists(folder / "no"));
}

// File names typed outside the ANSI code page reach the files as typed: the CSV file written
// and the calibration file checked are the ones named, never a look-alike beside them.
TEST_F(Probe, FileNamesOutsideWindows1252AreKeptAsTyped) {
  const std::string lodz = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
  const std::string names[] = {lodz + ".csv", "\xE6\xB8\xAC\xE5\xAE\x9A.csv",
                               "\xCE\xA9 \xE2\x82\xAC.csv"};  // Łódź, 測定, Ω €
  for (const std::string& name : names) {
    const ChildRun run =
        probe("--watch --inputs 0 --count 1 --interval 0 --csv \"" + name + "\"");
    EXPECT_EQ(run.exitCode, 0u) << name << "\n" << run.err;
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(folder)) made.push_back(entry.path().filename());
    // The folder may hold only scenario.json and the CSV file. A name mangled through the ANSI
    // code page would show up as a third entry, or in place of the right one.
    EXPECT_EQ(made.size(), 2u) << name << ": only the scenario and the CSV file";
    // wideOf gives the UTF-16 name, so the path built here is exactly the name typed, whatever the
    // ANSI code page.
    const fs::path file = folder / wideOf(name);
    EXPECT_TRUE(fs::exists(file)) << name;
    // The first 12 bytes are the three of the byte order mark and the nine of "timestamp".
    EXPECT_EQ(readFile(file).substr(0, 12), "\xEF\xBB\xBFtimestamp") << name;
    // Removing the file keeps the count of two valid for the next name.
    fs::remove(file);
  }
  // The file named, and a look-alike of the ANSI code page that must not be read.
  fs::create_directories(folder / wideOf(lodz));
  // The plain ASCII look-alike folder sits beside the folder that is named.
  fs::create_directories(folder / "Lodz");
  writeFile(folder / wideOf(lodz) / "sens_dat.dat", "Voltage==>U (V):2:0.5\r\n");
  // The look-alike holds a different line, so finding that line in the output would show that the
  // wrong file was read.
  writeFile(folder / "Lodz" / "sens_dat.dat", "Current:3:0\r\n");
  const ChildRun check = probe("--check-calibration \"" + lodz + "\\sens_dat.dat\"");
  EXPECT_EQ(check.exitCode, 0u) << check.err;
  // 23 bytes is the one line: "Voltage==>U (V):2:0.5" is 21 characters, plus CR and LF.
  EXPECT_NE(check.out.find("Checking " + lodz + "\\sens_dat.dat (23 bytes)"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("Line 1: \"Voltage==>U (V):2:0.5\""), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find("Current:3:0"), std::string::npos) << check.out;
  // A name that cannot be written is said as typed.
  const ChildRun missing = probe("--watch --count 1 --csv \"" + lodz + "\\no\\" + lodz + ".csv\"");
  // The folder "no" does not exist, so the CSV file cannot be written: exit code 4, with the path
  // as typed in the message.
  EXPECT_EQ(missing.exitCode, 4u) << missing.err;
  EXPECT_NE(missing.err.find(lodz + "\\no\\" + lodz + ".csv"), std::string::npos) << missing.err;
}

// Its manifest keeps Windows from virtualising it: a --csv file where the account may not write
// fails and is said, and --check-calibration reads the real file, not the account's copy.
TEST(ProbeImage, ItsManifestRunsItAsInvokerOnTheWindowsVersionsItNames) {
  // Loaded as a data file, the image is not prepared to run and none of its code runs; only its
  // resources are read.
  HMODULE image = LoadLibraryExW((binDir() / "modacq-probe.exe").wstring().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  // Type 24 is RT_MANIFEST, and id 1 is the manifest Windows applies to the program's own process.
  HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = found != nullptr ? LoadResource(image, found) : nullptr;
  const char* bytes = loaded != nullptr ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  // Any failed step leaves the manifest empty. The expectations below then fail and print it,
  // rather than the test crashing.
  const std::string manifest =
      bytes != nullptr ? std::string(bytes, SizeofResource(image, found)) : std::string();
  FreeLibrary(image);
  EXPECT_NE(manifest.find("requestedExecutionLevel level=\"asInvoker\""), std::string::npos)
      << manifest;
  for (const char* windows : {"{e2011457-1546-43c5-a5fe-008deee3d3f0}",    // Vista
                              "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",    // 7
                              "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {  // 10 and 11
    EXPECT_NE(manifest.find(windows), std::string::npos) << windows << "\n" << manifest;
  }
}

TEST_F(Probe, HelpDocumentsEveryOption) {
  for (const char* language : {"en", "fr"}) {
    // --help comes before --lang, so the language must apply whichever comes first.
    const ChildRun run = probeAsIs(std::string("--help --lang ") + language);
    EXPECT_EQ(run.exitCode, 0u);
    for (const char* option : {"--watch", "--inputs", "--count", "--interval", "--csv",
                               "--check-calibration", "--lang", "--help", "sens_dat.dat"}) {
      EXPECT_NE(run.out.find(option), std::string::npos) << language << ": " << option;
    }
  }
}

// What a run writes in each language: the probe's texts translated, the module's as it gives
// them.
TEST_F(Probe, SpeaksTheLanguageAskedForTheModuleAsItIs) {
  const struct {
    const char* language;
    std::vector<std::string> headings;
    std::vector<std::string> lines;
    const char* answered;
  } cases[] = {
      {"en",
       {"input", "channel", "label (nea)", "label (nead)", "raw (ea)", "calibrated (ead)"},
       {"Title:       VelmoranXplorer",
        "Description: DLL (32 bits) pour Velmoran,Xplorer, Orlanne, 17 f\xC3\xA9vrier 2016",
        "Analog output 0   sortie analogique fictive     read back 0",
        "Digital input 1   EB fictive 1                  reads 1"},
       "modacq-probe: the driver loaded and the interface \"Xplorer\" answered\n"},
      {"fr",
       {"entr\xC3\xA9" "e", "voie", "\xC3\xA9tiquette (nea)", "\xC3\xA9tiquette (nead)",
        "brute (ea)", "\xC3\xA9talonn\xC3\xA9" "e (ead)"},
       {"Titre :       VelmoranXplorer",
        "Description : DLL (32 bits) pour Velmoran,Xplorer, Orlanne, 17 f\xC3\xA9vrier 2016",
        "Sortie analogique 0  sortie analogique fictive     relue 0",
        "Entr\xC3\xA9" "e num\xC3\xA9rique 1   EB fictive 1                  lue 1"},
       "modacq-probe: le pilote s'est charg\xC3\xA9 et l'interface \"Xplorer\" a r\xC3\xA9pondu\n"},
  };
  for (const auto& c : cases) {
    const ChildRun run = probeAsIs(std::string("--lang ") + c.language);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_GE(lines.size(), 4u) << run.out;
    EXPECT_EQ(columnsOf(lines[3]), c.headings) << run.out;
    for (const std::string& line : c.lines) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
          << line << "\n" << run.out;
    }
    // stderr must hold only the closing line, with its line end and nothing else.
    EXPECT_EQ(run.err, c.answered);
  }
  // The module's accented measurement name is the same in either language; only the probe's own
  // texts are translated.
  expectInputRows(probeAsIs("--lang fr"),
                  {{2, "0", "C0:Temp\xC3\xA9rature", "C0:Temp\xC3\xA9rature", "197121", "197121"},
                   {3, "1", "--", "--", "--", "--"}});
}

TEST_F(Probe, ExplainsTheCalibrationFileInFrench) {
  // 32 bytes: "Temperature:1:1" is 15 characters and "Current:1,5:3" is 13, plus two CR LF pairs.
  writeFile(folder / "sens_dat.dat", "Temperature:1:1\r\nCurrent:1,5:3\r\n");
  const ChildRun run = probeAsIs("--check-calibration --lang fr");
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  for (const char* phrase : {
           "V\xC3\xA9rification de sens_dat.dat (32 octets) avec les capteurs branch\xC3\xA9s",
           "Ligne 1 : \"Temperature:1:1\"",
           "correspond presque \xC3\xA0 entr\xC3\xA9" "e 2 \"Temp\xC3\xA9rature\" : le nom ne "
           "diff\xC3\xA8re que par les accents",
           "virgule d\xC3\xA9" "cimale : mettez un point, \"1.5\"",
           "entr\xC3\xA9" "e 3 (voie 1, mesure 0) pas de nom de mesure (pas de capteur)",
       }) {
    EXPECT_NE(run.out.find(phrase), std::string::npos) << phrase << "\n" << run.out;
  }
}

// Without --lang, the language of Windows' user interface: French for a French one. CTest runs
// this once more under a French Windows (Wine takes it from LC_ALL).
TEST_F(Probe, WithoutLangSpeaksTheLanguageOfWindows) {
  // Masking with 0x3FF keeps the primary language, as PRIMARYLANGID does, so any French variant
  // counts as French.
  const bool french = (GetUserDefaultUILanguage() & 0x3FF) == LANG_FRENCH;
  // When this variable is set, a Windows that is not French fails the test, rather than the test
  // quietly checking English.
  if (std::getenv("MODACQ_EXPECT_FRENCH_WINDOWS") != nullptr) {
    ASSERT_TRUE(french) << "Windows' language here: " << std::hex << GetUserDefaultUILanguage();
  }
  const ChildRun run = probeAsIs("");
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  const char* title = french ? "Titre :       VelmoranXplorer\n" : "Title:       VelmoranXplorer\n";
  // rfind starting at position 0 only matches at the start, so the output must begin with the
  // title line.
  EXPECT_EQ(run.out.rfind(title, 0), 0u) << run.out;
  // --count alone is an argument error. Its message ends with the help hint in the language of
  // Windows.
  const ChildRun problem = probeAsIs("--count");
  EXPECT_NE(problem.err.find(french ? "(voir --help)" : "(see --help)"), std::string::npos)
      << problem.err;
}

TEST_F(Probe, WithoutTheVendorLibraryTheDriverCannotLoad) {
  // The probe and the module alone: pasco_api.dll is neither beside them nor in the current
  // folder.
  const fs::path alone = folder / "alone";
  fs::create_directories(alone);
  fs::copy_file(binDir() / "modacq-probe.exe", alone / "modacq-probe.exe");
  fs::copy_file(binDir() / "modacq_pasco_usblink.dll", alone / "modacq_pasco_usblink.dll");
  // The working folder is the same lone folder, so neither the program's folder nor the current
  // folder provides the vendor library.
  const ChildRun run = runProgram(alone / "modacq-probe.exe", "--lang en", scenario, alone);
  // Exit code 2, one line on stderr and nothing on stdout: the failure to load the driver is
  // reported before any table is printed.
  EXPECT_EQ(run.exitCode, 2u) << run.out << run.err;
  EXPECT_EQ(linesOf(run.err).size(), 1u) << run.err;
  EXPECT_NE(run.err.find("could not be loaded"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
