/*
 * Prepares and runs the administrator's write. prepareElevated checks the folder, then either
 * finds what an undo restores or plans the change through a preview FileJob against the inputs the
 * driver gives for that folder. Anything that is refused, fails or has nothing to do ends in
 * prepared.end. Otherwise prepared.consent holds the Write or Undo job and the lines the window
 * shows. runConsented checks the folder again and runs that job unchanged.
 */
#include "tools/assistant/elevated_run.h"

namespace modacq_assistant {
namespace {

ElevatedEnd refused(ElevatedRefusal refusal) {
  ElevatedEnd end;
  end.kind = ElevatedEnd::Refused;
  end.refusal = refusal;
  return end;
}

// Refused when the folder is not one to write in; a Result otherwise.
ElevatedEnd folderChecked(const FolderQueries& queries, const std::string& folder) {
  const FolderCheck check = checkElevatedFolder(folder, queries);
  ElevatedEnd end;
  if (check.refusal != FolderRefusal::None) {
    end = refused(ElevatedRefusal::Folder);
    end.folder = check.refusal;
  }
  return end;
}

ElevatedEnd resultEnd(const FileJobResult& result) {
  ElevatedEnd end;
  end.result = result;
  return end;
}

// The copy an undo puts back: sens_dat.dat.bak; or no file, when there is no copy and the
// original kept before the first write is empty (there was no file then).
ElevatedPreparation prepareUndo(const FileSystem& files, ElevatedPreparation prepared) {
  const std::string& folder = prepared.consent.request.folder;
  FileState current;
  if (FileError error = readCalibrationState(files, folder, current); failed(error)) {
    FileJobResult result;
    result.readError = error;
    prepared.end = resultEnd(result);
    return prepared;
  }
  // A copy counts only when its name is a regular file that reads whole; an absent entry, a folder
  // or an unreadable file all count as no copy.
  auto read = [&](std::string_view name, std::string& bytes) {
    EntryKind kind = EntryKind::Absent;
    FileTime time;
    const std::string path = pathIn(files, folder, name);
    return !failed(files.inspect(path, kind, time)) && kind == EntryKind::File &&
           !failed(files.readWhole(path, bytes));
  };
  FileState previous;
  std::string original;
  // With no sens_dat.dat.bak, the undo removes the file only when sens_dat.dat exists and
  // sens_dat.dat.orig reads empty, meaning there was no file before the first change. In that case
  // previous stays absent; every other case has nothing to undo.
  if (read(calibrationBackupName, previous.bytes)) {
    previous.exists = true;
  } else if (!(current.exists && read(calibrationOriginalName, original) && original.empty())) {
    prepared.end = refused(ElevatedRefusal::NothingToUndo);
    return prepared;
  }
  // A copy whose bytes equal the current ones would change nothing and is refused too. An absent
  // previous cannot equal current here, because that branch requires current to exist.
  if (sameContent(previous, current)) {
    prepared.end = refused(ElevatedRefusal::NothingToUndo);
    return prepared;
  }
  FileJob& job = prepared.consent.job;
  job.kind = FileJob::Undo;
  job.folder = folder;
  // The current state is what the undo expects to replace, and previous is what it puts back; with
  // no previous file, the listed lines are empty.
  job.undoWritten = current;
  job.undoPrevious = previous;
  prepared.consent.lines = linesOf(previous.bytes);
  prepared.consent.putsBackNoFile = !previous.exists;
  return prepared;
}

}  // namespace

// Each CR, LF or CR LF ends a line. A last line without an end is kept, and a final line end adds
// no empty line: "a\r\nb\n" gives {"a","b"}, and "a\n\nb" gives {"a","","b"}.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

ElevatedPreparation prepareElevated(const FileSystem& files, const FolderQueries& queries,
                                    const ElevatedRequest& request, const DriverInputs& driverInputs) {
  ElevatedPreparation prepared;
  // The request is stored first, so every end, a refusal included, carries it.
  prepared.consent.request = request;
  if (const ElevatedEnd checked = folderChecked(queries, request.folder);
      checked.kind == ElevatedEnd::Refused) {
    prepared.end = checked;
    return prepared;
  }
  if (request.kind == ElevatedRequest::Undo) return prepareUndo(files, std::move(prepared));

  // The inputs come from the driver loaded in the folder itself, so the plan is made against what
  // the driver reads there.
  const std::optional<ConnectedInputs> inputs = driverInputs(request.folder);
  if (!inputs) {
    prepared.end = ElevatedEnd{};
    prepared.end->kind = ElevatedEnd::CouldNotRun;
    prepared.end->failure = ElevatedFailure::DriverNotLoaded;
    return prepared;
  }
  // request.input is 0 to 8, as parsing admits. An input without a sensor or a measurement name is
  // refused here.
  if (!inputs->present[request.input] || inputs->measurementNames[request.input].empty()) {
    prepared.end = refused(ElevatedRefusal::InputNotGiven);
    return prepared;
  }
  FileJob job;
  job.kind = FileJob::Preview;
  job.folder = request.folder;
  job.inputs = *inputs;
  job.request.input = request.input;
  job.request.resetToDefaults = request.kind == ElevatedRequest::Reset;
  // On a reset, the request's gain, offset and label are not copied into the job.
  if (!job.request.resetToDefaults) {
    job.request.gain = request.gain;
    job.request.offset = request.offset;
    job.request.label = request.label;
  }
  const FileJobResult planned = runFileJob(files, job);
  // An unreadable file, or a file that needs nothing written, ends here with the preview's result,
  // so there is nothing to consent to.
  if (failed(planned.readError) || planned.nothingToWrite) {
    prepared.end = resultEnd(planned);
    return prepared;
  }
  if (planned.plan.plan.fault != PlanFault::None) {
    prepared.end = refused(ElevatedRefusal::PlanRefused);
    prepared.end->plan = planned.plan.detail;
    return prepared;
  }
  // The preview job is reused as the Write. It carries the file state that was read and the plan
  // made here, with usesShownPlan set, so the job matches the lines the window lists.
  job.kind = FileJob::Write;
  job.usesShownPlan = true;
  job.old = planned.old;
  job.plan = planned.plan.plan;
  prepared.consent.job = job;
  prepared.consent.lines = planned.plan.plan.addedLines;
  return prepared;
}

ElevatedEnd runConsented(const FileSystem& files, const FolderQueries& queries,
                         const ElevatedConsent& consent) {
  // The folder is checked again at Write, because a link may have been made while the window was
  // shown; the prepared job is then run as it is.
  if (const ElevatedEnd checked = folderChecked(queries, consent.request.folder);
      checked.kind == ElevatedEnd::Refused) {
    return checked;
  }
  return resultEnd(runFileJob(files, consent.job));
}

}  // namespace modacq_assistant
