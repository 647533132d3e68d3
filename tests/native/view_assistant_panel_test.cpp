// The assistant panel's decisions over a folder in memory, as its Win32 file drives them: the
// input list after a load, the rounds it takes, a write refused to this account and the
// administrator's offer that follows (only from a protected program folder), and which buttons
// each state allows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/native/assistant_test_inputs.h"
#include "tests/native/fake_file_system.h"
#include "tools/view/assistant_panel_state.h"

namespace modacq_assistant_test {
namespace {

using modacq_view::AssistantPanel;
using modacq_view::AssistantPanelView;
using modacq_view::assistantPanelView;
using modacq_view::InputChoices;
using modacq_view::Language;
using modacq_view::LoadReport;

const std::string folder = "/host";
const std::string target = "/host/sens_dat.dat";

bool has(const std::wstring& text, std::wstring_view part) {
  return text.find(part) != std::wstring::npos;
}

struct PanelTest : testing::Test {
  FakeFolder disk;
  FileSystem files = fakeFileSystem(disk);
  AssistantPanel panel;
  modacq_view::CalibrationInForce inForce;

  void SetUp() override { disk.entries[folder] = {EntryKind::Folder, {}, 1}; }

  // The stand-in's bench as the reader reports a load: the live labels with their channel's
  // prefix, nothing on channel 1.
  static LoadReport benchLoad(int generation) {
    LoadReport report;
    report.generation = generation;
    report.loaded = true;
    const ConnectedInputs inputs = bench();
    for (int i = 0; i < inputCount; ++i) {
      report.present[i] = inputs.present[i];
      report.measurementName[i] = inputs.measurementNames[i];
      const std::string prefix = "C" + std::to_string(i / 3) + ":";
      report.liveLabel[i] = inputs.present[i] ? prefix + inputs.measurementNames[i] : "--";
      report.storedLabel[i] = report.liveLabel[i];
    }
    return report;
  }

  InputChoices load(bool offered, int generation = 1) {
    modacq_view::assistantPanelCreated(panel, offered);
    return modacq_view::assistantLoaded(panel, benchLoad(generation), inForce, Language::English);
  }

  void steadyAt(std::int32_t raw) {
    modacq_view::RoundReport round;
    round.generation = panel.generation;
    round.read[panel.session.input] = true;
    round.raw[panel.session.input] = raw;
    for (std::size_t i = 0; i < panel.session.rule.readings; ++i) {
      ASSERT_TRUE(modacq_view::assistantRoundTaken(panel, round));
    }
  }

  // Input 0 chosen, points at raw 10000 -> 1 and 30000 -> 5.
  void twoPoints() {
    modacq_view::assistantInputChosen(panel, 0);
    steadyAt(10000);
    takePoint(panel.session, 1, 1.0);
    steadyAt(30000);
    takePoint(panel.session, 2, 5.0);
  }

  // The job started and run here, as the window's worker runs it; the folder to reload from.
  std::optional<std::string> run(const std::optional<FileJob>& job) {
    if (!job) return std::nullopt;
    modacq_view::fileJobStarting(panel, *job);
    EXPECT_FALSE(assistantPanelView(panel, Language::English).idle);
    return modacq_view::assistantFileJobEnded(panel, *job, false, runFileJob(files, *job), {});
  }

  std::optional<std::string> write() {
    modacq_view::TypedCalibration typed;
    typed.folder = folder;
    typed.absolute = true;
    typed.label = std::string();
    return run(modacq_view::calibrationJobOf(panel, FileJob::Write, typed));
  }

  // A fresh panel whose first write the folder refuses to this account.
  void refusedWrite(bool offered) {
    panel = {};
    disk.entries.erase(target);
    disk.changes = 0;
    load(offered);
    twoPoints();
    disk.failChange = 0;
    disk.failKind = FileErrorKind::AccessDenied;
    EXPECT_FALSE(write());  // nothing written: no reload
  }
};

TEST_F(PanelTest, TheListHoldsThePresentInputsAndChoosesTheFirstOnce) {
  const InputChoices first = load(false);
  std::vector<int> listed;
  for (const auto& choice : first.choices) listed.push_back(choice.input);
  EXPECT_EQ(listed, (std::vector<int>{0, 1, 2, 6, 7, 8}));
  EXPECT_EQ(first.choices[3].entry, L"6  C2:pH");
  EXPECT_TRUE(first.chooseFirst);
  EXPECT_EQ(first.selected, -1);
  // The label offered for an input is the one the driver gives, without its channel's prefix.
  EXPECT_EQ(modacq_view::assistantInputChosen(panel, 6), "pH");
  // Loaded again: the teacher's choice stays and is selected; nothing is chosen for them.
  const InputChoices again =
      modacq_view::assistantLoaded(panel, benchLoad(2), inForce, Language::English);
  EXPECT_FALSE(again.chooseFirst);
  EXPECT_EQ(again.selected, 6);
}

TEST_F(PanelTest, OnlyTheLoadsRoundsOfTheChosenInputAreTaken) {
  load(false, 4);
  modacq_view::RoundReport round;
  round.generation = 4;
  round.read[0] = true;
  EXPECT_FALSE(modacq_view::assistantRoundTaken(panel, round));  // no input chosen yet
  modacq_view::assistantInputChosen(panel, 0);
  EXPECT_TRUE(modacq_view::assistantRoundTaken(panel, round));
  round.generation = 3;  // a round of the load before
  EXPECT_FALSE(modacq_view::assistantRoundTaken(panel, round));
  round.generation = 4;
  round.read[0] = false;
  EXPECT_FALSE(modacq_view::assistantRoundTaken(panel, round));
}

TEST_F(PanelTest, AWriteRefusedToThisAccountIsOfferedToTheAdministratorWhereItCanBe) {
  for (const bool offered : {true, false}) {
    SCOPED_TRACE(offered);
    refusedWrite(offered);
    const AssistantPanelView view = assistantPanelView(panel, Language::English);
    EXPECT_TRUE(view.failure);
    EXPECT_TRUE(view.idle);
    EXPECT_EQ(view.elevate, offered);
    // The advice first, then the failure's details.
    const std::wstring advice =
        std::wstring(textOf(offered ? modacq_view::Text::assistantSaysElevationAdvice
                                    : modacq_view::Text::assistantSaysElevationNotOffered,
                            Language::English));
    EXPECT_EQ(view.details.rfind(advice, 0), 0u);
    EXPECT_EQ(modacq_view::elevatedJobOf(panel).has_value(), offered);
  }
  // The administrator's run asked: the denied job itself, nothing else starts meanwhile.
  refusedWrite(true);
  const std::optional<FileJob> elevated = modacq_view::elevatedJobOf(panel);
  ASSERT_TRUE(elevated);
  EXPECT_EQ(elevated->kind, FileJob::Write);
  EXPECT_EQ(elevated->folder, folder);
  EXPECT_EQ(elevated->request.gain, panel.session.fit.gain);
  const AssistantPanelView working = assistantPanelView(panel, Language::English);
  EXPECT_FALSE(working.idle || working.elevate || working.undo);
  EXPECT_TRUE(has(working.outcome, L"/host"));
  EXPECT_FALSE(modacq_view::elevatedJobOf(panel));
}

TEST_F(PanelTest, ANewWriteForgetsTheRefusalAndAWriteThatSucceedsIsReloaded) {
  refusedWrite(true);
  ASSERT_TRUE(assistantPanelView(panel, Language::English).elevate);
  disk.failChange = -1;
  const std::optional<std::string> reload = write();
  ASSERT_TRUE(reload);
  EXPECT_EQ(*reload, folder);
  const AssistantPanelView view = assistantPanelView(panel, Language::English);
  EXPECT_FALSE(view.elevate);
  EXPECT_FALSE(view.idle);  // until the driver loaded again answers
  EXPECT_FALSE(has(view.details, textOf(modacq_view::Text::assistantSaysElevationAdvice,
                                        Language::English)));
}

TEST_F(PanelTest, AnUndoRefusedIsOfferedAsAnUndo) {
  load(true);
  twoPoints();
  ASSERT_TRUE(write());
  LoadReport reloaded = benchLoad(2);
  reloaded.afterWrite = true;  // the input not read again: the session says so and goes on
  modacq_view::assistantLoaded(panel, reloaded, inForce, Language::English);
  ASSERT_TRUE(assistantPanelView(panel, Language::English).undo);
  disk.failChange = disk.changes;
  run(prepareUndoJob(panel.session));
  const AssistantPanelView view = assistantPanelView(panel, Language::English);
  EXPECT_TRUE(view.elevate);
  EXPECT_EQ(view.elevateButton,
            textOf(modacq_view::Text::assistantSaysUndoElevationOffer, Language::English));
  EXPECT_EQ(modacq_view::elevatedJobOf(panel)->kind, FileJob::Undo);
}

}  // namespace
}  // namespace modacq_assistant_test
