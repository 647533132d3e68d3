// Replacing the calibration file so that nothing is lost, step by step on a folder in memory:
// each change made to fail in turn leaves the old file or the new one, whole, the first file as
// it was kept once and for all, and no scratch file behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "assistant/calibration_store.h"
#include "tests/native/fake_file_system.h"

namespace modacq_assistant_test {
namespace {

const std::string folder = "/host";
const std::string target = "/host/sens_dat.dat";
const std::string original = "/host/sens_dat.dat.orig";
const std::string backup = "/host/sens_dat.dat.bak";

FakeFolder folderWith(std::optional<std::string> file, std::optional<std::string> orig,
                      std::optional<std::string> bak) {
  FakeFolder f;
  f.entries[folder] = {EntryKind::Folder, {}, 1};
  if (file) f.entries[target] = {EntryKind::File, *file, 7};
  if (orig) f.entries[original] = {EntryKind::File, *orig, 3};
  if (bak) f.entries[backup] = {EntryKind::File, *bak, 5};
  return f;
}

FileState stateOf(const FakeFolder& f) {
  FileState s;
  s.exists = f.has(target);
  if (s.exists) s.bytes = f.bytes(target);
  return s;
}

struct Start {
  const char* what;
  std::optional<std::string> file, orig, bak;
};

const Start starts[] = {
    {"no file yet", std::nullopt, std::nullopt, std::nullopt},
    {"a teacher's file, never touched", "pH:2:1\r\n", std::nullopt, std::nullopt},
    {"a file already calibrated twice", "v2\r\n", "v0\r\n", "v1\r\n"},
};

// Every change of a write made to fail in turn, with and without the one-step replace.
TEST(CalibrationStore, EveryFailedStepLeavesTheOldFileOrTheNewOneAndEveryCopy) {
  const std::string next = "Voltage:2:0.5\r\n";
  for (const Start& start : starts) {
    for (const bool replaceSupported : {true, false}) {
      int changesOfASuccess = 0;
      {
        FakeFolder f = folderWith(start.file, start.orig, start.bak);
        f.replaceSupported = replaceSupported;
        const StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, stateOf(f), next);
        ASSERT_EQ(r.failedStep, StoreStep::None) << start.what;
        changesOfASuccess = f.changes;
      }
      for (int failing = 0; failing <= changesOfASuccess; ++failing) {
        SCOPED_TRACE(std::string(start.what) + (replaceSupported ? ", replace" : ", renames") +
                     ", change " + std::to_string(failing) + " fails");
        FakeFolder f = folderWith(start.file, start.orig, start.bak);
        f.replaceSupported = replaceSupported;
        f.failChange = failing;
        const FileState before = stateOf(f);
        const StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, before, next);
        EXPECT_EQ(r.written, r.failedStep == StoreStep::None);
        ASSERT_TRUE(f.has(target) || !start.file);
        if (r.written) {
          EXPECT_EQ(f.bytes(target), next);
        } else if (start.file) {
          EXPECT_EQ(f.bytes(target), *start.file);
          EXPECT_EQ(r.error.kind, FileErrorKind::AccessDenied);
        } else {
          EXPECT_FALSE(f.has(target));
        }
        // The first file, kept once: as it was, or the file before this write when there was
        // none kept yet (empty for no file).
        if (start.orig) {
          EXPECT_EQ(f.bytes(original), *start.orig);
        } else if (f.has(original)) {
          EXPECT_EQ(f.bytes(original), start.file.value_or(""));
          EXPECT_EQ(f.entries.at(original).time, start.file ? 7 : f.entries.at(original).time);
        } else {
          EXPECT_FALSE(r.written);
        }
        // The previous copy: as it was, or the file before this write. A write whose old file
        // could not be renamed over the previous copy keeps it under the name it went to.
        if (r.written && start.file) {
          ASSERT_TRUE(f.has(r.backupPath));
          EXPECT_EQ(f.bytes(r.backupPath), *start.file);
        }
        if (f.has(backup)) {
          const std::string kept = f.bytes(backup);
          EXPECT_TRUE(kept == start.bak.value_or("<none>") || kept == start.file.value_or("<none>"))
              << kept;
        } else {
          EXPECT_FALSE(start.bak.has_value());
        }
        // Nothing else: no scratch copy left.
        for (const auto& [path, entry] : f.entries) {
          EXPECT_TRUE(path == folder || path == target || path == original || path == backup ||
                      (path == r.backupPath && r.written))
              << path << " left behind";
        }
      }
    }
  }
}

TEST(CalibrationStore, ASecondAndAThirdWriteKeepTheFirstFile) {
  FakeFolder f = folderWith("teacher\r\n", std::nullopt, std::nullopt);
  const FileSystem files = fakeFileSystem(f);
  for (const char* text : {"one\r\n", "two\r\n", "three\r\n"}) {
    const StoreResult r = storeCalibrationText(files, folder, stateOf(f), std::string(text));
    ASSERT_EQ(r.failedStep, StoreStep::None);
  }
  EXPECT_EQ(f.bytes(target), "three\r\n");
  EXPECT_EQ(f.bytes(original), "teacher\r\n");
  EXPECT_EQ(f.entries.at(original).time, 7);  // the teacher's file's own time
  EXPECT_EQ(f.bytes(backup), "two\r\n");
}

TEST(CalibrationStore, GoingBackToNoFileKeepsTheFileAsThePreviousCopy) {
  FakeFolder f = folderWith("written\r\n", "", "old\r\n");
  const StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, stateOf(f), std::nullopt);
  ASSERT_EQ(r.failedStep, StoreStep::None);
  EXPECT_FALSE(f.has(target));
  EXPECT_EQ(f.bytes(backup), "written\r\n");
  EXPECT_EQ(f.bytes(original), "");
}

TEST(CalibrationStore, AFileChangedSincePlannedIsNotTouched) {
  FakeFolder f = folderWith("someone else's\r\n", std::nullopt, std::nullopt);
  const FileState planned{true, "as planned\r\n", {}};
  const StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, planned, "new\r\n");
  EXPECT_EQ(r.failedStep, StoreStep::CheckUnchanged);
  EXPECT_EQ(f.changes, 0);
  // Made meanwhile where there was none: the same.
  FakeFolder g = folderWith("made meanwhile\r\n", std::nullopt, std::nullopt);
  EXPECT_EQ(storeCalibrationText(fakeFileSystem(g), folder, FileState{}, "new\r\n").failedStep,
            StoreStep::CheckUnchanged);
  EXPECT_EQ(g.bytes(target), "made meanwhile\r\n");
}

TEST(CalibrationStore, AReplaceThatFailsHalfWayPutsTheOldFileBackOrSaysWhereItIs) {
  FakeFolder f = folderWith("old\r\n", "old\r\n", std::nullopt);
  f.replaceFailsAfterMovingTarget = true;
  StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, stateOf(f), "new\r\n");
  EXPECT_EQ(r.failedStep, StoreStep::PutInPlace);
  EXPECT_FALSE(r.oldOnlyAtBackup);
  EXPECT_EQ(f.bytes(target), "old\r\n");

  // The rename back refused too: the folder has no sens_dat.dat and the result says where the
  // old one is.
  FakeFolder g = folderWith("old\r\n", "old\r\n", std::nullopt);
  g.replaceFailsAfterMovingTarget = true;
  g.failChange = 2;  // the new file, the replace, then the rename back
  r = storeCalibrationText(fakeFileSystem(g), folder, stateOf(g), "new\r\n");
  EXPECT_EQ(r.failedStep, StoreStep::PutInPlace);
  EXPECT_TRUE(r.oldOnlyAtBackup);
  EXPECT_FALSE(g.has(target));
  EXPECT_EQ(r.backupPath, "/host/sens_dat.dat.bak.old");
  EXPECT_EQ(g.bytes(r.backupPath), "old\r\n");
}

TEST(CalibrationStore, AFileHeldOpenIsTriedAgainThenExplained) {
  FakeFolder f = folderWith("old\r\n", "old\r\n", std::nullopt);
  f.sharingFailures = 3;  // released while the write waits
  StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, stateOf(f), "new\r\n");
  EXPECT_EQ(r.failedStep, StoreStep::None);
  EXPECT_EQ(f.bytes(target), "new\r\n");
  EXPECT_EQ(f.pauses, 3);

  FakeFolder g = folderWith("old\r\n", "old\r\n", std::nullopt);
  g.sharingFailures = 1000;  // never released
  r = storeCalibrationText(fakeFileSystem(g), folder, FileState{true, "old\r\n", {}}, "new\r\n");
  EXPECT_EQ(r.failedStep, StoreStep::ReadCurrent);
  EXPECT_EQ(r.error.kind, FileErrorKind::SharingViolation);
  EXPECT_EQ(g.pauses, sharingRetries - 1);
  EXPECT_EQ(g.bytes(target), "old\r\n");
}

TEST(CalibrationStore, AFolderThatIsNotThereOrNotAFolderIsSaidAsSuch) {
  FakeFolder f;
  FileState state;
  EXPECT_EQ(readCalibrationState(fakeFileSystem(f), folder, state).kind,
            FileErrorKind::FolderNotFound);
  f.entries[folder] = {EntryKind::File, "x", 1};
  EXPECT_EQ(readCalibrationState(fakeFileSystem(f), folder, state).kind, FileErrorKind::NotAFolder);
  const StoreResult r = storeCalibrationText(fakeFileSystem(f), folder, FileState{}, "new\r\n");
  EXPECT_EQ(r.failedStep, StoreStep::Folder);
  EXPECT_EQ(r.error.kind, FileErrorKind::NotAFolder);
}

}  // namespace
}  // namespace modacq_assistant_test
