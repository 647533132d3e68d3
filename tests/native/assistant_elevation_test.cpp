// The write handed to the program started as administrator passes every byte and bit of the job
// and of its result; a text that is not a job is refused. And where Windows' virtualisation
// keeps an account's copy of a protected folder's file.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "assistant/calibration_outcome.h"
#include "assistant/elevated_write.h"
#include "assistant/virtual_store.h"
#include "tests/native/assistant_test_inputs.h"
#include "tests/native/fake_file_system.h"

namespace modacq_assistant_test {
namespace {

using namespace std::string_literals;

TEST(ElevatedWrite, AJobPassesExactly) {
  FileJob job;
  job.kind = FileJob::Write;
  job.folder = "C:\\Program Files\\H\xC3\xB4te";  // UTF-8
  job.inputs = connected({"Temp\xE9rature", "", "a\0b"s});
  job.request = calibrate(0, 0.1 + 0.2, -std::numeric_limits<double>::denorm_min(), "\xB0" "C");
  job.old = {true, "\0\xFF\r\nx"s, {true, -5}};
  job.plan.newText = "Temp\xE9rature==>\xB0" "C:0.30000000000000004:-5e-324\r\n";
  job.plan.addedLines = {"Temp\xE9rature==>\xB0" "C:0.30000000000000004:-5e-324"};
  FileJob read;
  std::string problem;
  ASSERT_TRUE(readElevatedJob(elevatedJobText(job), read, problem)) << problem;
  EXPECT_EQ(read.kind, FileJob::Write);
  EXPECT_TRUE(read.usesShownPlan);
  EXPECT_EQ(read.folder, job.folder);
  for (int i = 0; i < inputCount; ++i) {
    EXPECT_EQ(read.inputs.measurementNames[i], job.inputs.measurementNames[i]);
    EXPECT_EQ(read.inputs.present[i], job.inputs.present[i]);
  }
  EXPECT_EQ(read.request.input, 0);
  EXPECT_TRUE(sameBits(read.request.gain, job.request.gain));
  EXPECT_TRUE(sameBits(read.request.offset, job.request.offset));
  EXPECT_EQ(read.request.label, job.request.label);
  EXPECT_TRUE(sameContent(read.old, job.old));
  EXPECT_EQ(read.old.time.ticks, -5);
  EXPECT_EQ(read.plan.newText, job.plan.newText);
  EXPECT_EQ(read.plan.addedLines, job.plan.addedLines);

  for (const std::string bad : {"", "{}", "[1]", "{\"folder\": 3}", "not json"}) {
    EXPECT_FALSE(readElevatedJob(bad, read, problem)) << bad;
  }
  std::string text = elevatedJobText(job);
  text.replace(text.find("\"newText\": \"") + 12, 1, "z");  // not hex
  EXPECT_FALSE(readElevatedJob(text, read, problem));
}

TEST(ElevatedWrite, AResultPassesInTheExitCode) {
  FileJobResult result;
  result.wrote = true;
  result.write.fault = ProvenWriteFault::StoreFailed;
  result.write.store.failedStep = StoreStep::Remove;
  result.write.store.error = {FileErrorKind::Other, "not passed"};
  result.readError.kind = FileErrorKind::SharingViolation;
  result.write.readBack.kind = FileErrorKind::ReadOnly;
  result.write.store.oldOnlyAtBackup = true;
  result.write.store.originalMade = true;
  const unsigned code = elevatedExitCode(result);
  EXPECT_LT(code, 1u << 30);
  FileJobResult read;
  ASSERT_TRUE(resultOfExitCode(code, read));
  EXPECT_TRUE(read.wrote);
  EXPECT_FALSE(read.nothingToWrite);
  EXPECT_EQ(read.write.fault, ProvenWriteFault::StoreFailed);
  EXPECT_EQ(read.write.store.failedStep, StoreStep::Remove);
  EXPECT_EQ(read.write.store.error.kind, FileErrorKind::Other);
  EXPECT_EQ(read.readError.kind, FileErrorKind::SharingViolation);
  EXPECT_EQ(read.write.readBack.kind, FileErrorKind::ReadOnly);
  EXPECT_TRUE(read.write.store.oldOnlyAtBackup);
  EXPECT_TRUE(read.write.store.originalMade);
  EXPECT_FALSE(read.write.store.written || read.write.store.previousKept);
  // A success is not 0 (0 would be "nothing done"): it says written.
  FileJobResult success;
  success.wrote = success.write.store.written = true;
  ASSERT_TRUE(resultOfExitCode(elevatedExitCode(success), read));
  EXPECT_TRUE(read.write.store.written);
  EXPECT_EQ(read.write.fault, ProvenWriteFault::None);
  // Codes no elevated write gives: a Windows status, a fault out of range.
  EXPECT_FALSE(resultOfExitCode(0xC0000005u, read));
  EXPECT_FALSE(resultOfExitCode(7u, read));
}

TEST(VirtualStore, TheAccountsCopyOfAFolderOnADrive) {
  const std::string local = "C:\\Users\\prof\\AppData\\Local";
  struct Case {
    const char* folder;
    std::optional<std::string> copy;
  };
  const Case cases[] = {
      {"C:\\Program Files (x86)\\Host", local + "\\VirtualStore\\Program Files (x86)\\Host"},
      {"D:\\Labo\\", local + "\\VirtualStore\\Labo"},
      {"C:\\", local + "\\VirtualStore"},
      {"\\\\server\\share\\host", std::nullopt},
      {"host", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(virtualStoreFolder(c.folder, local), c.copy) << c.folder;
  }
  EXPECT_EQ(virtualStoreFolder("C:\\Host", ""), std::nullopt);
}

TEST(VirtualStore, TheCopyIsSetAsideNeverOverAnother) {
  FakeFolder f;
  f.entries["/vs/sens_dat.dat"] = {EntryKind::File, "virtual", 1};
  f.entries["/vs/sens_dat.dat.kept"] = {EntryKind::File, "kept before", 1};
  const SetAside aside = setVirtualCopyAside(fakeFileSystem(f), "/vs");
  EXPECT_FALSE(failed(aside.error));
  EXPECT_EQ(aside.keptPath, "/vs/sens_dat.dat.kept1");
  EXPECT_FALSE(f.has("/vs/sens_dat.dat"));
  EXPECT_EQ(f.bytes("/vs/sens_dat.dat.kept1"), "virtual");
  EXPECT_EQ(f.bytes("/vs/sens_dat.dat.kept"), "kept before");
}

}  // namespace
}  // namespace modacq_assistant_test
