// The calibration file in a real folder through the system's file operations: read whole,
// written beside the old one and renamed into place with the first file and the previous one
// kept, and left as it was, with nothing left behind, when the folder or the file cannot be
// written. Then the whole: a plan written, read back and proved.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/calibration_store.h"
#include "tests/native/assistant_test_inputs.h"

namespace modacq_assistant_test {
namespace {

using namespace std::string_literals;

// A folder of its own for each test, removed with all it holds.
class FolderTest : public testing::Test {
 protected:
  // mkdtemp fills in the six Xs in place and creates the directory, so the pattern must be a
  // writable array rather than a string literal. A null result ends the test before folder_ is
  // set.
  void SetUp() override {
    char pattern[] = "/tmp/modacq_assistant.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // Removes the folder together with any files and directories the cases below made in it. A
    // non-zero shell status fails the test.
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  // Binary mode with a std::string writes every byte unchanged, including zero bytes and CR LF, so
  // the file holds exactly the given contents.
  void put(const std::string& name, const std::string& contents) const {
    std::ofstream out(path(name), std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good());
  }

  // Returns the whole file as bytes. A missing file reads as an empty string, so the absence of a
  // file is checked through entries() instead.
  std::string get(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

  // Lists every name in the folder except "." and "..". The tests compare this set to prove that
  // no temporary or extra file was left behind. A folder that cannot be opened gives an empty set.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    DIR* dir = opendir(folder_.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(dir);
    return names;
  }

  std::string folder_;
};

// The s suffix keeps the full length, so the zero byte and the bytes after it stay in the string.
// The literal is split after \xB0 so that the following C is not read as part of that hex escape.
// Non-ASCII bytes, CR LF and a zero byte test that the file is copied byte for byte.
const std::string binaryOld = "Temp\xE9rature==>T \xB0" "C:1:273.15\r\n\0rest\xFF"s;

// A failed read counts as a test failure, but the state is still returned so the caller's checks
// run.
FileState read(const std::string& folder) {
  FileState state;
  EXPECT_FALSE(failed(readCalibrationState(platformFileSystem(), folder, state)));
  return state;
}

// The current state is read first because the store needs the state that the new text replaces.
// The read's result is ignored, so a missing or unusable folder is reported by
// storeCalibrationText itself, with the step the case table expects.
StoreResult store(const std::string& folder, const std::optional<std::string>& text) {
  const FileSystem files = platformFileSystem();
  FileState now;
  readCalibrationState(files, folder, now);
  return storeCalibrationText(files, folder, now, text);
}

TEST_F(FolderTest, ReadsTheFileByteForByteAndAnAbsentOneAsNone) {
  FileState state = read(folder_);
  EXPECT_FALSE(state.exists);
  put("sens_dat.dat", binaryOld);
  // The trailing slash shows that a folder path ending in "/" still finds the file.
  state = read(folder_ + "/");
  EXPECT_TRUE(state.exists);
  EXPECT_EQ(state.bytes, binaryOld);
  EXPECT_TRUE(state.time.known);
}

TEST_F(FolderTest, AFirstFileKeepsAnEmptyOriginalAndNoPreviousCopy) {
  // With no file before, the original is kept as an empty file, and no .bak appears because there
  // is no previous text.
  const StoreResult result = store(folder_, "pH:1:0\r\n");
  EXPECT_EQ(result.failedStep, StoreStep::None) << result.error.systemMessage;
  EXPECT_TRUE(result.originalMade);
  EXPECT_FALSE(result.previousKept);
  EXPECT_EQ(get("sens_dat.dat"), "pH:1:0\r\n");
  EXPECT_EQ(get("sens_dat.dat.orig"), "");
  EXPECT_EQ(entries(), (std::set<std::string>{"sens_dat.dat", "sens_dat.dat.orig"}));
}

TEST_F(FolderTest, KeepsTheFirstFileWithItsTimeAndThePreviousOneBesideTheNewOne) {
  put("sens_dat.dat", binaryOld);
  ASSERT_EQ(chmod(path("sens_dat.dat").c_str(), 0640), 0);
  // Sets the access time to 1000000000 s and the modification time to 1000000000 s plus 500 ns.
  // The .orig must carry that modification time to the nanosecond.
  const timespec times[2] = {{1000000000, 0}, {1000000000, 500}};
  ASSERT_EQ(utimensat(AT_FDCWD, path("sens_dat.dat").c_str(), times, 0), 0);
  // The first store keeps binaryOld as .orig. Each later store moves the text it replaces to .bak.
  // After "third", .bak therefore holds "second" while .orig still holds the first file.
  for (const char* text : {"first\r\n", "second\r\n", "third\r\n"}) {
    ASSERT_EQ(store(folder_, std::string(text)).failedStep, StoreStep::None);
  }
  EXPECT_EQ(get("sens_dat.dat"), "third\r\n");
  EXPECT_EQ(get("sens_dat.dat.bak"), "second\r\n");
  EXPECT_EQ(get("sens_dat.dat.orig"), binaryOld);
  struct stat st {};
  ASSERT_EQ(stat(path("sens_dat.dat.orig").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 500);
  ASSERT_EQ(stat(path("sens_dat.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // the file's rights stay the file's
  EXPECT_EQ(entries(),
            (std::set<std::string>{"sens_dat.dat", "sens_dat.dat.bak", "sens_dat.dat.orig"}));
}

TEST_F(FolderTest, TakesAnotherNameWhenTheNewFilesNameIsTaken) {
  put("sens_dat.dat", "old\r\n");
  // A file already named sens_dat.dat.new must survive untouched. The new text goes in place
  // through another name, and only the .bak and .orig copies are added.
  put("sens_dat.dat.new", "someone's\r\n");
  ASSERT_EQ(store(folder_, "new\r\n").failedStep, StoreStep::None);
  EXPECT_EQ(get("sens_dat.dat"), "new\r\n");
  EXPECT_EQ(get("sens_dat.dat.new"), "someone's\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{"sens_dat.dat", "sens_dat.dat.bak",
                                              "sens_dat.dat.new", "sens_dat.dat.orig"}));
}

// What cannot be written leaves the old file as it was, its copies too, and nothing else.
TEST_F(FolderTest, WhatCannotBeWrittenLeavesEverythingAsItWas) {
  // One failing setup: the folder passed to the store, an optional directory planted first, and
  // the step and error kind expected back.
  struct Case {
    const char* what;
    std::string folder;          // relative to the test's folder
    const char* directoryNamed;  // made a directory in the folder first, or null
    StoreStep step;
    FileErrorKind kind;
  };
  const Case cases[] = {
      {"a folder that does not exist", "missing", nullptr, StoreStep::Folder,
       FileErrorKind::FolderNotFound},
      {"a folder that is a file", "sens_dat.dat", nullptr, StoreStep::Folder,
       FileErrorKind::NotAFolder},
      {"a target that is a directory", "sub", "sub/sens_dat.dat", StoreStep::ReadCurrent,
       FileErrorKind::NotAFile},
      {"a backup name that is a directory", "", "sens_dat.dat.bak", StoreStep::KeepPrevious,
       FileErrorKind::NotAFile},
      {"an original's name that is a directory", "", "sens_dat.dat.orig", StoreStep::KeepOriginal,
       FileErrorKind::NotAFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder but keeps it, so each case starts from just the planted files.
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'/*").c_str()), 0);
    put("sens_dat.dat", binaryOld);
    if (c.directoryNamed != nullptr) {
      // mkdir -p also creates the parent "sub" for the target-directory case.
      ASSERT_EQ(std::system(("mkdir -p '" + path(c.directoryNamed) + "'").c_str()), 0);
    }
    // Taken after setup, so a failed store must neither add nor remove any entry.
    const std::set<std::string> before = entries();
    const StoreResult result = store(c.folder.empty() ? folder_ : path(c.folder), "new\r\n");
    EXPECT_EQ(result.failedStep, c.step);
    EXPECT_EQ(result.error.kind, c.kind);
    EXPECT_EQ(get("sens_dat.dat"), binaryOld);
    EXPECT_EQ(entries(), before);
  }
}

// A disk that fills up while the new file is written: the file-size limit makes the write fail
// part way, even for root.
TEST_F(FolderTest, ANewFileThatCannotBeWrittenWholeIsRemoved) {
  put("sens_dat.dat", binaryOld);
  put("sens_dat.dat.orig", "first");
  // The limit and the SIGXFSZ handler are saved so they can be put back. Ignoring SIGXFSZ makes a
  // write past the limit fail with an error instead of ending the process.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // A 4096-byte soft limit lies well below the 100000 bytes written, so the write stops part way.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const StoreResult result = store(folder_, std::string(100000, 'x'));
  // Restored before any check, so later writes in this process run without the limit.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(result.failedStep, StoreStep::WriteNew);
  EXPECT_FALSE(result.error.systemMessage.empty());
  EXPECT_EQ(get("sens_dat.dat"), binaryOld);
  // Only the two files put before remain: no partly written file and no .bak.
  EXPECT_EQ(entries(), (std::set<std::string>{"sens_dat.dat", "sens_dat.dat.orig"}));
}

// ---------------------------------------------------------------------------------------------
// A plan written and proved

TEST_F(FolderTest, APlanIsWrittenReadBackAndProved) {
  const std::string oldText = "Voltage:2:0.5\r\npH==>acidity:1:0\r\n";
  put("sens_dat.dat", oldText);
  const ConnectedInputs inputs = bench();
  const CalibrationRequest request = calibrate(1, 4, 0.25, "U avg");
  const FileState old = read(folder_);
  // The plan is made from the bytes just read. writeProvenCalibration receives that same state, so
  // it can tell whether the file changed in between.
  const CalibrationPlan plan = planCalibration(old.bytes, inputs, request);
  const ProvenWrite written =
      writeProvenCalibration(platformFileSystem(), folder_, old, plan, inputs, request);
  EXPECT_EQ(written.fault, ProvenWriteFault::None) << written.store.error.systemMessage;
  EXPECT_EQ(get("sens_dat.dat"), plan.newText);
  // Both copies hold the old text because the file existed and no .orig was there before this
  // first store.
  EXPECT_EQ(get("sens_dat.dat.bak"), oldText);
  EXPECT_EQ(get("sens_dat.dat.orig"), oldText);
  InputCalibrationNow now[inputCount];
  // Parses the written file back. The chosen input has its new gain and label, input 0 keeps gain
  // 2 and its name as label, and input 6 keeps the label "acidity" from the old file.
  calibrationOf(get("sens_dat.dat"), inputs, now);
  EXPECT_EQ(now[1].gain, 4.0);
  EXPECT_EQ(now[1].label, "U avg");
  EXPECT_EQ(now[0].gain, 2.0);
  EXPECT_EQ(now[0].label, "Voltage");
  EXPECT_EQ(now[6].label, "acidity");
}

TEST_F(FolderTest, APlanIsNotWrittenUnlessItProvesAgainstTheFileAsItIs) {
  const std::string oldText = "Voltage:2:0.5\r\n";
  // A state built by hand: the file exists with oldText and has no known time. It is never read
  // from disk, so each case can place a different file.
  const FileState old{true, oldText, {}};
  const ConnectedInputs inputs = bench();
  const CalibrationRequest request = calibrate(1, 4, 0.25);
  const CalibrationPlan plan = planCalibration(oldText, inputs, request);
  ASSERT_EQ(plan.fault, PlanFault::None);

  // An extra line after the planned ones changes input 0, so the text no longer proves; the case
  // expects disproved to be {0}.
  CalibrationPlan tampered = plan;
  tampered.newText += "Voltage:9:9\r\n";
  CalibrationPlan refused = planCalibration(oldText, inputs, calibrate(1, 4, 0.25, "a:b"));
  struct Case {
    const char* what;
    const char* fileNow;  // null: no file
    CalibrationPlan plan;
    ProvenWriteFault fault;
    std::vector<int> disproved;
  };
  // In the last two cases the plan itself proves, but the file no longer matches old, so the store
  // stops at CheckUnchanged.
  const Case cases[] = {
      {"a refused plan", "Voltage:2:0.5\r\n", refused, ProvenWriteFault::PlanRefused, {}},
      {"a text that does not prove", "Voltage:2:0.5\r\n", tampered,
       ProvenWriteFault::NotProvedBefore, {0}},
      {"a file changed since", "Voltage:2:0.75\r\n", plan, ProvenWriteFault::StoreFailed, {}},
      {"a file removed since", nullptr, plan, ProvenWriteFault::StoreFailed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'/*").c_str()), 0);
    if (c.fileNow != nullptr) put("sens_dat.dat", c.fileNow);
    const std::set<std::string> before = entries();
    const ProvenWrite written =
        writeProvenCalibration(platformFileSystem(), folder_, old, c.plan, inputs, request);
    EXPECT_EQ(written.fault, c.fault);
    // Only a store failure carries a failed step to check.
    if (c.fault == ProvenWriteFault::StoreFailed) {
      EXPECT_EQ(written.store.failedStep, StoreStep::CheckUnchanged);
    }
    EXPECT_EQ(written.disproved, c.disproved);
    // A refused or unproved plan writes nothing, and a store stopped by the check leaves the
    // folder exactly as it was.
    EXPECT_EQ(entries(), before);
    if (c.fileNow != nullptr) {
      EXPECT_EQ(get("sens_dat.dat"), c.fileNow);
    }
  }
}

}  // namespace
}  // namespace modacq_assistant_test
