// The program started as administrator from its command line to its exit code, over a folder in
// memory: its window asked only when there is something to write, in the language asked; each
// answer of that window ends the run its own way, and only a confirmed one writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/assistant/elevated_request.h"
#include "tools/assistant/elevated_write.h"
#include "tests/native/assistant_test_inputs.h"
#include "tests/native/fake_file_system.h"
#include "tools/view/elevated_program.h"
#include "tools/view/final_path.h"
#include "tools/view/view_format.h"

namespace modacq_assistant_test {
namespace {

using modacq_view::ConsentAnswer;
using modacq_view::ConsentTexts;
using modacq_view::Language;

// Fixture: a folder in memory holding sens_dat.dat with one pH line. `files` works over `disk`,
// the driver callback of `run` returns `driver`, and `asked` gets every ConsentTexts the window
// was given. `asked` grows over every run of one test, so counts add up across runs.
struct AdministratorRunTest : testing::Test {
  const std::string folder = "C:\\Labo";
  const std::string target = folder + "/sens_dat.dat";
  const std::string before = "pH:1:0\r\n";
  FakeFolder disk;
  FileSystem files = fakeFileSystem(disk);
  std::optional<ConnectedInputs> driver = bench();
  std::vector<ConsentTexts> asked;

  void SetUp() override {
    disk.entries[folder] = {EntryKind::Folder, {}, 1};
    disk.entries[target] = {EntryKind::File, before, 1};
  }

  // Folder checks that all pass: every path is a fixed drive and never a link, and its final path
  // is the path as given.
  static FolderQueries plainDrive() {
    FolderQueries q;
    q.fixedDrive = [](const std::string&) { return true; };
    q.isLink = [](const std::string&) -> std::optional<bool> { return false; };
    q.finalPath = [](const std::string& path) { return std::optional<std::string>(path); };
    return q;
  }

  // The request the command line carries: input 0, gain 2 and offset 0.5 for the folder, with
  // `french` choosing the window's language.
  std::vector<std::string> arguments(bool french) const {
    ElevatedRequest request;
    request.folder = folder;
    request.input = 0;
    request.gain = 2;
    request.offset = 0.5;
    request.french = french;
    return elevatedArguments(request);
  }

  // The driver callback reads `driver` when the run calls it, so a test can change it between
  // runs. The exit code is turned back into an ElevatedEnd by elevatedEndOf, and the tests assert
  // it gives one.
  std::optional<ElevatedEnd> run(const std::vector<std::string>& args, ConsentAnswer answer) {
    const unsigned code = modacq_view::administratorRun(
        args, files, plainDrive(), [this](const std::string&) { return driver; },
        [&](const ConsentTexts& texts) {
          // Recorded before answering, so a window that is "not shown" still counts as asked.
          asked.push_back(texts);
          return answer;
        });
    return elevatedEndOf(code);
  }
};

// Three runs on the same disk. The first two must leave the file as it was, and only the confirmed
// third one writes.
TEST_F(AdministratorRunTest, EachAnswerOfItsWindowEndsTheRunItsOwnWay) {
  const std::optional<ElevatedEnd> cancelled = run(arguments(false), ConsentAnswer::Cancelled);
  ASSERT_TRUE(cancelled);
  EXPECT_EQ(cancelled->kind, ElevatedEnd::Cancelled);
  const std::optional<ElevatedEnd> unseen = run(arguments(false), ConsentAnswer::NotShown);
  ASSERT_TRUE(unseen);
  EXPECT_EQ(unseen->kind, ElevatedEnd::CouldNotRun);
  EXPECT_EQ(unseen->failure, ElevatedFailure::NoWindow);
  // Checked after both runs that did not confirm: neither cancelling nor a window that could not
  // be shown touched the file.
  EXPECT_EQ(disk.bytes(target), before);
  const std::optional<ElevatedEnd> confirmed = run(arguments(false), ConsentAnswer::Confirmed);
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->kind, ElevatedEnd::Result);
  EXPECT_TRUE(confirmed->result.write.store.written);
  // What the window listed is what was added.
  ASSERT_EQ(asked.size(), 3u);
  ASSERT_FALSE(asked.back().lines.empty());
  // Both sides are widened from Windows-1252 so the file's bytes compare with the window's wide
  // text. The file must be its earlier bytes followed by exactly the lines listed, so the write
  // adds and keeps what was there.
  EXPECT_EQ(modacq_view::utf16FromWindows1252(disk.bytes(target)),
            modacq_view::utf16FromWindows1252(before) + asked.back().lines);
}

// The same request twice, once per language, both cancelled so nothing is written; the French
// heading must still name the folder.
TEST_F(AdministratorRunTest, ItsWindowSpeaksTheLanguageAsked) {
  run(arguments(false), ConsentAnswer::Cancelled);
  run(arguments(true), ConsentAnswer::Cancelled);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].title, textOf(modacq_view::Text::elevatedTitle, Language::English));
  EXPECT_EQ(asked[1].title, textOf(modacq_view::Text::elevatedTitle, Language::French));
  EXPECT_NE(asked[1].heading.find(L"C:\\Labo"), std::wstring::npos);
}

TEST_F(AdministratorRunTest, NoWindowWhenTheRunEndsBeforeIt) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    bool driverLoads;
    ElevatedEnd::Kind kind;
  };
  // A valid request with one extra argument after it is refused like an empty command line, not
  // run with the extra ignored.
  std::vector<std::string> tampered = arguments(false);
  tampered.push_back("--more");
  const Case cases[] = {
      {"no request", {}, true, ElevatedEnd::Refused},
      {"a request with more", tampered, true, ElevatedEnd::Refused},
      {"driver not loaded", arguments(false), false, ElevatedEnd::CouldNotRun},
  };
  for (const Case& c : cases) {
    // Reset on each case: nullopt stands for a driver that is not loaded, which ends the run as
    // CouldNotRun.
    driver = c.driverLoads ? std::optional<ConnectedInputs>(bench()) : std::nullopt;
    const std::optional<ElevatedEnd> end = run(c.arguments, ConsentAnswer::Confirmed);
    ASSERT_TRUE(end) << c.what;
    EXPECT_EQ(end->kind, c.kind) << c.what;
    if (c.kind == ElevatedEnd::Refused) {
      EXPECT_EQ(end->refusal, ElevatedRefusal::BadRequest) << c.what;
    }
  }
  // Across all three cases the consent window was never asked and the file was never written.
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(disk.bytes(target), before);
}

// In what the driver reports, "--" marks an input without a sensor and any other text a present
// one. The measurement name is what follows the prefix before the colon, "C2:pH" giving "pH"; an
// absent input gets an empty name.
TEST(AdministratorRun, TheDriversInputsAreThoseWithASensor) {
  std::string live[inputCount] = {"C0:Voltage", "C0:Voltage Average", "--", "--", "--",
                                  "--",         "C2:pH",              "--", "C2:Potential"};
  const ConnectedInputs inputs = modacq_view::connectedInputsOf(live);
  for (int i = 0; i < inputCount; ++i) EXPECT_EQ(inputs.present[i], live[i] != "--") << i;
  EXPECT_EQ(inputs.measurementNames[6], "pH");
  EXPECT_EQ(inputs.measurementNames[2], "");
}

// The name Windows gives the folder opened: a drive's folder compares with the name asked, a
// share or a device never does.
TEST(AdministratorRun, TheFoldersFinalNameIsADrivesOnlyWhereItIsOne) {
  // Each case pairs the final path Windows gives with the one compared. The "\\?\" prefix goes
  // only before a drive letter with a folder (a root "D:\" counts); a share, a volume name or a
  // bare "C:" keep it, and a path without it stays as it is.
  struct Case {
    const wchar_t *given, *compared;
  };
  const Case cases[] = {
      {L"\\\\?\\C:\\Program Files\\H\u00F4te", L"C:\\Program Files\\H\u00F4te"},
      {L"\\\\?\\D:\\", L"D:\\"},
      {L"\\\\?\\UNC\\server\\share\\Labo", L"\\\\?\\UNC\\server\\share\\Labo"},
      {L"\\\\?\\Volume{1234}\\Labo", L"\\\\?\\Volume{1234}\\Labo"},
      {L"\\\\?\\C:", L"\\\\?\\C:"},  // no folder named
      {L"C:\\Labo", L"C:\\Labo"},
  };
  for (const Case& c : cases) EXPECT_EQ(modacq_view::drivePathOfFinalPath(c.given), c.compared);
}

}  // namespace
}  // namespace modacq_assistant_test
