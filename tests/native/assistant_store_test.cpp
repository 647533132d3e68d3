// Replacing the calibration file so that nothing is lost, step by step on a folder in memory:
// each change made to fail in turn leaves the old file or the new one, whole, the first file as
// it was kept once and for all, and no scratch file behind.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/assistant/calibration_store.h"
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
    {"a teacher's file and their own .bak", "pH:2:1\r\n", std::nullopt, "mine\r\n"},
    {"no file, but a .bak of the teacher's", std::nullopt, std::nullopt, "mine\r\n"},
};
const std::string ownBackup = "/host/sens_dat.dat.bak.orig";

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
          EXPECT_EQ(r.error.path.rfind(folder + "/", 0), 0u) << r.error.path;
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
        // A .bak of the teacher's, there before the assistant's first write, is never replaced:
        // still there, or set aside where the result says.
        const bool teachersBackup = start.bak && !start.orig;
        if (teachersBackup) {
          const std::string at = r.ownBackupPath.empty() ? backup : r.ownBackupPath;
          ASSERT_TRUE(f.has(at));
          EXPECT_EQ(f.bytes(at), *start.bak);
          EXPECT_TRUE(r.ownBackupPath.empty() || r.ownBackupPath == ownBackup) << r.ownBackupPath;
        } else {
          EXPECT_EQ(r.ownBackupPath, "");
        }
        // The previous copy: untouched by a write that failed; after a write, the file before
        // it, as sens_dat.dat.bak or, where that rename failed, under the name the result gives,
        // and a copy an earlier write had kept there said replaced.
        const bool backupUntouched = !r.written || !start.file;
        if (backupUntouched && start.bak && !(teachersBackup && !r.ownBackupPath.empty())) {
          ASSERT_TRUE(f.has(backup));
          EXPECT_EQ(f.bytes(backup), *start.bak);
        } else if (backupUntouched) {
          EXPECT_FALSE(f.has(backup));
        }
        if (r.written && start.file) {
          ASSERT_TRUE(f.has(r.backupPath));
          EXPECT_EQ(f.bytes(r.backupPath), *start.file);
          EXPECT_EQ(r.previousReplaced, start.bak && start.orig && r.backupPath == backup);
          if (r.backupPath != backup && f.has(backup)) {
            EXPECT_EQ(f.bytes(backup), start.orig ? *start.bak : "<none>");
          }
        } else {
          EXPECT_FALSE(r.previousReplaced);
        }
        // Nothing else: no scratch copy left.
        for (const auto& [path, entry] : f.entries) {
          EXPECT_TRUE(path == folder || path == target || path == original || path == backup ||
                      (path == r.backupPath && r.written) ||
                      (path == r.ownBackupPath && teachersBackup))
              << path << " left behind";
        }
      }
    }
  }
}

TEST(CalibrationStore, ASecondAndAThirdWriteKeepTheFirstFile) {
  FakeFolder f = folderWith("teacher\r\n", std::nullopt, std::nullopt);
  const FileSystem files = fakeFileSystem(f);
  bool first = true;
  for (const char* text : {"one\r\n", "two\r\n", "three\r\n"}) {
    const StoreResult r = storeCalibrationText(files, folder, stateOf(f), std::string(text));
    ASSERT_EQ(r.failedStep, StoreStep::None);
    // From the second write on, the copy the previous one kept is replaced, and said so.
    EXPECT_EQ(r.previousReplaced, !first) << text;
    first = false;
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

// A .bak that was there before the assistant's first write is the teacher's: set aside under a
// free name, never replaced, and the later writes' copies are the assistant's own.
TEST(CalibrationStore, TheTeachersOwnBackupIsSetAsideAtTheFirstWrite) {
  FakeFolder f = folderWith("teacher\r\n", std::nullopt, "mine\r\n");
  f.entries[ownBackup] = {EntryKind::File, "older still\r\n", 2};  // the name is taken
  const FileSystem files = fakeFileSystem(f);
  StoreResult r = storeCalibrationText(files, folder, stateOf(f), std::string("one\r\n"));
  ASSERT_EQ(r.failedStep, StoreStep::None);
  EXPECT_EQ(r.ownBackupPath, ownBackup + "1");
  EXPECT_EQ(f.bytes(ownBackup + "1"), "mine\r\n");
  EXPECT_EQ(f.bytes(ownBackup), "older still\r\n");
  EXPECT_EQ(f.bytes(backup), "teacher\r\n");
  EXPECT_FALSE(r.previousReplaced);
  r = storeCalibrationText(files, folder, stateOf(f), std::string("two\r\n"));
  ASSERT_EQ(r.failedStep, StoreStep::None);
  EXPECT_EQ(r.ownBackupPath, "");
  EXPECT_TRUE(r.previousReplaced);
  EXPECT_EQ(f.bytes(ownBackup + "1"), "mine\r\n");
}

// Every error names the file or folder it is about, the store's own checks included.
TEST(CalibrationStore, AFailureNamesTheFileItIsAbout) {
  struct Case {
    const char* what;
    const char* folderEntry;  // a folder made where a file would be, or nullptr
    bool folderMissing;
    StoreStep step;
    FileErrorKind kind;
    std::string path;
  };
  const Case cases[] = {
      {"no folder", nullptr, true, StoreStep::Folder, FileErrorKind::FolderNotFound, folder},
      {"a folder named sens_dat.dat.bak", "/host/sens_dat.dat.bak", false,
       StoreStep::KeepPrevious, FileErrorKind::NotAFile, backup},
      {"a folder named sens_dat.dat.orig", "/host/sens_dat.dat.orig", false,
       StoreStep::KeepOriginal, FileErrorKind::NotAFile, original},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeFolder f = folderWith("old\r\n", std::nullopt, std::nullopt);
    if (c.folderMissing) f.entries.clear();
    if (c.folderEntry) f.entries[c.folderEntry] = {EntryKind::Folder, {}, 1};
    const StoreResult r =
        storeCalibrationText(fakeFileSystem(f), folder, FileState{true, "old\r\n", {}}, "new\r\n");
    EXPECT_EQ(r.failedStep, c.step);
    EXPECT_EQ(r.error.kind, c.kind);
    EXPECT_EQ(r.error.path, c.path);
  }
  // A folder of the file's name, read.
  FakeFolder g = folderWith(std::nullopt, std::nullopt, std::nullopt);
  g.entries[target] = {EntryKind::Folder, {}, 1};
  FileState state;
  const FileError error = readCalibrationState(fakeFileSystem(g), folder, state);
  EXPECT_EQ(error.kind, FileErrorKind::NotAFile);
  EXPECT_EQ(error.path, target);
}

// The window reads the file as the driver does: once, others' writes refused. A file held open
// for writing is read by the assistant (which checks it again before a write), never by the
// driver's way, which gives nothing.
TEST(CalibrationStore, TheDriversReadFailsOnceWhereAFileIsHeldForWriting) {
  FakeFolder f = folderWith("Voltage:2:0\r\n", std::nullopt, std::nullopt);
  f.heldForWriting.insert(target);
  FileState state;
  const FileError error = readCalibrationAsDriver(fakeFileSystem(f), folder, state);
  EXPECT_EQ(error.kind, FileErrorKind::SharingViolation);
  EXPECT_EQ(error.path, target);
  EXPECT_FALSE(state.exists);
  EXPECT_EQ(state.bytes, "");
  EXPECT_FALSE(failed(readCalibrationState(fakeFileSystem(f), folder, state)));
  EXPECT_EQ(state.bytes, "Voltage:2:0\r\n");
  // Held open by a reader only: the driver's way reads it, and is never tried again.
  f.heldForWriting.clear();
  f.sharingFailures = 1;
  EXPECT_EQ(readCalibrationAsDriver(fakeFileSystem(f), folder, state).kind,
            FileErrorKind::SharingViolation);
  EXPECT_EQ(f.pauses, 0);
  EXPECT_FALSE(failed(readCalibrationAsDriver(fakeFileSystem(f), folder, state)));
  EXPECT_TRUE(state.exists);
}

}  // namespace
}  // namespace modacq_assistant_test
