// The calibration file in its folder: read whole, written beside the old one and moved into
// place with the old one kept as a copy, and left as it was, with nothing left behind, when the
// folder or the file cannot be written. Then the whole: a plan written, read back and proved.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"
#include "tests/native/assistant_test_inputs.h"

namespace modacq_assistant_test {
namespace {

using namespace std::string_literals;

// A folder of its own for each test, removed with all it holds.
class FolderTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/modacq_assistant.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  void put(const std::string& name, const std::string& contents) const {
    std::ofstream out(path(name), std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good());
  }

  std::string get(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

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

const std::string binaryOld = "Temp\xE9rature==>T \xB0" "C:1:273.15\r\n\0rest\xFF"s;

TEST_F(FolderTest, ReadsTheFileByteForByteAndAnAbsentOneAsEmpty) {
  std::string text = "left over";
  WriteResult result;
  EXPECT_TRUE(readCalibrationFile(folder_, text, result));
  EXPECT_EQ(result.fault, WriteFault::None);
  EXPECT_EQ(text, "");
  put("sens_dat.dat", binaryOld);
  EXPECT_TRUE(readCalibrationFile(folder_ + "/", text, result));
  EXPECT_EQ(text, binaryOld);
}

TEST_F(FolderTest, WritesANewFileWithoutBackupWhenThereWasNone) {
  const WriteResult result = writeCalibrationFile(folder_, "pH:1:0\r\n");
  EXPECT_EQ(result.fault, WriteFault::None) << result.systemMessage;
  EXPECT_EQ(get("sens_dat.dat"), "pH:1:0\r\n");
  EXPECT_EQ(entries(), std::set<std::string>{"sens_dat.dat"});
}

TEST_F(FolderTest, KeepsThePreviousFileAsACopyBesideTheNewOne) {
  put("sens_dat.dat", binaryOld);
  ASSERT_EQ(chmod(path("sens_dat.dat").c_str(), 0640), 0);
  put("sens_dat.dat.bak", "an older copy\r\n");
  ASSERT_EQ(writeCalibrationFile(folder_, "first\r\n").fault, WriteFault::None);
  EXPECT_EQ(get("sens_dat.dat"), "first\r\n");
  EXPECT_EQ(get("sens_dat.dat.bak"), binaryOld);
  struct stat st {};
  ASSERT_EQ(stat(path("sens_dat.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // the file's rights stay the file's
  ASSERT_EQ(writeCalibrationFile(folder_, "second\r\n").fault, WriteFault::None);
  EXPECT_EQ(get("sens_dat.dat"), "second\r\n");
  EXPECT_EQ(get("sens_dat.dat.bak"), "first\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{"sens_dat.dat", "sens_dat.dat.bak"}));
}

TEST_F(FolderTest, TakesAnotherNameWhenTheNewFilesNameIsTaken) {
  put("sens_dat.dat", "old\r\n");
  put("sens_dat.dat.new", "someone's\r\n");
  ASSERT_EQ(writeCalibrationFile(folder_, "new\r\n").fault, WriteFault::None);
  EXPECT_EQ(get("sens_dat.dat"), "new\r\n");
  EXPECT_EQ(get("sens_dat.dat.new"), "someone's\r\n");
  EXPECT_EQ(entries(),
            (std::set<std::string>{"sens_dat.dat", "sens_dat.dat.bak", "sens_dat.dat.new"}));
}

TEST_F(FolderTest, TheEmptyFolderIsTheCurrentOne) {
  char* previous = getcwd(nullptr, 0);
  ASSERT_NE(previous, nullptr);
  ASSERT_EQ(chdir(folder_.c_str()), 0);
  const WriteResult result = writeCalibrationFile("", "pH:1:0\r\n");
  std::string text;
  WriteResult reading;
  const bool read = readCalibrationFile("", text, reading);
  EXPECT_EQ(chdir(previous), 0);
  std::free(previous);
  EXPECT_EQ(result.fault, WriteFault::None);
  EXPECT_TRUE(read);
  EXPECT_EQ(text, "pH:1:0\r\n");
}

// What cannot be written leaves the old file as it was, the old copy too, and nothing else.
TEST_F(FolderTest, WhatCannotBeWrittenLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    std::string folder;                  // relative to the test's folder
    const char* directoryNamed;          // made a directory in the folder first, or null
    WriteFault fault;
  };
  const Case cases[] = {
      {"a folder that does not exist", "missing", nullptr, WriteFault::CannotWriteNew},
      {"a folder that is a file", "sens_dat.dat", nullptr, WriteFault::CannotWriteNew},
      {"a target that is a directory", "sub", "sub/sens_dat.dat", WriteFault::CannotReplace},
      {"a backup name that is a directory", "", "sens_dat.dat.bak", WriteFault::CannotKeepCopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'/*").c_str()), 0);
    put("sens_dat.dat", binaryOld);
    if (c.directoryNamed != nullptr) {
      ASSERT_EQ(std::system(("mkdir -p '" + path(c.directoryNamed) + "'").c_str()), 0);
    }
    const std::set<std::string> before = entries();
    const WriteResult result =
        writeCalibrationFile(c.folder.empty() ? folder_ : path(c.folder), "new\r\n");
    EXPECT_EQ(result.fault, c.fault);
    EXPECT_FALSE(result.systemMessage.empty());
    EXPECT_EQ(get("sens_dat.dat"), binaryOld);
    EXPECT_EQ(entries(), before);
  }
  // Reading says so too, rather than taking the folder's file as absent.
  std::string text;
  WriteResult reading;
  EXPECT_FALSE(readCalibrationFile(path("missing"), text, reading));
  EXPECT_EQ(reading.fault, WriteFault::CannotReadOld);
  EXPECT_FALSE(readCalibrationFile(path("sub"), text, reading));
  EXPECT_EQ(reading.fault, WriteFault::CannotReadOld);
  EXPECT_FALSE(reading.systemMessage.empty());
}

// A disk that fills up while the new file is written: the file-size limit makes the write fail
// part way, even for root.
TEST_F(FolderTest, ANewFileThatCannotBeWrittenWholeIsRemoved) {
  put("sens_dat.dat", binaryOld);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const WriteResult result = writeCalibrationFile(folder_, std::string(100000, 'x'));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(result.fault, WriteFault::CannotWriteNew);
  EXPECT_FALSE(result.systemMessage.empty());
  EXPECT_EQ(get("sens_dat.dat"), binaryOld);
  EXPECT_EQ(entries(), std::set<std::string>{"sens_dat.dat"});
}

// ---------------------------------------------------------------------------------------------
// A plan written and proved

TEST_F(FolderTest, APlanIsWrittenReadBackAndProved) {
  const std::string oldText = "Voltage:2:0.5\r\npH==>acidity:1:0\r\n";
  put("sens_dat.dat", oldText);
  const ConnectedInputs inputs = bench();
  const CalibrationRequest request = calibrate(1, 4, 0.25, "U avg");
  std::string text;
  WriteResult reading;
  ASSERT_TRUE(readCalibrationFile(folder_, text, reading));
  const CalibrationPlan plan = planCalibration(text, inputs, request);
  const ProvenWrite written = writeProvenCalibration(folder_, text, plan, inputs, request);
  EXPECT_EQ(written.fault, ProvenWriteFault::None) << written.write.systemMessage;
  EXPECT_EQ(get("sens_dat.dat"), plan.newText);
  EXPECT_EQ(get("sens_dat.dat.bak"), oldText);
  InputCalibrationNow now[inputCount];
  calibrationOf(get("sens_dat.dat"), inputs, now);
  EXPECT_EQ(now[1].gain, 4.0);
  EXPECT_EQ(now[1].label, "U avg");
  EXPECT_EQ(now[0].gain, 2.0);
  EXPECT_EQ(now[0].label, "Voltage");
  EXPECT_EQ(now[6].label, "acidity");
}

TEST_F(FolderTest, APlanIsNotWrittenUnlessItProvesAgainstTheFileAsItIs) {
  const std::string oldText = "Voltage:2:0.5\r\n";
  const ConnectedInputs inputs = bench();
  const CalibrationRequest request = calibrate(1, 4, 0.25);
  const CalibrationPlan plan = planCalibration(oldText, inputs, request);
  ASSERT_EQ(plan.fault, PlanFault::None);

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
  const Case cases[] = {
      {"a refused plan", "Voltage:2:0.5\r\n", refused, ProvenWriteFault::PlanRefused, {}},
      {"a text that does not prove", "Voltage:2:0.5\r\n", tampered,
       ProvenWriteFault::NotProvedBefore, {0}},
      {"a file changed since", "Voltage:2:0.75\r\n", plan, ProvenWriteFault::ChangedSincePlanned,
       {}},
      {"a file removed since", nullptr, plan, ProvenWriteFault::ChangedSincePlanned, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'/*").c_str()), 0);
    if (c.fileNow != nullptr) put("sens_dat.dat", c.fileNow);
    const std::set<std::string> before = entries();
    const ProvenWrite written = writeProvenCalibration(folder_, oldText, c.plan, inputs, request);
    EXPECT_EQ(written.fault, c.fault);
    EXPECT_EQ(written.disproved, c.disproved);
    EXPECT_EQ(entries(), before);
    if (c.fileNow != nullptr) {
      EXPECT_EQ(get("sens_dat.dat"), c.fileNow);
    }
  }

  // A folder that cannot be written: said so, the old file as it was.
  put("sens_dat.dat", oldText);
  ASSERT_EQ(mkdir(path("sens_dat.dat.bak").c_str(), 0755), 0);
  const ProvenWrite written = writeProvenCalibration(folder_, oldText, plan, inputs, request);
  EXPECT_EQ(written.fault, ProvenWriteFault::WriteFailed);
  EXPECT_EQ(written.write.fault, WriteFault::CannotKeepCopy);
  EXPECT_EQ(get("sens_dat.dat"), oldText);
}

}  // namespace
}  // namespace modacq_assistant_test
