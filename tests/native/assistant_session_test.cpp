// A calibration session step by step, as the window drives it, over a folder in memory: what the
// line in view says after each step, the write and its copies, the check after the reload, a
// second Write that has nothing to add, another input started afresh, and undo.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "driver/acquisition/calibration/calibrated_value.h"
#include "tools/assistant/calibration_session.h"
#include "tests/native/assistant_test_inputs.h"
#include "tests/native/fake_file_system.h"
#include "tools/view/assistant_reload.h"
#include "tools/assistant/assistant_text.h"
#include "tools/assistant/outcome_texts.h"

namespace modacq_assistant_test {
namespace {

using modacq_view::assistantMessage;
using modacq_view::Language;
using modacq_view::LoadReport;

// Every job in these tests points at this folder, which SetUp makes exist on the fake disk. The
// target is the one file the jobs write, and the copies ".orig" and ".bak" are kept beside it.
const std::string folder = "/host";
const std::string target = "/host/sens_dat.dat";

// Each test gets a fresh disk held in memory, a file system over it, and a session that the
// helpers below drive in the same order the window does: prepare a job, run it, hand back its
// result, then reload.
struct SessionTest : testing::Test {
  FakeFolder disk;
  // Declared after disk, so disk is already built when fakeFileSystem is handed it; members are
  // initialised in declaration order.
  FileSystem files = fakeFileSystem(disk);
  CalibrationSession session;

  void SetUp() override {
    // The folder entry has to exist before any job runs. The session then starts out loaded with
    // the bench inputs, as after a first load of the driver.
    disk.entries[folder] = {EntryKind::Folder, {}, 1};
    sessionLoaded(session, bench(), true);
  }

  void steadyAt(double raw) {
    // Fills the session's reading window with a single value, so the next point taken sees a
    // steady reading of exactly raw.
    for (std::size_t i = 0; i < session.rule.readings; ++i) addReading(session, raw);
  }

  // Points at raw 10000 -> 1 and 30000 -> 5: gain 0.0002, offset -1.
  void twoPoints() {
    // Traced: gain = (5 - 1) / (30000 - 10000) = 0.0002 and offset = 1 - 0.0002 * 10000 = -1. At
    // raw 20000 this gives 3, the value the reload checks below expect.
    steadyAt(10000);
    takePoint(session, 1, 1.0);
    steadyAt(30000);
    takePoint(session, 2, 5.0);
  }

  // Prepares an undo or calibration job with an absolute folder, runs it on the test thread where
  // a worker would, and returns the event the session ends on. By default nothing is typed as the
  // label.
  SessionEvent run(FileJob::Kind kind, const SessionRequestInput& typed = {false, std::string()}) {
    std::optional<FileJob> job = kind == FileJob::Undo
                                     ? prepareUndoJob(session)
                                     : prepareCalibrationJob(session, kind, folder, true, typed);
    // Prepare refused: the refusal is already in the outcome, and no job ran.
    if (!job) return session.outcome.event;
    // Between prepare and done, the session must say it is working and be busy. fileJobDone must
    // clear busy again.
    EXPECT_EQ(session.outcome.event, SessionEvent::Working);
    EXPECT_TRUE(session.busy);
    const FileJobResult result = runFileJob(files, *job);
    fileJobDone(session, *job, result);
    EXPECT_FALSE(session.busy);
    return session.outcome.event;
  }

  // The reader's report of the driver loaded again from the folder, as the reading thread
  // fills it: the input the session asks for read at once when its sensor is there, its
  // answers those of the calibration library reading the folder's file.
  LoadReport reload(std::int32_t raw, bool sensorThere = true) {
    LoadReport report;
    report.afterWrite = true;
    report.loaded = true;
    // The names match bench(), so sessionLoaded in reloaded() sees the same inputs the session was
    // built on.
    const ConnectedInputs inputs = bench();
    for (int i = 0; i < inputCount; ++i) {
      report.present[i] = inputs.present[i];
      report.measurementName[i] = inputs.measurementNames[i];
    }
    // A negative reloadInput means the session asks for no input to be checked, so the check
    // fields stay at their defaults.
    const int input = session.reloadInput;
    // An unplugged sensor leaves the report without a check for that input; the session has to
    // tell this apart from a wrong answer.
    if (input >= 0 && !sensorThere) report.present[input] = false;
    if (input >= 0 && report.present[input]) {
      const ReloadCheck answer = driverAnswer(input, raw);
      report.checkedInput = input;
      // Equal raw readings before and after mean the reading did not move. Tests move
      // checkRawAfter to get the unsure events.
      report.checkRawBefore = report.checkRawAfter = raw;
      report.checkCalibrated = answer.calibrated;
      report.checkStoredLabel = answer.storedLabel;
    }
    return report;
  }

  // As the window takes the report: the session loaded, then the check through its mapping.
  void reloaded(const LoadReport& report) {
    ConnectedInputs inputs;
    for (int i = 0; i < inputCount; ++i) {
      inputs.present[i] = report.loaded && report.present[i];
      inputs.measurementNames[i] = report.measurementName[i];
    }
    sessionLoaded(session, inputs, report.loaded);
    // The order matters: the inputs are loaded first, then the check is mapped from the report as
    // the window maps it, in English.
    driverReloaded(session, modacq_view::reloadCheckOf(report, Language::English));
  }

  // What a driver loaded from the folder answers, read with this raw reading.
  ReloadCheck driverAnswer(int input, double raw) {
    InputCalibrationNow now[inputCount];
    // With no file on disk, calibrationOf reads an empty text, so the input gets its defaults: its
    // name as label, gain 1, offset 0.
    calibrationOf(disk.has(target) ? disk.bytes(target) : "", session.inputs, now);
    // After the two points, raw 20000 gives 20000 * 0.0002 - 1 = 3, with the label prefixed by its
    // input, such as "C0:".
    return {true, {}, true, prefixedLabel(input, now[input].label), raw, raw,
            modacq::calibratedValue(raw, now[input].gain, now[input].offset)};
  }
};

// Walks through one input's steps in order, and checks that every refusal before the write leaves
// the disk unchanged.
TEST_F(SessionTest, EachStepSaysWhatHappened) {
  chooseInput(session, 0);
  EXPECT_EQ(session.outcome.event, SessionEvent::InputChosen);
  takePoint(session, 1, std::nullopt);
  EXPECT_EQ(session.outcome.event, SessionEvent::NeedValue);
  EXPECT_TRUE(isFailure(session.outcome.event));
  takePoint(session, 1, 1.0);
  // A value was given, but no reading has come in yet.
  EXPECT_EQ(session.outcome.event, SessionEvent::NoReading);
  // Write before both points are taken: refused, and the outcome names the point still missing.
  EXPECT_EQ(run(FileJob::Write), SessionEvent::NeedPoints);
  EXPECT_EQ(session.outcome.point, 1);
  steadyAt(10000);
  takePoint(session, 1, 1.0);
  EXPECT_EQ(session.outcome.event, SessionEvent::PointTaken);
  EXPECT_EQ(session.outcome.raw, 10000);
  EXPECT_EQ(run(FileJob::Write), SessionEvent::NeedPoints);
  EXPECT_EQ(session.outcome.point, 2);
  takePoint(session, 2, 5.0);  // the same raw reading
  EXPECT_EQ(session.outcome.event, SessionEvent::PointsTooClose);
  steadyAt(30000);
  takePoint(session, 2, 5.0);
  ASSERT_EQ(session.outcome.event, SessionEvent::Fitted);
  // Compared exactly: the fit must give these two doubles bit for bit.
  EXPECT_EQ(session.outcome.gain, 0.0002);
  EXPECT_EQ(session.outcome.offset, -1);
  // No label typed at all is refused before any plan is made.
  EXPECT_EQ(run(FileJob::Write, {false, std::nullopt}), SessionEvent::LabelNotWritable);
  // ":" separates the fields of a line, so this label is refused by the planner, and the refusal
  // keeps the planner's reason.
  EXPECT_EQ(run(FileJob::Write, {false, std::string("a:b")}), SessionEvent::PlanRefused);
  EXPECT_EQ(session.outcome.refusal.refusal, PlanRefusal::LabelNotWritable);
  // "host" with the fourth argument false is refused, and no job is returned.
  EXPECT_FALSE(prepareCalibrationJob(session, FileJob::Write, "host", false, {false, ""}));
  EXPECT_EQ(session.outcome.event, SessionEvent::FolderNotAbsolute);
  // A folder typed with half a surrogate pair is refused as such, absolute or not.
  EXPECT_FALSE(prepareCalibrationJob(session, FileJob::Write, "C:\\host", true,
                                     {false, std::string("U"), true}));
  EXPECT_EQ(session.outcome.event, SessionEvent::FolderNotAName);
  EXPECT_TRUE(isFailure(session.outcome.event));
  EXPECT_EQ(disk.changes, 0);  // nothing of this wrote anything

  // Preview plans but writes nothing. The gain is written as "2e-04", and the label keeps its raw
  // byte 0xE9 as typed.
  EXPECT_EQ(run(FileJob::Preview, {false, std::string("U corrig\xE9")}), SessionEvent::PlanReady);
  EXPECT_EQ(session.outcome.addedLines, std::vector<std::string>{"Voltage==>U corrig\xE9:2e-04:-1"});
  EXPECT_FALSE(disk.has(target));
  ASSERT_EQ(run(FileJob::Write, {false, std::string("U corrig\xE9")}), SessionEvent::Written);
  // The written line ends with CR LF.
  EXPECT_EQ(disk.bytes(target), "Voltage==>U corrig\xE9:2e-04:-1\r\n");
  EXPECT_TRUE(session.outcome.write.store.originalMade);
  EXPECT_FALSE(session.outcome.write.store.previousKept);  // there was no file to keep
  EXPECT_TRUE(session.awaitingReload);

  // The driver loaded again gives what was asked.
  sessionLoaded(session, bench(), true);
  // The driver's answer at raw 20000 matches the asked label and 3.0.
  driverReloaded(session, driverAnswer(0, 20000));
  EXPECT_EQ(session.outcome.event, SessionEvent::DriverGivesAsked);
  EXPECT_EQ(session.outcome.label, "C0:U corrig\xE9");
  EXPECT_EQ(session.outcome.calibrated, 3.0);

  // Written again: nothing to add, nothing written.
  const int changes = disk.changes;
  // The file already gives what is asked, so no line is added and the disk change count stays the
  // same.
  EXPECT_EQ(run(FileJob::Write, {false, std::string("U corrig\xE9")}), SessionEvent::NothingToWrite);
  EXPECT_EQ(disk.changes, changes);
}

TEST_F(SessionTest, TheDriversAnswerIsCheckedAgainstWhatWasAsked) {
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Write), SessionEvent::Written);
  // The expected answer, read from the file just written.
  const ReloadCheck asked = driverAnswer(0, 20000);
  struct Case {
    const char* what;
    ReloadCheck check;
    SessionEvent event;
  };
  // notLoaded is default-built apart from its error, so only the error can pick its event.
  ReloadCheck otherLabel = asked, otherValue = asked, moved = asked, notLoaded;
  otherLabel.storedLabel = "C0:Voltage Average";
  otherValue.calibrated = 423000;
  // 16 counts between before and after: the check cannot be sure, which differs from a wrong
  // answer.
  moved.rawAfter = 20016;
  notLoaded.error = "the driver could not be loaded";
  const Case cases[] = {
      {"as asked", asked, SessionEvent::DriverGivesAsked},
      {"another label", otherLabel, SessionEvent::DriverGivesOther},
      {"another value", otherValue, SessionEvent::DriverGivesOther},
      {"a reading that moved", moved, SessionEvent::DriverGivesUnsure},
      {"not loaded", notLoaded, SessionEvent::DriverNotReloaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again before each case, so every case starts from the same state after the write.
    session.awaitingReload = true;
    session.outcome.expectedLabel = "C0:Voltage";
    driverReloaded(session, c.check);
    EXPECT_EQ(session.outcome.event, c.event);
  }
}

TEST_F(SessionTest, AnotherInputStartsAfresh) {
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Preview), SessionEvent::PlanReady);
  // Choosing another input drops both points, the fit, the plan shown and the recent readings, so
  // the Write below finds no points.
  chooseInput(session, 6);
  EXPECT_EQ(session.outcome.event, SessionEvent::InputChosen);
  EXPECT_FALSE(session.taken[0] || session.taken[1] || session.fitted || session.planShown);
  EXPECT_TRUE(session.recent.empty());
  EXPECT_EQ(run(FileJob::Write), SessionEvent::NeedPoints);
  // An input with no sensor cannot be chosen.
  chooseInput(session, 3);  // no sensor on channel 1
  EXPECT_EQ(session.outcome.event, SessionEvent::NoInput);
}

TEST_F(SessionTest, ThreeInputsOneAfterAnotherKeepTheTeachersFileAndUndoGivesBackEachStep) {
  // A file already there, with time 42. versions collects the target's bytes after each write,
  // starting with this one.
  const std::string teachers = "pH==>acidity:1:0\r\n";
  disk.entries[target] = {EntryKind::File, teachers, 42};
  std::vector<std::string> versions{teachers};
  for (const int input : {0, 6, 7}) {
    chooseInput(session, input);
    twoPoints();
    ASSERT_EQ(run(FileJob::Write), SessionEvent::Written) << input;
    // Each write is followed by a reload, since no job can start while a reload is awaited.
    reloaded(reload(20000));
    versions.push_back(disk.bytes(target));
    // ".orig" keeps the first file and its time through every write, while ".bak" holds the file
    // as it was before the latest write.
    EXPECT_EQ(disk.bytes("/host/sens_dat.dat.orig"), teachers);
    EXPECT_EQ(disk.entries.at("/host/sens_dat.dat.orig").time, 42);
    EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), versions[versions.size() - 2]);
  }
  InputCalibrationNow now[inputCount];
  calibrationOf(disk.bytes(target), bench(), now);
  for (const int input : {0, 6, 7}) EXPECT_EQ(now[input].gain, 0.0002) << input;
  // Input 6 got no typed label, so it is labelled with its measurement name.
  EXPECT_EQ(now[6].label, "pH");  // no label typed: the measurement name

  ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
  // One undo gives back the file before the last write, and the undone file goes to ".bak". A
  // second undo is refused below.
  EXPECT_EQ(disk.bytes(target), versions[2]);
  EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), versions[3]);  // the undone file kept too
  reloaded(reload(20000));
  EXPECT_EQ(run(FileJob::Undo), SessionEvent::NothingToUndo);
}

TEST_F(SessionTest, UndoOfAFirstFileRemovesItAndAChangedFileIsNotUndone) {
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Write), SessionEvent::Written);
  reloaded(reload(20000));
  const std::string written = disk.bytes(target);
  // The file changed after the write, so undo's check that it is unchanged fails. Undo stays
  // possible, and succeeds once the bytes are put back.
  disk.entries[target].bytes += "Voltage:3:0\r\n";  // someone changed it since
  EXPECT_EQ(run(FileJob::Undo), SessionEvent::UndoFailed);
  EXPECT_EQ(session.outcome.write.store.failedStep, StoreStep::CheckUnchanged);
  EXPECT_TRUE(session.canUndo);
  disk.entries[target].bytes = written;
  ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
  // Undoing the first write removes the file, since none was there before it.
  EXPECT_FALSE(disk.has(target));  // there was no file before the first write
  EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), written);
}

TEST_F(SessionTest, AFailedWriteSaysWhichStepAndLeavesTheFile) {
  disk.entries[target] = {EntryKind::File, "Voltage:2:0\r\n", 42};
  chooseInput(session, 1);
  twoPoints();
  // Counted changes: making ".orig" then writing the new file. The second is refused with the kind
  // set below.
  disk.failChange = 2;  // sens_dat.dat.orig made (a new file, a rename), then the new file refused
  disk.failKind = FileErrorKind::AccessDenied;
  ASSERT_EQ(run(FileJob::Write), SessionEvent::WriteFailed);
  EXPECT_TRUE(isFailure(session.outcome.event));
  EXPECT_EQ(session.outcome.write.fault, ProvenWriteFault::StoreFailed);
  EXPECT_EQ(session.outcome.write.store.failedStep, StoreStep::WriteNew);
  EXPECT_EQ(session.outcome.write.store.error.kind, FileErrorKind::AccessDenied);
  // A failed write leaves the old file as it was, offers no undo and awaits no reload.
  EXPECT_EQ(disk.bytes(target), "Voltage:2:0\r\n");
  EXPECT_FALSE(session.canUndo);
  EXPECT_FALSE(session.awaitingReload);
  disk.failReads = true;
  // The file cannot be read, so even a preview fails.
  EXPECT_EQ(run(FileJob::Preview), SessionEvent::FileUnreadable);
}

// Every line the session leaves once the reload has answered, in both languages: said in full,
// never ending on an empty reason; `part` in the English one.
void expectWhole(const SessionOutcome& outcome, const std::wstring& part = {}) {
  for (const Language language : {Language::English, Language::French}) {
    const std::wstring line = assistantMessage(outcome, language).line;
    EXPECT_FALSE(line.empty());
    // A reason left empty would leave the line ending on a blank or a colon.
    EXPECT_NE(line.back(), L' ') << modacq_view::utf8FromUtf16(line);
    EXPECT_NE(line.back(), L':') << modacq_view::utf8FromUtf16(line);
    if (!part.empty() && language == Language::English) {
      EXPECT_NE(line.find(part), std::wstring::npos) << modacq_view::utf8FromUtf16(line);
    }
  }
}

TEST_F(SessionTest, WriteReloadUndoReloadEachCheckedThroughTheWindowsMapping) {
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Write, {false, std::string("U")}), SessionEvent::Written);
  const std::string written = disk.bytes(target);
  // Until the driver loaded again has answered, nothing else starts and the line stays.
  EXPECT_FALSE(canStartFileJob(session));
  EXPECT_FALSE(prepareUndoJob(session));
  EXPECT_FALSE(prepareCalibrationJob(session, FileJob::Write, folder, true, {false, "U"}));
  EXPECT_EQ(session.outcome.event, SessionEvent::Written);
  EXPECT_EQ(session.reloadInput, 0);

  reloaded(reload(20000));
  EXPECT_EQ(session.outcome.event, SessionEvent::DriverGivesAsked);
  EXPECT_EQ(session.outcome.label, "C0:U");
  EXPECT_EQ(session.outcome.calibrated, 3.0);
  // English shows a decimal point, French a comma.
  expectWhole(session.outcome, L"3.0000");
  EXPECT_NE(assistantMessage(session.outcome, Language::French).line.find(L"3,0000"),
            std::wstring::npos);
  EXPECT_TRUE(canStartFileJob(session));

  ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
  // Undo arms a reload of its own and checks the same input again.
  EXPECT_FALSE(canStartFileJob(session));
  EXPECT_FALSE(disk.has(target));
  EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), written);
  EXPECT_EQ(session.reloadInput, 0);  // the undone write's input is read again
  reloaded(reload(20000));
  // The driver gives what the folder without a file gives: the name, raw x 1 + 0.
  EXPECT_EQ(session.outcome.event, SessionEvent::UndoneDriverGives);
  EXPECT_FALSE(isFailure(session.outcome.event));
  EXPECT_EQ(session.outcome.label, "C0:Voltage");
  // With no file, the driver gives the name and raw * 1 + 0, so 20000.
  EXPECT_EQ(session.outcome.calibrated, 20000.0);
  expectWhole(session.outcome, L"\"C0:Voltage\" and the calibrated value 20000");
  // The details name the undone file where it is, not as the file before a write.
  const std::wstring details = assistantMessage(session.outcome, Language::English).details;
  EXPECT_NE(details.find(L"The undone file is kept as /host/sens_dat.dat.bak"), std::wstring::npos)
      << std::string(details.begin(), details.end());
  EXPECT_EQ(details.find(L"before this write"), std::wstring::npos);
  EXPECT_TRUE(canStartFileJob(session));
  EXPECT_EQ(run(FileJob::Undo), SessionEvent::NothingToUndo);
}

TEST_F(SessionTest, AReloadThatCannotCheckSaysWhyAfterAWriteAndAfterAnUndo) {
  struct Case {
    const char* what;
    // A plain function pointer: the captureless lambdas below convert to it.
    void (*spoil)(LoadReport&);
    bool sensorThere;
    SessionEvent afterWrite, afterUndo;
    std::wstring reason;  // in the line, English
  };
  const Case cases[] = {
      {"the driver refused to load",
       [](LoadReport& r) {
         r.loaded = false;
         r.loadFailure = {5, {}, modacq_client::LoadFailureKind::NotLoaded, "the loader's reason", {}};
       },
       true, SessionEvent::DriverNotReloaded, SessionEvent::UndoneNotReloaded,
       L"the loader's reason"},
      {"the driver's file gone",
       [](LoadReport& r) {
         r.loaded = false;
         r.driverFileMissing = true;
         r.driverFolder = L"C:\\Host";
       },
       true, SessionEvent::DriverNotReloaded, SessionEvent::UndoneNotReloaded,
       L"modacq_pasco_usblink.dll"},
      {"the folder could not be entered",
       [](LoadReport& r) {
         // Everything is reset to defaults but afterWrite, with folderChanged false, so only the
         // failed folder change explains the report.
         r = LoadReport{};
         r.afterWrite = true;
         r.folderChanged = false;
       },
       true, SessionEvent::DriverNotReloaded, SessionEvent::UndoneNotReloaded,
       L"the folder could not be made the current folder"},
      {"the sensor unplugged", [](LoadReport&) {}, false, SessionEvent::SensorGone,
       SessionEvent::UndoneSensorGone, L"Input 0 has no sensor any more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a file and with a fresh session, so the undo removes the file and
    // the cases do not feed one another.
    disk.entries.erase(target);
    session = {};
    sessionLoaded(session, bench(), true);
    chooseInput(session, 0);
    twoPoints();
    ASSERT_EQ(run(FileJob::Write), SessionEvent::Written);
    LoadReport report = reload(20000, c.sensorThere);
    c.spoil(report);
    reloaded(report);
    EXPECT_EQ(session.outcome.event, c.afterWrite);
    EXPECT_TRUE(isFailure(session.outcome.event));
    expectWhole(session.outcome, c.reason);
    EXPECT_TRUE(canStartFileJob(session));
    // A reload that could not check does not take back the write.
    EXPECT_TRUE(session.canUndo);  // the file written can still be taken back

    // Loaded again and the input chosen again, as the window would before the undo.
    sessionLoaded(session, bench(), true);
    chooseInput(session, 0);
    ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
    report = reload(20000, c.sensorThere);
    c.spoil(report);
    reloaded(report);
    EXPECT_EQ(session.outcome.event, c.afterUndo);
    expectWhole(session.outcome, c.reason);
    EXPECT_NE(assistantMessage(session.outcome, Language::English).line.find(L"Undone"),
              std::wstring::npos);
    EXPECT_FALSE(disk.has(target));
  }
}

TEST_F(SessionTest, TheDriverAfterAnUndoIsCheckedAgainstTheFilePutBack) {
  // A file put back at raw 100 gives 100 * 2 + 0.5 = 200.5, labelled "C0:U (V)".
  disk.entries[target] = {EntryKind::File, "Voltage==>U (V):2:0.5\r\n", 42};
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Write), SessionEvent::Written);
  reloaded(reload(100));
  ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
  LoadReport asBefore = reload(100);
  EXPECT_EQ(asBefore.checkStoredLabel, "C0:U (V)");
  EXPECT_EQ(asBefore.checkCalibrated, 200.5);
  LoadReport other = asBefore;
  // 100 is what the undone calibration gives at raw 100, since 100 * 0.0002 - 1 would not; the
  // check must tell it apart from the file put back.
  other.checkCalibrated = 100;  // a driver that still gave the undone calibration
  LoadReport moved = asBefore;
  // A 4-count move between the readings.
  moved.checkRawAfter = 104;
  struct Case {
    const char* what;
    const LoadReport* report;
    SessionEvent event;
  };
  for (const Case& c : {Case{"as the file put back", &asBefore, SessionEvent::UndoneDriverGives},
                        Case{"another value", &other, SessionEvent::UndoneDriverGivesOther},
                        Case{"a reading that moved", &moved, SessionEvent::UndoneDriverGivesUnsure}}) {
    SCOPED_TRACE(c.what);
    session.awaitingReload = true;
    reloaded(*c.report);
    EXPECT_EQ(session.outcome.event, c.event);
    // What is expected comes from the file put back, not from the undone write.
    EXPECT_EQ(session.outcome.expectedLabel, "C0:U (V)");
    EXPECT_EQ(session.outcome.expectedCalibrated, 200.5);
    expectWhole(session.outcome, L"\"C0:U (V)\"");
  }
}

TEST_F(SessionTest, TheWorkingLineNamesTheFolderAndAnAdvisedButtonIsArmed) {
  chooseInput(session, 0);
  twoPoints();
  // Prepared but not yet run: the working line in view must already name the folder.
  const auto job = prepareCalibrationJob(session, FileJob::Write, folder, true, {false, ""});
  ASSERT_TRUE(job);
  EXPECT_NE(assistantMessage(session.outcome, Language::French).line.find(L"/host"),
            std::wstring::npos);
  disk.failChange = 1;  // sens_dat.dat.orig made, then the new file refused
  fileJobDone(session, *job, runFileJob(files, *job));
  ASSERT_EQ(session.outcome.event, SessionEvent::WriteFailed);
  // Refused, the lines were not added; the administrator's write advised only once offered.
  for (const Language language : {Language::English, Language::French}) {
    const auto message = assistantMessage(session.outcome, language);
    EXPECT_EQ(message.details.find(L"Lines added"), std::wstring::npos);
    EXPECT_EQ(message.line.find(language == Language::French ? L"administrateur" : L"administrator"),
              std::wstring::npos);
  }
  EXPECT_NE(assistantMessage(session.outcome, Language::English).details.find(L"none written"),
            std::wstring::npos);
  // Not offered, the line says whom to ask; offered, it no longer sends the teacher away (the
  // details say what the armed button does).
  EXPECT_NE(assistantMessage(session.outcome, Language::English).line.find(L"IT service"),
            std::wstring::npos);
  // Offering elevation changes the line without running any job.
  offerElevation(session);
  const std::wstring offered = assistantMessage(session.outcome, Language::English).line;
  EXPECT_NE(offered.find(L"this account may not write in"), std::wstring::npos);
  EXPECT_EQ(offered.find(L"IT service"), std::wstring::npos);
}

TEST_F(SessionTest, APointIsTakenWhenAskedAndSaysHowSteadyItWas) {
  chooseInput(session, 6);
  // The stand-in's pH: noise of 242 to 434 raw counts around 70000, never within a fixed rule.
  const double noise[] = {0, 242, 120, 60, 200, 30, 180, 90, 10, 150,
                          434, 0, 300, 100, 250, 50, 400, 20, 350, 200};
  // Three rounds of the twenty noise values, sixty readings in all.
  for (int round = 0; round < 3; ++round) {
    for (const double n : noise) addReading(session, 70000 + n);
  }
  const SteadinessShown shown = steadinessShown(session);
  // The tolerance adapts to the sensor: at least 2 * 242 = 484 counts here.
  EXPECT_GE(shown.tolerance, 2 * 242.0);
  EXPECT_TRUE(shown.steady);
  takePoint(session, 1, 7.0);
  EXPECT_EQ(session.outcome.event, SessionEvent::PointTaken);
  EXPECT_TRUE(session.outcome.shown.steady);
  // A jump far beyond the sensor's noise: taken anyway, said beside the point.
  addReading(session, 90000);
  ASSERT_FALSE(steadinessShown(session).steady);
  // A second point taken while unsteady is still fitted; its unsteadiness is kept in pointShown
  // for the point's own text.
  takePoint(session, 2, 9.0);
  ASSERT_EQ(session.outcome.event, SessionEvent::Fitted);
  EXPECT_TRUE(session.taken[1]);
  EXPECT_FALSE(session.pointShown[1].steady);
  const std::wstring point = modacq_view::pointText(session, 2, Language::French);
  EXPECT_NE(point.find(L"pas stable"), std::wstring::npos) << std::string(point.begin(), point.end());
}

TEST_F(SessionTest, TheToleranceFollowsTheSensorInItsOwnUnit) {
  chooseInput(session, 6);
  double gain[inputCount] = {1, 1, 1, 1, 1, 1, 1e-4, 1, 1};
  double offset[inputCount] = {0, 0, 0, 0, 0, 0, -0.05, 0, 0};
  // Input 6 runs with gain 1e-4 and offset -0.05, so steadiness is shown in that unit rather than
  // in counts.
  sessionInForce(session, gain, offset);
  // A quiet sensor: a spread of one count is steady, one of ten is not.
  for (int k = 0; k < 10; ++k) addReading(session, 70000 + k % 2);
  EXPECT_TRUE(steadinessShown(session).steady);
  // The tolerance is fewestToleratedCounts counts turned into the input's unit by its gain.
  EXPECT_EQ(steadinessShown(session).tolerance, fewestToleratedCounts * 1e-4);
  // Alternating 70000 and 70010: spread 10 * 1e-4 = 0.001, mean 70005 * 1e-4 - 0.05 = 6.9505.
  for (int k = 0; k < 10; ++k) addReading(session, 70000 + (k % 2) * 10);
  const SteadinessShown shown = steadinessShown(session);
  EXPECT_FALSE(shown.steady);
  EXPECT_TRUE(shown.calibrated);
  EXPECT_DOUBLE_EQ(shown.spread, 10 * 1e-4);
  EXPECT_NEAR(shown.mean, 70005 * 1e-4 - 0.05, 1e-12);
  const std::wstring line = modacq_view::steadinessText(shown, Language::French);
  EXPECT_EQ(line.find(L"Pas encore stable : \u00E9cart 0,0010 sur les 10 derni\u00E8res lectures, "
                      L"moyenne 6,9505 (tol\u00E9rance 0,0004)"),
            0u)
      << std::string(line.begin(), line.end());
}

TEST_F(SessionTest, TheVirtualCopyIsLookedForOnTheWorkerAndSetAsideThere) {
  // A protected host folder, plus a per-user copy of it under VirtualStore that holds an older
  // file.
  const std::string host = "C:\\Program Files\\Host", local = "C:\\Users\\t\\AppData\\Local";
  const std::string copyFolder = local + "\\VirtualStore\\Program Files\\Host";
  disk.entries[host] = {EntryKind::Folder, {}, 1};
  disk.entries[copyFolder] = {EntryKind::Folder, {}, 1};
  disk.entries[pathIn(files, copyFolder, "sens_dat.dat")] = {EntryKind::File,
                                                            "Voltage==>old copy:3:0\r\n", 5};
  chooseInput(session, 0);
  twoPoints();
  auto job = prepareCalibrationJob(session, FileJob::Preview, host, true, {false, ""});
  ASSERT_TRUE(job);
  // Set on the job after prepare, before the run, which looks the copy up along with the preview.
  job->localAppData = local;
  job->protectedFolders = {"C:\\Program Files"};
  fileJobDone(session, *job, runFileJob(files, *job));
  EXPECT_EQ(session.outcome.event, SessionEvent::PlanReady);
  ASSERT_EQ(session.virtualCopy.event, VirtualCopy::Found);
  // The copy's own calibration, read from its line "Voltage==>old copy:3:0".
  EXPECT_EQ(session.virtualCopy.gives.label, "old copy");
  EXPECT_EQ(session.virtualCopy.gives.gain, 3);
  const auto aside = prepareSetAsideJob(session);
  ASSERT_TRUE(aside);
  fileJobDone(session, *aside, runFileJob(files, *aside));
  // Setting the copy aside leaves the preview's line in view, moves the file to the path recorded
  // in the session, and cannot be done twice.
  EXPECT_EQ(session.outcome.event, SessionEvent::PlanReady);  // the line in view kept
  EXPECT_EQ(session.virtualCopy.event, VirtualCopy::SetAside);
  EXPECT_FALSE(disk.has(pathIn(files, copyFolder, "sens_dat.dat")));
  EXPECT_TRUE(disk.has(session.virtualCopy.path));
  EXPECT_FALSE(prepareSetAsideJob(session));
}

}  // namespace
}  // namespace modacq_assistant_test

namespace modacq_assistant_test {
namespace {

// A failure is said by its first word as well as by its colour, in both languages; no other
// line begins so. The line after the sign is the outcome's own.
TEST(OutcomeLine, AFailureBeginsWithAWordThatSaysSo) {
  const struct {
    Language language;
    std::wstring sign;
  } languages[] = {{Language::English, L"Failed. "}, {Language::French, L"\u00C9chec. "}};
  // Each event value from 0 through UndoneDriverGivesUnsure, in both languages.
  for (int e = 0; e <= static_cast<int>(SessionEvent::UndoneDriverGivesUnsure); ++e) {
    SessionOutcome outcome;
    outcome.event = static_cast<SessionEvent>(e);
    outcome.point = 1;
    // A point and a fault are set, so lines that name one have something to say.
    outcome.write.fault = ProvenWriteFault::PlanRefused;  // a failed write or undo says why
    for (const auto& l : languages) {
      const modacq_view::AssistantMessage message = assistantMessage(outcome, l.language);
      // rfind with position 0 tests for a prefix only.
      const bool signed_ = message.line.rfind(l.sign, 0) == 0;
      EXPECT_EQ(signed_, isFailure(outcome.event)) << e << ": " << modacq_view::utf8FromUtf16(message.line);
      EXPECT_EQ(message.failure, isFailure(outcome.event)) << e;
      if (signed_) {
        // More than ten characters after the sign, so the sign never stands alone.
        EXPECT_GT(message.line.size(), l.sign.size() + 10) << e;
      }
    }
  }
  SessionOutcome noValue;
  noValue.event = SessionEvent::NeedValue;
  noValue.point = 2;
  // For NeedValue, the line is exactly the sign followed by the assistant's own text for that
  // event, with the point number filled in.
  EXPECT_EQ(assistantMessage(noValue, Language::English).line,
            L"Failed. " + modacq_view::assistantText(Language::English,
                                                        modacq_client::Text::assistantSaysNeedValue, {L"2"}));
}

}  // namespace
}  // namespace modacq_assistant_test
