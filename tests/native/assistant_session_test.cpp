// A calibration session step by step, as the window drives it, over a folder in memory: what the
// line in view says after each step, the write and its copies, the check after the reload, a
// second Write that has nothing to add, another input started afresh, and undo.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "assistant/calibration_session.h"
#include "tests/native/assistant_test_inputs.h"
#include "tests/native/fake_file_system.h"

namespace modacq_assistant_test {
namespace {

const std::string folder = "/host";
const std::string target = "/host/sens_dat.dat";

struct SessionTest : testing::Test {
  FakeFolder disk;
  FileSystem files = fakeFileSystem(disk);
  CalibrationSession session;

  void SetUp() override {
    disk.entries[folder] = {EntryKind::Folder, {}, 1};
    sessionLoaded(session, bench(), true);
  }

  void steadyAt(double raw) {
    for (std::size_t i = 0; i < session.rule.readings; ++i) addReading(session, raw);
  }

  // Points at raw 10000 -> 1 and 30000 -> 5: gain 0.0002, offset -1.
  void twoPoints() {
    steadyAt(10000);
    takePoint(session, 1, 1.0);
    steadyAt(30000);
    takePoint(session, 2, 5.0);
  }

  SessionEvent run(FileJob::Kind kind, const SessionRequestInput& typed = {false, std::string()}) {
    std::optional<FileJob> job = kind == FileJob::Undo
                                     ? prepareUndoJob(session)
                                     : prepareCalibrationJob(session, kind, folder, true, typed);
    if (!job) return session.outcome.event;
    EXPECT_EQ(session.outcome.event, SessionEvent::Working);
    EXPECT_TRUE(session.busy);
    const FileJobResult result = runFileJob(files, *job);
    fileJobDone(session, *job, result);
    EXPECT_FALSE(session.busy);
    return session.outcome.event;
  }

  // What a driver loaded from the folder answers, read with this raw reading.
  ReloadCheck driverAnswer(int input, double raw) {
    InputCalibrationNow now[inputCount];
    calibrationOf(disk.has(target) ? disk.bytes(target) : "", session.inputs, now);
    return {true, {}, prefixedLabel(input, now[input].label), raw, raw,
            calibratedValue(raw, now[input].gain, now[input].offset)};
  }
};

TEST_F(SessionTest, EachStepSaysWhatHappened) {
  chooseInput(session, 0);
  EXPECT_EQ(session.outcome.event, SessionEvent::InputChosen);
  takePoint(session, 1, std::nullopt);
  EXPECT_EQ(session.outcome.event, SessionEvent::NeedValue);
  EXPECT_TRUE(isFailure(session.outcome.event));
  addReading(session, 10000);
  takePoint(session, 1, 1.0);
  EXPECT_EQ(session.outcome.event, SessionEvent::NotSteady);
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
  EXPECT_EQ(session.outcome.gain, 0.0002);
  EXPECT_EQ(session.outcome.offset, -1);
  EXPECT_EQ(run(FileJob::Write, {false, std::nullopt}), SessionEvent::LabelNotWritable);
  EXPECT_EQ(run(FileJob::Write, {false, std::string("a:b")}), SessionEvent::PlanRefused);
  EXPECT_EQ(session.outcome.refusal.refusal, PlanRefusal::LabelNotWritable);
  EXPECT_FALSE(prepareCalibrationJob(session, FileJob::Write, "host", false, {false, ""}));
  EXPECT_EQ(session.outcome.event, SessionEvent::FolderNotAbsolute);
  // A folder typed with half a surrogate pair is refused as such, absolute or not.
  EXPECT_FALSE(prepareCalibrationJob(session, FileJob::Write, "C:\\host", true,
                                     {false, std::string("U"), true}));
  EXPECT_EQ(session.outcome.event, SessionEvent::FolderNotAName);
  EXPECT_TRUE(isFailure(session.outcome.event));
  EXPECT_EQ(disk.changes, 0);  // nothing of this wrote anything

  EXPECT_EQ(run(FileJob::Preview, {false, std::string("U corrig\xE9")}), SessionEvent::PlanReady);
  EXPECT_EQ(session.outcome.addedLines, std::vector<std::string>{"Voltage==>U corrig\xE9:2e-04:-1"});
  EXPECT_FALSE(disk.has(target));
  ASSERT_EQ(run(FileJob::Write, {false, std::string("U corrig\xE9")}), SessionEvent::Written);
  EXPECT_EQ(disk.bytes(target), "Voltage==>U corrig\xE9:2e-04:-1\r\n");
  EXPECT_TRUE(session.outcome.write.store.originalMade);
  EXPECT_FALSE(session.outcome.write.store.previousKept);  // there was no file to keep
  EXPECT_TRUE(session.awaitingReload);

  // The driver loaded again gives what was asked.
  sessionLoaded(session, bench(), true);
  driverReloaded(session, driverAnswer(0, 20000));
  EXPECT_EQ(session.outcome.event, SessionEvent::DriverGivesAsked);
  EXPECT_EQ(session.outcome.label, "C0:U corrig\xE9");
  EXPECT_EQ(session.outcome.calibrated, 3.0);

  // Written again: nothing to add, nothing written.
  const int changes = disk.changes;
  EXPECT_EQ(run(FileJob::Write, {false, std::string("U corrig\xE9")}), SessionEvent::NothingToWrite);
  EXPECT_EQ(disk.changes, changes);
}

TEST_F(SessionTest, TheDriversAnswerIsCheckedAgainstWhatWasAsked) {
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Write), SessionEvent::Written);
  const ReloadCheck asked = driverAnswer(0, 20000);
  struct Case {
    const char* what;
    ReloadCheck check;
    SessionEvent event;
  };
  ReloadCheck otherLabel = asked, otherValue = asked, moved = asked, notLoaded;
  otherLabel.storedLabel = "C0:Voltage Average";
  otherValue.calibrated = 423000;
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
  chooseInput(session, 6);
  EXPECT_EQ(session.outcome.event, SessionEvent::InputChosen);
  EXPECT_FALSE(session.taken[0] || session.taken[1] || session.fitted || session.planShown);
  EXPECT_TRUE(session.recent.empty());
  EXPECT_EQ(run(FileJob::Write), SessionEvent::NeedPoints);
  chooseInput(session, 3);  // no sensor on channel 1
  EXPECT_EQ(session.outcome.event, SessionEvent::NoInput);
}

TEST_F(SessionTest, ThreeInputsOneAfterAnotherKeepTheTeachersFileAndUndoGivesBackEachStep) {
  const std::string teachers = "pH==>acidity:1:0\r\n";
  disk.entries[target] = {EntryKind::File, teachers, 42};
  std::vector<std::string> versions{teachers};
  for (const int input : {0, 6, 7}) {
    chooseInput(session, input);
    twoPoints();
    ASSERT_EQ(run(FileJob::Write), SessionEvent::Written) << input;
    versions.push_back(disk.bytes(target));
    EXPECT_EQ(disk.bytes("/host/sens_dat.dat.orig"), teachers);
    EXPECT_EQ(disk.entries.at("/host/sens_dat.dat.orig").time, 42);
    EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), versions[versions.size() - 2]);
  }
  InputCalibrationNow now[inputCount];
  calibrationOf(disk.bytes(target), bench(), now);
  for (const int input : {0, 6, 7}) EXPECT_EQ(now[input].gain, 0.0002) << input;
  EXPECT_EQ(now[6].label, "pH");  // no label typed: the measurement name

  ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
  EXPECT_EQ(disk.bytes(target), versions[2]);
  EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), versions[3]);  // the undone file kept too
  EXPECT_EQ(run(FileJob::Undo), SessionEvent::NothingToUndo);
}

TEST_F(SessionTest, UndoOfAFirstFileRemovesItAndAChangedFileIsNotUndone) {
  chooseInput(session, 0);
  twoPoints();
  ASSERT_EQ(run(FileJob::Write), SessionEvent::Written);
  const std::string written = disk.bytes(target);
  disk.entries[target].bytes += "Voltage:3:0\r\n";  // someone changed it since
  EXPECT_EQ(run(FileJob::Undo), SessionEvent::UndoFailed);
  EXPECT_EQ(session.outcome.write.store.failedStep, StoreStep::CheckUnchanged);
  EXPECT_TRUE(session.canUndo);
  disk.entries[target].bytes = written;
  ASSERT_EQ(run(FileJob::Undo), SessionEvent::Undone);
  EXPECT_FALSE(disk.has(target));  // there was no file before the first write
  EXPECT_EQ(disk.bytes("/host/sens_dat.dat.bak"), written);
}

TEST_F(SessionTest, AFailedWriteSaysWhichStepAndLeavesTheFile) {
  disk.entries[target] = {EntryKind::File, "Voltage:2:0\r\n", 42};
  chooseInput(session, 1);
  twoPoints();
  disk.failChange = 2;  // sens_dat.dat.orig made (a new file, a rename), then the new file refused
  disk.failKind = FileErrorKind::AccessDenied;
  ASSERT_EQ(run(FileJob::Write), SessionEvent::WriteFailed);
  EXPECT_TRUE(isFailure(session.outcome.event));
  EXPECT_EQ(session.outcome.write.fault, ProvenWriteFault::StoreFailed);
  EXPECT_EQ(session.outcome.write.store.failedStep, StoreStep::WriteNew);
  EXPECT_EQ(session.outcome.write.store.error.kind, FileErrorKind::AccessDenied);
  EXPECT_EQ(disk.bytes(target), "Voltage:2:0\r\n");
  EXPECT_FALSE(session.canUndo);
  EXPECT_FALSE(session.awaitingReload);
  disk.failReads = true;
  EXPECT_EQ(run(FileJob::Preview), SessionEvent::FileUnreadable);
}

}  // namespace
}  // namespace modacq_assistant_test
