// The assistant's writing of the calibration file on Windows, under Wine: a folder whose UTF-8
// name holds letters beyond ASCII, the old file kept by ReplaceFileW (an older backup replaced),
// a first file moved into place, and what cannot be written leaving the old file as it was
// with no new file left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "assistant/calibration_assistant.h"

namespace {

namespace fs = std::filesystem;
using namespace modacq_assistant;
using namespace std::string_literals;

// A folder of its own under the temporary folder, named with an e acute and a Greek letter:
// "assistant_caf\u00E9_\u03A9" (UTF-8 for the assistant, UTF-16 for the file system here).
class WindowsFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    wide_ = fs::temp_directory_path() /
            (L"assistant_caf\u00E9_\u03A9_" + std::to_wstring(GetCurrentProcessId()));
    fs::remove_all(wide_);
    ASSERT_TRUE(fs::create_directory(wide_));
    const std::u8string utf8 = wide_.u8string();
    folder_.assign(utf8.begin(), utf8.end());
  }
  void TearDown() override { fs::remove_all(wide_); }

  void put(const wchar_t* name, const std::string& contents) const {
    std::ofstream out(wide_ / name, std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good());
  }
  std::string get(const wchar_t* name) const {
    std::ifstream in(wide_ / name, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  std::set<std::wstring> entries() const {
    std::set<std::wstring> names;
    for (const auto& entry : fs::directory_iterator(wide_)) {
      names.insert(entry.path().filename().wstring());
    }
    return names;
  }

  fs::path wide_;
  std::string folder_;
};

const std::string binaryOld = "Temp\xE9rature==>T \xB0" "C:1:273.15\r\n\0rest\xFF"s;

TEST_F(WindowsFolderTest, WritesThenKeepsThePreviousFileAsTheBackup) {
  std::string text = "left over";
  WriteResult result;
  ASSERT_TRUE(readCalibrationFile(folder_, text, result)) << result.systemMessage;
  EXPECT_EQ(text, "");

  ASSERT_EQ(writeCalibrationFile(folder_, binaryOld).fault, WriteFault::None);
  EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
  EXPECT_EQ(entries(), std::set<std::wstring>{L"sens_dat.dat"});
  ASSERT_TRUE(readCalibrationFile(folder_ + "\\", text, result));
  EXPECT_EQ(text, binaryOld);

  const WriteResult first = writeCalibrationFile(folder_, "first\r\n");
  ASSERT_EQ(first.fault, WriteFault::None) << first.systemMessage;
  EXPECT_EQ(get(L"sens_dat.dat"), "first\r\n");
  EXPECT_EQ(get(L"sens_dat.dat.bak"), binaryOld);
  const WriteResult second = writeCalibrationFile(folder_, "second\r\n");
  ASSERT_EQ(second.fault, WriteFault::None) << second.systemMessage;
  EXPECT_EQ(get(L"sens_dat.dat"), "second\r\n");
  EXPECT_EQ(get(L"sens_dat.dat.bak"), "first\r\n");
  EXPECT_EQ(entries(), (std::set<std::wstring>{L"sens_dat.dat", L"sens_dat.dat.bak"}));
}

TEST_F(WindowsFolderTest, TakesAnotherNameWhenTheNewFilesNameIsTaken) {
  put(L"sens_dat.dat", "old\r\n");
  put(L"sens_dat.dat.new", "someone's\r\n");
  ASSERT_EQ(writeCalibrationFile(folder_, "new\r\n").fault, WriteFault::None);
  EXPECT_EQ(get(L"sens_dat.dat"), "new\r\n");
  EXPECT_EQ(get(L"sens_dat.dat.new"), "someone's\r\n");
  EXPECT_EQ(get(L"sens_dat.dat.bak"), "old\r\n");
}

TEST_F(WindowsFolderTest, WhatCannotBeWrittenLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    std::string folder;          // UTF-8, under the test's folder
    const wchar_t* folderNamed;  // made a folder first, or null
    WriteFault fault;
  };
  const Case cases[] = {
      {"a folder that does not exist", "\\missing", nullptr, WriteFault::CannotWriteNew},
      {"a folder that is a file", "\\sens_dat.dat", nullptr, WriteFault::CannotWriteNew},
      {"a target that is a folder", "\\sub", L"sub\\sens_dat.dat", WriteFault::CannotReplace},
      {"a backup name that is a folder", "", L"sens_dat.dat.bak", WriteFault::CannotKeepCopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : fs::directory_iterator(wide_)) fs::remove_all(entry.path());
    put(L"sens_dat.dat", binaryOld);
    if (c.folderNamed != nullptr) fs::create_directories(wide_ / c.folderNamed);
    const std::set<std::wstring> before = entries();
    const WriteResult result = writeCalibrationFile(folder_ + c.folder, "new\r\n");
    EXPECT_EQ(result.fault, c.fault);
    EXPECT_FALSE(result.systemMessage.empty());
    EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
    EXPECT_EQ(entries(), before);
  }
  // A name that is not UTF-8 is refused, not guessed at.
  const WriteResult result = writeCalibrationFile(folder_ + "\\caf\xE9", "new\r\n");
  EXPECT_EQ(result.fault, WriteFault::CannotWriteNew);
  std::string text;
  WriteResult reading;
  EXPECT_FALSE(readCalibrationFile(folder_ + "\\sub", text, reading));
  EXPECT_EQ(reading.fault, WriteFault::CannotReadOld);
}

}  // namespace
