// The assistant's calibration file on Windows, under Wine, through platformFileSystem(): a
// folder whose UTF-8 name holds letters beyond ASCII; the first file kept once as
// sens_dat.dat.orig (bytes and time), the previous one as sens_dat.dat.bak, by ReplaceFileW and
// by the two renames taken where it is unsupported; a read-only file and a file held open by
// another program, retried while it is held; and whatever cannot be written leaving the folder
// as it was, with no scratch file left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/calibration_store.h"
#include "tools/assistant/file_system.h"
#include "driver/acquisition/calibration/whole_file.h"

namespace {

namespace fs = std::filesystem;
using namespace modacq_assistant;
using namespace std::string_literals;

using Names = std::set<std::wstring>;

// A file's last-write time in FILETIME ticks; nothing when it cannot be read.
std::optional<std::int64_t> lastWriteTicks(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
}

bool setLastWriteTicks(const fs::path& path, std::int64_t ticks) {
  HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const auto value = static_cast<std::uint64_t>(ticks);
  const FILETIME time{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
  const bool set = SetFileTime(file, nullptr, nullptr, &time) != FALSE;
  CloseHandle(file);
  return set;
}

// 3 February 2001, 04:05:06 UTC: a time no file made by the test can have.
constexpr std::int64_t oldTicks = 126253455060000000;

// The platform's file system, watched: every pause counted (and still made), and `replace`
// answering Unsupported when asked, as on a file system without the one-step replace.
struct Watch {
  bool replaceUnsupported = false;
  int pauses = 0;
  int lastPauseMs = 0;
  int replaces = 0;
  HANDLE firstPause = CreateEventW(nullptr, TRUE, FALSE, nullptr);  // set at the first pause
  ~Watch() { CloseHandle(firstPause); }
};

FileSystem watched(Watch& watch) {
  FileSystem files = platformFileSystem();
  files.pause = [&watch, pause = files.pause](int milliseconds) {
    ++watch.pauses;
    watch.lastPauseMs = milliseconds;
    SetEvent(watch.firstPause);
    pause(milliseconds);
  };
  files.replace = [&watch, replace = files.replace](const std::string& target,
                                                    const std::string& replacement,
                                                    const std::string& backup,
                                                    bool& targetAtBackup) {
    ++watch.replaces;
    targetAtBackup = false;
    if (watch.replaceUnsupported) return FileError{FileErrorKind::Unsupported, "no replace here", target, 0};
    return replace(target, replacement, backup, targetAtBackup);
  };
  return files;
}

// A folder of its own under the temporary folder, named with an e acute and a Greek letter:
// "assistant_caf\u00E9_\u03A9" (UTF-8 for the assistant, UTF-16 for the checks here).
class WindowsFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    wide_ = fs::temp_directory_path() /
            (L"assistant_caf\u00E9_\u03A9_" + std::to_wstring(GetCurrentProcessId()));
    clear();
    fs::remove_all(wide_);
    ASSERT_TRUE(fs::create_directory(wide_));
    const std::u8string utf8 = wide_.u8string();
    folder_.assign(utf8.begin(), utf8.end());
    ASSERT_NE(folder_.find("caf\xC3\xA9_\xCE\xA9"), std::string::npos) << "the name is UTF-8";
  }
  void TearDown() override {
    clear();
    fs::remove_all(wide_);
  }

  // Empties the folder, read-only files too.
  void clear() const {
    std::error_code ignored;
    if (!fs::exists(wide_, ignored)) return;
    for (const auto& entry : fs::recursive_directory_iterator(wide_)) {
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    for (const auto& entry : fs::directory_iterator(wide_)) fs::remove_all(entry.path());
  }

  void put(const std::wstring& name, const std::string& contents) const {
    std::ofstream out(wide_ / name, std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good());
  }
  // The file's bytes; nothing when it is not there.
  std::optional<std::string> get(const std::wstring& name) const {
    std::ifstream in(wide_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }
  std::optional<std::int64_t> ticks(const std::wstring& name) const {
    return lastWriteTicks(wide_ / name);
  }
  // Every name in the folder and below it.
  Names entries() const {
    Names names;
    for (const auto& entry : fs::recursive_directory_iterator(wide_)) {
      names.insert(entry.path().lexically_relative(wide_).wstring());
    }
    return names;
  }
  FileState state(const FileSystem& files, const std::string& folder) const {
    FileState read;
    const FileError error = readCalibrationState(files, folder, read);
    EXPECT_FALSE(failed(error)) << error.systemMessage;
    return read;
  }
  // Reads the file, then writes `text` in its place (nullopt: no file).
  ProvenWrite write(const FileSystem& files, const std::optional<std::string>& text) const {
    return writeProvenText(files, folder_, state(files, folder_), text);
  }

  fs::path wide_;
  std::string folder_;
};

const std::string binaryOld = "Temp\xE9rature==>T \xB0" "C:1:273.15\r\n\0rest\xFF"s;

// Writes that succeed, by ReplaceFileW and by the two renames taken where it is unsupported:
// each keeps the file as it was before the first write for good, and the file before each
// write as the backup.
struct ReplaceCase {
  const char* what;
  bool replaceUnsupported;
};
const ReplaceCase replaceCases[] = {
    {"ReplaceFileW", false},
    {"two renames, ReplaceFileW unsupported", true},
};

TEST_F(WindowsFolderTest, KeepsTheFirstFileOnceAndThePreviousFileEachTime) {
  for (const ReplaceCase& c : replaceCases) {
    SCOPED_TRACE(c.what);
    clear();
    Watch watch;
    watch.replaceUnsupported = c.replaceUnsupported;
    const FileSystem files = watched(watch);
    put(L"sens_dat.dat", binaryOld);
    put(L"sens_dat.dat.bak", "an older backup\r\n");
    ASSERT_TRUE(setLastWriteTicks(wide_ / L"sens_dat.dat", oldTicks));

    const FileState before = state(files, folder_ + "\\");
    EXPECT_TRUE(before.exists);
    EXPECT_EQ(before.bytes, binaryOld);

    const ProvenWrite first = write(files, "first\r\n"s);
    ASSERT_EQ(first.fault, ProvenWriteFault::None) << first.store.error.systemMessage;
    EXPECT_TRUE(first.store.originalMade);
    EXPECT_TRUE(first.store.previousKept);
    EXPECT_EQ(get(L"sens_dat.dat"), "first\r\n");
    // The backup there before the first write is the teacher's: kept under its own name.
    EXPECT_EQ(get(L"sens_dat.dat.bak.orig"), "an older backup\r\n");
    EXPECT_FALSE(first.store.previousReplaced);
    EXPECT_EQ(get(L"sens_dat.dat.bak"), binaryOld);
    EXPECT_EQ(ticks(L"sens_dat.dat.bak"), oldTicks);
    EXPECT_EQ(get(L"sens_dat.dat.orig"), binaryOld);
    EXPECT_EQ(ticks(L"sens_dat.dat.orig"), oldTicks);
    EXPECT_EQ(watch.replaces, 1);

    for (const char* text : {"second\r\n", "third\r\n"}) {
      const std::string previous = get(L"sens_dat.dat").value_or("");
      const ProvenWrite next = write(files, std::string(text));
      ASSERT_EQ(next.fault, ProvenWriteFault::None) << text << next.store.error.systemMessage;
      EXPECT_FALSE(next.store.originalMade) << text;
      EXPECT_EQ(get(L"sens_dat.dat"), text);
      EXPECT_EQ(get(L"sens_dat.dat.bak"), previous) << text;
      EXPECT_EQ(get(L"sens_dat.dat.orig"), binaryOld) << text << ": never replaced";
      EXPECT_EQ(ticks(L"sens_dat.dat.orig"), oldTicks) << text;
    }
    EXPECT_EQ(entries(), (Names{L"sens_dat.dat", L"sens_dat.dat.bak", L"sens_dat.dat.bak.orig",
                                L"sens_dat.dat.orig"}));

    // Back to no file: the last one kept as the backup, the first still as it was.
    const ProvenWrite none = write(files, std::nullopt);
    ASSERT_EQ(none.fault, ProvenWriteFault::None) << none.store.error.systemMessage;
    EXPECT_EQ(entries(),
              (Names{L"sens_dat.dat.bak", L"sens_dat.dat.bak.orig", L"sens_dat.dat.orig"}));
    EXPECT_EQ(get(L"sens_dat.dat.bak"), "third\r\n");
    EXPECT_EQ(get(L"sens_dat.dat.orig"), binaryOld);
  }
}

TEST_F(WindowsFolderTest, AFirstFileIsMovedIntoPlaceWithAnEmptyOriginal) {
  for (const ReplaceCase& c : replaceCases) {
    SCOPED_TRACE(c.what);
    clear();
    Watch watch;
    watch.replaceUnsupported = c.replaceUnsupported;
    const FileSystem files = watched(watch);
    const FileState none = state(files, folder_);
    EXPECT_FALSE(none.exists);

    const ProvenWrite first = write(files, binaryOld);
    ASSERT_EQ(first.fault, ProvenWriteFault::None) << first.store.error.systemMessage;
    EXPECT_EQ(watch.replaces, 0) << "nothing to replace: a rename that replaces nothing";
    EXPECT_TRUE(first.store.originalMade);
    EXPECT_FALSE(first.store.previousKept);
    EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
    EXPECT_EQ(get(L"sens_dat.dat.orig"), "") << "empty: there was no file";
    EXPECT_EQ(entries(), (Names{L"sens_dat.dat", L"sens_dat.dat.orig"}));

    const ProvenWrite second = write(files, "second\r\n"s);
    ASSERT_EQ(second.fault, ProvenWriteFault::None) << second.store.error.systemMessage;
    EXPECT_EQ(get(L"sens_dat.dat"), "second\r\n");
    EXPECT_EQ(get(L"sens_dat.dat.bak"), binaryOld);
    EXPECT_EQ(get(L"sens_dat.dat.orig"), "");
  }
}

TEST_F(WindowsFolderTest, TakesAnotherNameWhenAScratchNameIsTaken) {
  for (const ReplaceCase& c : replaceCases) {
    SCOPED_TRACE(c.what);
    clear();
    Watch watch;
    watch.replaceUnsupported = c.replaceUnsupported;
    const FileSystem files = watched(watch);
    put(L"sens_dat.dat", "old\r\n");
    const Names someoneElses = {L"sens_dat.dat.new", L"sens_dat.dat.orig.new",
                                L"sens_dat.dat.bak.new"};
    for (const std::wstring& name : someoneElses) put(name, "someone's\r\n");

    const ProvenWrite written = write(files, "new\r\n"s);
    ASSERT_EQ(written.fault, ProvenWriteFault::None) << written.store.error.systemMessage;
    EXPECT_EQ(get(L"sens_dat.dat"), "new\r\n");
    EXPECT_EQ(get(L"sens_dat.dat.bak"), "old\r\n");
    EXPECT_EQ(get(L"sens_dat.dat.orig"), "old\r\n");
    Names expected = someoneElses;
    expected.insert({L"sens_dat.dat", L"sens_dat.dat.bak", L"sens_dat.dat.orig"});
    EXPECT_EQ(entries(), expected);
    for (const std::wstring& name : someoneElses) EXPECT_EQ(get(name), "someone's\r\n");
  }
}

TEST_F(WindowsFolderTest, WhatCannotBeWrittenLeavesEverythingAsItWas) {
  struct Case {
    const char* what;
    std::string folder;          // UTF-8, under the test's folder
    const wchar_t* folderNamed;  // made a folder first, or null
    bool fileChangedMeanwhile;
    StoreStep step;
    FileErrorKind kind;
  };
  const Case cases[] = {
      {"a folder that does not exist", "\\missing", nullptr, false, StoreStep::Folder,
       FileErrorKind::FolderNotFound},
      {"a folder that is a file", "\\sens_dat.dat", nullptr, false, StoreStep::Folder,
       FileErrorKind::NotAFolder},
      {"a folder's name that is not UTF-8", "\\caf\xE9", nullptr, false, StoreStep::Folder,
       FileErrorKind::BadName},
      {"a target that is a folder", "\\sub", L"sub\\sens_dat.dat", false, StoreStep::ReadCurrent,
       FileErrorKind::NotAFile},
      {"a file changed since it was read", "", nullptr, true, StoreStep::CheckUnchanged,
       FileErrorKind::None},
      {"an original's name that is a folder", "", L"sens_dat.dat.orig", false,
       StoreStep::KeepOriginal, FileErrorKind::NotAFile},
      {"a backup's name that is a folder", "", L"sens_dat.dat.bak", false,
       StoreStep::KeepPrevious, FileErrorKind::NotAFile},
  };
  const FileSystem files = platformFileSystem();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    put(L"sens_dat.dat", binaryOld);
    if (c.folderNamed != nullptr) fs::create_directories(wide_ / c.folderNamed);
    const Names before = entries();
    FileState expected{true, binaryOld, {}};
    if (c.fileChangedMeanwhile) expected.bytes = "as it was read\r\n";
    const ProvenWrite result = writeProvenText(files, folder_ + c.folder, expected, "new\r\n"s);
    EXPECT_EQ(result.fault, ProvenWriteFault::StoreFailed);
    EXPECT_EQ(result.store.failedStep, c.step);
    EXPECT_EQ(result.store.error.kind, c.kind) << result.store.error.systemMessage;
    EXPECT_FALSE(result.store.written);
    EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
    EXPECT_EQ(entries(), before) << "nothing made, no scratch file left";
  }
  clear();
  fs::create_directories(wide_ / L"sub\\sens_dat.dat");
  FileState reading;
  EXPECT_EQ(readCalibrationState(files, folder_ + "\\sub", reading).kind, FileErrorKind::NotAFile);
  EXPECT_EQ(readCalibrationState(files, folder_ + "\\missing", reading).kind,
            FileErrorKind::FolderNotFound);
  EXPECT_FALSE(reading.exists);
}

// A file marked read-only is not replaced. ReplaceFileW refuses it (the caller must be allowed
// to write the file it replaces), and so do Windows's renames; the first file is kept before the
// replace is tried.
void expectReadOnlyRefused(const ProvenWrite& result) {
  EXPECT_EQ(result.fault, ProvenWriteFault::StoreFailed);
  EXPECT_EQ(result.store.failedStep, StoreStep::PutInPlace);
  EXPECT_EQ(result.store.error.kind, FileErrorKind::ReadOnly) << result.store.error.systemMessage;
  EXPECT_FALSE(result.store.error.systemMessage.empty());
  EXPECT_NE(result.store.error.systemCode, 0u);
  const std::string& path = result.store.error.path;
  EXPECT_EQ(path.substr(path.find_last_of('\\') + 1), "sens_dat.dat") << "the file named";
  EXPECT_FALSE(result.store.written);
  EXPECT_FALSE(result.store.oldOnlyAtBackup);
}

TEST_F(WindowsFolderTest, AReadOnlyFileIsLeftAsItWas) {
  Watch watch;
  const FileSystem files = watched(watch);
  put(L"sens_dat.dat", binaryOld);
  ASSERT_TRUE(SetFileAttributesW((wide_ / L"sens_dat.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  const ProvenWrite result = write(files, "new\r\n"s);
  expectReadOnlyRefused(result);
  EXPECT_EQ(watch.pauses, 0) << "a read-only file is not tried again";
  EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
  EXPECT_NE(GetFileAttributesW((wide_ / L"sens_dat.dat").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_EQ(get(L"sens_dat.dat.orig"), binaryOld);
  EXPECT_EQ(entries(), (Names{L"sens_dat.dat", L"sens_dat.dat.orig"})) << "no scratch file left";
}

// Windows refuses to rename a file over a read-only one (ERROR_ACCESS_DENIED); Wine's
// MoveFileExW replaces it, so there the two renames' refusal cannot be shown.
TEST_F(WindowsFolderTest, AReadOnlyFileIsLeftAsItWasByTheTwoRenames) {
  put(L"probe.readonly", "kept");
  put(L"probe.new", "replacing");
  ASSERT_TRUE(SetFileAttributesW((wide_ / L"probe.readonly").c_str(), FILE_ATTRIBUTE_READONLY));
  const bool renamedOverReadOnly =
      MoveFileExW((wide_ / L"probe.new").c_str(), (wide_ / L"probe.readonly").c_str(),
                  MOVEFILE_REPLACE_EXISTING) != FALSE;
  clear();
  if (renamedOverReadOnly) {
    GTEST_SKIP() << "MoveFileExW here replaces a file marked read-only, which Windows refuses: "
                    "the two renames' refusal of a read-only file cannot be shown (Wine)";
  }
  Watch watch;
  watch.replaceUnsupported = true;
  const FileSystem files = watched(watch);
  put(L"sens_dat.dat", binaryOld);
  ASSERT_TRUE(SetFileAttributesW((wide_ / L"sens_dat.dat").c_str(), FILE_ATTRIBUTE_READONLY));
  const ProvenWrite result = write(files, "new\r\n"s);
  expectReadOnlyRefused(result);
  EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
  // The copy becomes sens_dat.dat.bak only once the new file is in place: nothing written,
  // nothing replaced.
  EXPECT_EQ(entries(), (Names{L"sens_dat.dat", L"sens_dat.dat.orig"})) << "no scratch file left";
}

// sens_dat.dat held open by another program that lets others read it but not write or delete
// it (FILE_SHARE_READ), or not even read it (no sharing): every try is refused, the store tries
// sharingRetries times sharingRetryPauseMs apart, then fails with the file as it was.
TEST_F(WindowsFolderTest, AFileHeldOpenElsewhereIsTriedAgainThenLeftAsItWas) {
  struct Case {
    const char* what;
    DWORD share;
    bool replaceUnsupported;
    StoreStep step;
    Names left;
  };
  const Case cases[] = {
      {"others may read it", FILE_SHARE_READ, false, StoreStep::PutInPlace,
       {L"sens_dat.dat", L"sens_dat.dat.orig"}},
      // Renaming over a held file answers "access denied": the store asks whether it is held.
      {"others may read it, two renames", FILE_SHARE_READ, true, StoreStep::PutInPlace,
       {L"sens_dat.dat", L"sens_dat.dat.orig"}},
      {"others may not even read it", 0, false, StoreStep::ReadCurrent, {L"sens_dat.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear();
    Watch watch;
    watch.replaceUnsupported = c.replaceUnsupported;
    const FileSystem files = watched(watch);
    put(L"sens_dat.dat", binaryOld);
    const FileState old = state(files, folder_);
    HANDLE held = CreateFileW((wide_ / L"sens_dat.dat").c_str(), GENERIC_READ, c.share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const ProvenWrite result = writeProvenText(files, folder_, old, "new\r\n"s);
    CloseHandle(held);
    EXPECT_EQ(result.fault, ProvenWriteFault::StoreFailed);
    EXPECT_EQ(result.store.failedStep, c.step);
    EXPECT_EQ(result.store.error.kind, FileErrorKind::SharingViolation)
        << result.store.error.systemMessage;
    EXPECT_EQ(watch.pauses, sharingRetries - 1);
    EXPECT_EQ(watch.lastPauseMs, sharingRetryPauseMs);
    EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
    EXPECT_EQ(entries(), c.left) << "no scratch file left";
  }
}

// The other program closes the file while the store waits: a later try succeeds.
TEST_F(WindowsFolderTest, AFileReleasedDuringTheRetriesIsWritten) {
  Watch watch;
  const FileSystem files = watched(watch);
  put(L"sens_dat.dat", binaryOld);
  const FileState old = state(files, folder_);
  HANDLE held = CreateFileW((wide_ / L"sens_dat.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // Another thread, once the store has been refused and waits, closes the file 300 ms later.
  std::thread otherProgram([&] {
    WaitForSingleObject(watch.firstPause, INFINITE);
    Sleep(300);
    CloseHandle(held);
  });
  const ProvenWrite result = writeProvenText(files, folder_, old, "new\r\n"s);
  SetEvent(watch.firstPause);  // the thread ends even if the store never waited
  otherProgram.join();
  ASSERT_EQ(result.fault, ProvenWriteFault::None) << result.store.error.systemMessage;
  EXPECT_GE(watch.pauses, 1) << "refused while held, then tried again";
  EXPECT_EQ(get(L"sens_dat.dat"), "new\r\n");
  EXPECT_EQ(get(L"sens_dat.dat.bak"), binaryOld);
  EXPECT_EQ(entries(), (Names{L"sens_dat.dat", L"sens_dat.dat.bak", L"sens_dat.dat.orig"}));
}

// Without the one-step replace, a write refused at its last rename replaces no copy: the
// previous sens_dat.dat.bak is as it was, and so is sens_dat.dat, as the sentence then says.
TEST_F(WindowsFolderTest, TheTwoRenamesReplaceNoCopyWhenTheFileCannotBeReplaced) {
  Watch watch;
  watch.replaceUnsupported = true;
  const FileSystem files = watched(watch);
  put(L"sens_dat.dat", binaryOld);
  put(L"sens_dat.dat.orig", "first\r\n");
  put(L"sens_dat.dat.bak", "previous\r\n");
  const FileState old = state(files, folder_);
  // Held open by a program that lets others read it only: it cannot be renamed over.
  HANDLE held = CreateFileW((wide_ / L"sens_dat.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const ProvenWrite result = writeProvenText(files, folder_, old, "new\r\n"s);
  CloseHandle(held);
  EXPECT_EQ(result.store.failedStep, StoreStep::PutInPlace);
  EXPECT_FALSE(result.store.written);
  EXPECT_FALSE(result.store.previousKept);
  EXPECT_EQ(get(L"sens_dat.dat"), binaryOld);
  EXPECT_EQ(get(L"sens_dat.dat.bak"), "previous\r\n");
  EXPECT_EQ(entries(), (Names{L"sens_dat.dat", L"sens_dat.dat.bak", L"sens_dat.dat.orig"}));
  // Released, the same write replaces it and says the earlier copy is replaced.
  const ProvenWrite again = writeProvenText(files, folder_, old, "new\r\n"s);
  ASSERT_EQ(again.fault, ProvenWriteFault::None) << again.store.error.systemMessage;
  EXPECT_TRUE(again.store.previousReplaced);
  EXPECT_EQ(get(L"sens_dat.dat.bak"), binaryOld);
}

// A sens_dat.dat.bak of the teacher's, there before the assistant's first write, is set aside
// under a free name, with its bytes and its time, and never replaced afterwards.
TEST_F(WindowsFolderTest, TheTeachersOwnBackupIsKeptUnderAFreeName) {
  const FileSystem files = platformFileSystem();
  put(L"sens_dat.dat", binaryOld);
  put(L"sens_dat.dat.bak", "the teacher's\r\n");
  put(L"sens_dat.dat.bak.orig", "taken\r\n");
  ASSERT_TRUE(setLastWriteTicks(wide_ / L"sens_dat.dat.bak", oldTicks));
  const ProvenWrite first = writeProvenText(files, folder_, state(files, folder_), "one\r\n"s);
  ASSERT_EQ(first.fault, ProvenWriteFault::None) << first.store.error.systemMessage;
  EXPECT_EQ(first.store.ownBackupPath, folder_ + "\\sens_dat.dat.bak.orig1");
  EXPECT_EQ(get(L"sens_dat.dat.bak.orig1"), "the teacher's\r\n");
  EXPECT_EQ(ticks(L"sens_dat.dat.bak.orig1"), oldTicks);
  EXPECT_EQ(get(L"sens_dat.dat.bak.orig"), "taken\r\n");
  EXPECT_FALSE(first.store.previousReplaced);
  const ProvenWrite second = writeProvenText(files, folder_, state(files, folder_), "two\r\n"s);
  ASSERT_EQ(second.fault, ProvenWriteFault::None) << second.store.error.systemMessage;
  EXPECT_TRUE(second.store.ownBackupPath.empty());
  EXPECT_TRUE(second.store.previousReplaced);
  EXPECT_EQ(get(L"sens_dat.dat.bak"), "one\r\n");
  EXPECT_EQ(get(L"sens_dat.dat.bak.orig1"), "the teacher's\r\n");
}

// The window reads the file in force as the driver does: with another program holding it open
// for writing, both fail (the driver then gives the defaults); held for reading only, both read
// it. The assistant's own read lets others write meanwhile and reads it in both cases.
TEST_F(WindowsFolderTest, TheFileInForceIsReadWithTheDriversSharing) {
  const FileSystem files = platformFileSystem();
  put(L"sens_dat.dat", "Voltage:2:0\r\n");
  const std::string path = folder_ + "\\sens_dat.dat";
  struct Case {
    const char* what;
    DWORD access;
    bool driverReads;
  };
  const Case cases[] = {
      {"held open for writing", GENERIC_WRITE, false},
      {"held open for reading", GENERIC_READ, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HANDLE held = CreateFileW((wide_ / L"sens_dat.dat").c_str(), c.access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    FileState asDriver, asAssistant;
    const FileError error = readCalibrationAsDriver(files, folder_, asDriver);
    // The driver's own read, of the name in the current folder, as at its load.
    std::string driverBytes;
    const fs::path previous = fs::current_path();
    fs::current_path(wide_);
    const bool driverRead = modacq::readWholeFile("sens_dat.dat", driverBytes);
    fs::current_path(previous);
    const FileError assistantError = readCalibrationState(files, folder_, asAssistant);
    CloseHandle(held);
    EXPECT_EQ(driverRead, c.driverReads) << "the driver's own read";
    EXPECT_EQ(!failed(error), c.driverReads);
    EXPECT_EQ(asDriver.exists, c.driverReads);
    if (!c.driverReads) {
      EXPECT_EQ(error.kind, FileErrorKind::SharingViolation);
      EXPECT_EQ(error.path, path);
      EXPECT_EQ(asDriver.bytes, "");
    }
    EXPECT_FALSE(failed(assistantError));
    EXPECT_EQ(asAssistant.bytes, "Voltage:2:0\r\n");
  }
}

// A file of 2 GiB or more cannot be held by a 32-bit program: said as such, with no error of the
// system's behind it (the file is sparse, so it takes no room).
TEST_F(WindowsFolderTest, AFileOfTwoGibibytesIsTooLargeNotASuccess) {
  HANDLE file = CreateFileW((wide_ / L"sens_dat.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  size.QuadPart = std::int64_t{1} << 31;
  const bool sized = SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  ASSERT_TRUE(sized);
  const FileSystem files = platformFileSystem();
  for (const bool asDriver : {false, true}) {
    FileState read;
    const FileError error = asDriver ? readCalibrationAsDriver(files, folder_, read)
                                     : readCalibrationState(files, folder_, read);
    EXPECT_EQ(error.kind, FileErrorKind::TooLarge);
    EXPECT_EQ(error.systemCode, 0u);
    EXPECT_EQ(error.path, folder_ + "\\sens_dat.dat");
    EXPECT_FALSE(read.exists);
  }
}

TEST(WindowsPaths, AbsoluteAreADrivesRootOrAShare) {
  struct Case {
    const char* path;
    bool absolute;
  };
  const Case cases[] = {
      {"C:\\x", true},  {"\\\\server\\share", true}, {"x", false},
      {"\\x", false},   {"C:x", false},
  };
  const FileSystem files = platformFileSystem();
  EXPECT_EQ(files.separator, '\\');
  for (const Case& c : cases) EXPECT_EQ(files.isAbsolute(c.path), c.absolute) << c.path;
}

}  // namespace
