// What the calibration assistant's panel decides, apart from its controls: its state (the
// calibration session, which holds the calibration's rules, and what the panel adds to it: the
// administrator's offer after a refused write, the labels to offer, the load it answers), what
// each of its lines says and which of its buttons may be pressed, and how each click, load,
// round and finished file job changes that state. The panel's Win32 file binds this to its
// controls. Portable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/assistant/calibration_session.h"
#include "tools/assistant/elevation_outcome.h"
#include "tools/view/calibration_in_force.h"
#include "tools/view/reports.h"

namespace modacq_view {

struct AssistantPanel {
  modacq_assistant::CalibrationSession session;
  // The administrator's write is offered only from a folder standard accounts cannot change.
  bool elevationOffered = false;
  // A write or undo refused to this account: the advice above the details says what the
  // administrator's button does, or why there is none.
  bool denied = false, deniedUndo = false;
  std::string deniedFolder;  // set only where the administrator's write is offered
  modacq_assistant::FileJob deniedJob;
  std::string liveLabel[inputCount];  // the stored labels the driver gives, for a fresh input
  int generation = 0;                 // the load the panel answers
  bool showsFailure = false;          // the line in view shows a failure, in red
};

// What the panel's lines say, and which of its controls may be used.
struct AssistantPanelView {
  std::wstring outcome;  // the line in view
  bool failure = false;  // ... is a failure (in red)
  std::wstring details;  // below it: the advice after a refusal, then the outcome's details
  std::wstring virtualCopy;
  std::wstring point[2];
  std::wstring steadiness;
  std::wstring fit;
  std::wstring elevateButton;
  // Nothing starts while a job runs or the driver loaded again has not answered yet.
  bool idle = false;  // the input, the folder, Preview and Write
  bool undo = false;
  bool elevate = false;
  bool setAside = false;
};

AssistantPanelView assistantPanelView(const AssistantPanel& panel, Language language);

// The steadiness line alone, as a new round changes it.
std::wstring assistantSteadinessLine(const AssistantPanel& panel, Language language);

// The panel made: no driver loaded yet.
void assistantPanelCreated(AssistantPanel& panel, bool elevationOffered);

// What the teacher typed for a preview or a write, the folder already made absolute where it
// could be (`folderAsTyped` false: it held what no UTF-8 path can carry).
struct TypedCalibration {
  std::string folder;
  bool absolute = false;
  bool folderAsTyped = true;
  bool reset = false;
  std::optional<std::string> label;  // Windows-1252; none when it holds what that cannot carry
  std::string localAppData;          // where this account's virtual copies are, UTF-8
  std::vector<std::string> protectedFolders;
};

// The job to start, or none (the session's outcome says why).
std::optional<modacq_assistant::FileJob> calibrationJobOf(AssistantPanel& panel,
                                                          modacq_assistant::FileJob::Kind kind,
                                                          const TypedCalibration& typed);

// The refused write or undo asked again of the program run as administrator, while it is
// offered and nothing runs.
std::optional<modacq_assistant::FileJob> elevatedJobOf(AssistantPanel& panel);

// A job about to start: a new write or undo forgets the last refusal (setting the virtual copy
// aside does not). Not started (the worker was still busy): the session is idle again.
void fileJobStarting(AssistantPanel& panel, const modacq_assistant::FileJob& job);
void fileJobNotStarted(AssistantPanel& panel);

// Another input: nothing of the previous one stays. Returns the label to offer for it
// (Windows-1252): the one the driver gives.
std::string assistantInputChosen(AssistantPanel& panel, int input);

// The input list after a load: each present input by its number and live label, in order.
struct InputChoice {
  int input = 0;
  std::wstring entry;
};
struct InputChoices {
  std::vector<InputChoice> choices;
  int selected = -1;          // the session's input, when listed
  bool chooseFirst = false;   // none chosen yet: the first listed is chosen for the teacher
};

// The driver loaded (again, after a write: the session checks the driver's answers).
InputChoices assistantLoaded(AssistantPanel& panel, const LoadReport& report,
                             const CalibrationInForce& calibration, Language language);

// A round of readings: true when it gave the chosen input a reading.
bool assistantRoundTaken(AssistantPanel& panel, const RoundReport& round);

// A file job ended, run here or by the administrator's program. Returns the folder the driver
// must be loaded from again (UTF-8), as a host started there, or none.
std::optional<std::string> assistantFileJobEnded(AssistantPanel& panel,
                                                 const modacq_assistant::FileJob& job, bool elevated,
                                                 const modacq_assistant::FileJobResult& result,
                                                 const modacq_assistant::ElevationRun& run);

}  // namespace modacq_view
