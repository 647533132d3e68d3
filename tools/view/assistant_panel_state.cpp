/*
 * Turns the calibration session, plus what the panel keeps of a refused write or undo, into the
 * panel's texts and enabled buttons, and moves that state through each event. assistantLoaded
 * records the load's generation and the calibration in force, and returns the input list. Rounds
 * from that same generation add readings to the chosen input. calibrationJobOf or elevatedJobOf
 * gives a job, fileJobStarting or fileJobNotStarted follows it, and assistantFileJobEnded feeds
 * its result back, keeping an access-denied refusal so elevatedJobOf can ask again as
 * administrator. assistantPanelView only reads the state and is built again after any of these.
 */
#include "tools/view/assistant_panel_state.h"

#include "tools/client/answers/driver_facts.h"
#include "tools/view/assistant_reload.h"
#include "tools/assistant/outcome_texts.h"
#include "tools/assistant/elevation_texts.h"
#include "tools/view/view_format.h"

namespace modacq_view {

namespace ca = modacq_assistant;

AssistantPanelView assistantPanelView(const AssistantPanel& panel, Language language) {
  const ca::CalibrationSession& s = panel.session;
  AssistantPanelView view;
  const AssistantMessage message = assistantMessage(s.outcome, language);
  view.outcome = message.line;
  view.failure = message.failure;
  // The advice is there only after a refusal; its line break keeps it apart from the outcome's
  // details in the one text.
  const std::wstring advice =
      panel.denied ? elevationAdvice(panel.elevationOffered, panel.deniedUndo, language) + L"\r\n"
                   : std::wstring();
  view.details = advice + message.details;
  view.virtualCopy = virtualCopyText(s.virtualCopy, language);
  view.point[0] = pointText(s, 1, language);
  view.point[1] = pointText(s, 2, language);
  view.steadiness = assistantSteadinessLine(panel, language);
  view.fit = fitText(s, language);
  // The button's text follows which job was refused, the undo or the write.
  view.elevateButton = std::wstring(textOf(
      panel.deniedUndo ? Text::assistantSaysUndoElevationOffer : Text::assistantSaysElevationOffer,
      language));
  // Every other button needs idle as well as its own condition: undo when the session can undo,
  // elevate only while a refused folder is kept, set aside only when a virtual copy was found.
  view.idle = ca::canStartFileJob(s);
  view.undo = view.idle && s.canUndo;
  view.elevate = view.idle && !panel.deniedFolder.empty();
  view.setAside = view.idle && s.virtualCopy.event == ca::VirtualCopy::Found;
  return view;
}

std::wstring assistantSteadinessLine(const AssistantPanel& panel, Language language) {
  return steadinessText(ca::steadinessShown(panel.session), language);
}

void assistantPanelCreated(AssistantPanel& panel, bool elevationOffered) {
  // No inputs and not loaded: the session starts with no driver behind it.
  ca::sessionLoaded(panel.session, {}, false);
  panel.elevationOffered = elevationOffered;
}

std::optional<ca::FileJob> calibrationJobOf(AssistantPanel& panel, ca::FileJob::Kind kind,
                                            const TypedCalibration& typed) {
  ca::SessionRequestInput input;
  // folderAsTyped false means the typed folder held what no UTF-8 path carries, and the session is
  // told so.
  input.folderNotAName = !typed.folderAsTyped;
  input.reset = typed.reset;
  input.label = typed.label;
  auto job = ca::prepareCalibrationJob(panel.session, kind, typed.folder, typed.absolute, input);
  // The worker looks for this account's virtual copy of the folder's file too.
  if (job) {
    job->localAppData = typed.localAppData;
    job->protectedFolders = typed.protectedFolders;
  }
  return job;
}

std::optional<ca::FileJob> elevatedJobOf(AssistantPanel& panel) {
  // The same condition as the elevate button: a refusal kept and nothing running.
  if (panel.deniedFolder.empty() || !ca::canStartFileJob(panel.session)) return std::nullopt;
  // Busy, with a Working outcome in the refused folder, keeps the buttons off until
  // assistantFileJobEnded; fileJobNotStarted clears busy if the worker cannot take the job.
  panel.session.busy = true;
  panel.session.outcome = {};
  panel.session.outcome.event = ca::SessionEvent::Working;
  panel.session.outcome.folder = panel.deniedFolder;
  return panel.deniedJob;
}

void fileJobStarting(AssistantPanel& panel, const ca::FileJob& job) {
  if (job.kind == ca::FileJob::SetAside) return;
  // Clearing deniedFolder turns the elevate button off, and clearing denied drops the advice.
  panel.deniedFolder.clear();
  panel.denied = false;
}

void fileJobNotStarted(AssistantPanel& panel) { panel.session.busy = false; }

std::string assistantInputChosen(AssistantPanel& panel, int input) {
  // A refusal belongs to the previous input's job, so it is forgotten.
  ca::chooseInput(panel.session, input);
  panel.deniedFolder.clear();
  panel.denied = false;
  // An input out of range, such as -1 for none, gives an empty label instead of indexing
  // liveLabel.
  return input >= 0 && input < inputCount ? panel.liveLabel[input] : std::string();
}

InputChoices assistantLoaded(AssistantPanel& panel, const LoadReport& report,
                             const CalibrationInForce& calibration, Language language) {
  // Rounds from an earlier load carry another generation and are ignored by assistantRoundTaken.
  panel.generation = report.generation;
  double gain[inputCount], offset[inputCount];
  for (int input = 0; input < inputCount; ++input) {
    gain[input] = calibration.inputs[input].gain;
    offset[input] = calibration.inputs[input].offset;
  }
  ca::sessionInForce(panel.session, gain, offset);
  ca::ConnectedInputs inputs;
  for (int input = 0; input < inputCount; ++input) {
    inputs.measurementNames[input] = report.measurementName[input];
    // An input counts as present only if the load succeeded, so a failed load lists no input.
    inputs.present[input] = report.loaded && report.present[input];
    panel.liveLabel[input] = modacq_client::measurementNameOf(report.storedLabel[input]);
  }
  // Kept to tell whether an input was chosen before this load.
  const int before = panel.session.input;
  ca::sessionLoaded(panel.session, inputs, report.loaded);
  // After a write, the session compares the driver's answers with what was written.
  if (report.afterWrite) ca::driverReloaded(panel.session, reloadCheckOf(report, language));
  InputChoices list;
  for (int input = 0; input < inputCount; ++input) {
    if (!inputs.present[input]) continue;
    if (input == panel.session.input) list.selected = input;
    list.choices.push_back(
        {input, std::to_wstring(input) + L"  " + utf16FromWindows1252(report.liveLabel[input])});
  }
  // The first entry is chosen only when no input was chosen before the load nor after it; for
  // example, a first load with inputs 2 and 5 present sets chooseFirst, and 2 is chosen.
  list.chooseFirst = panel.session.input < 0 && before < 0 && !list.choices.empty();
  return list;
}

bool assistantRoundTaken(AssistantPanel& panel, const RoundReport& round) {
  // A round from a load the panel no longer answers adds nothing.
  if (round.generation != panel.generation) return false;
  const int input = panel.session.input;
  // No input chosen (-1) or the chosen input not read in this round: no reading.
  if (input < 0 || !round.read[input]) return false;
  ca::addReading(panel.session, round.raw[input]);
  return true;
}

namespace {

// A write or undo refused to this account: the same request offered to the program run as
// administrator, where that program is one standard accounts cannot change.
void noteRefusal(AssistantPanel& panel, const ca::FileJob& job) {
  const ca::SessionOutcome& o = panel.session.outcome;
  // Only a write or undo failing with AccessDenied counts as a refusal.
  if ((o.event != ca::SessionEvent::WriteFailed && o.event != ca::SessionEvent::UndoFailed) ||
      o.write.store.error.kind != ca::FileErrorKind::AccessDenied) {
    return;
  }
  // denied and deniedUndo are set even where no administrator's write is offered, so the advice
  // can say why there is no button.
  panel.denied = true;
  panel.deniedUndo = job.kind == ca::FileJob::Undo;
  if (!panel.elevationOffered) return;
  // The button armed and the sentence that advises it, together.
  ca::offerElevation(panel.session);
  // The refused job is kept whole, so elevatedJobOf asks the administrator's program for the very
  // same one.
  panel.deniedFolder = job.folder;
  panel.deniedJob = job;
}

}  // namespace

std::optional<std::string> assistantFileJobEnded(AssistantPanel& panel, const ca::FileJob& job,
                                                 bool elevated, const ca::FileJobResult& result,
                                                 const ca::ElevationRun& run) {
  if (elevated) {
    // An end from the administrator's program skips noteRefusal: its refusal is not offered again.
    ca::elevationEnded(panel.session, job, run);
  } else {
    ca::fileJobDone(panel.session, job, result);
    noteRefusal(panel, job);
  }
  // The folder comes back only while the session awaits a reload; the caller loads the driver from
  // it.
  if (!panel.session.awaitingReload) return std::nullopt;
  return job.folder;
}

}  // namespace modacq_view
