/*
 * Runs a file job on the worker using only what the job carries. runFileJob either sets the
 * virtual copy aside and stops, or first looks for this account's virtual copy. It then undoes, or
 * reads and plans, or takes the plan already shown. Finally it checks whether anything is left to
 * add, and writes only for Write.
 */
#include "tools/assistant/file_job.h"

#include <algorithm>
#include <optional>

#include "driver/acquisition/calibration/calibration_rules.h"
#include "tools/assistant/virtual_store.h"

namespace modacq_assistant {
namespace {

// This account's virtual copy of the folder's file, when it has one.
VirtualCopy lookForVirtualCopy(const FileSystem& files, const FileJob& job) {
  VirtualCopy copy;
  const auto folder = virtualStoreFolder(job.folder, job.localAppData, job.protectedFolders);
  FileState state;
  // No virtual folder, an unreadable one, or no file there leaves event None.
  if (!folder || failed(readCalibrationState(files, *folder, state)) || !state.exists) return copy;
  copy.event = VirtualCopy::Found;
  copy.folder = *folder;
  copy.path = pathIn(files, *folder, modacq::calibrationFileName);
  // A negative requested input is looked up as input 0.
  copy.input = std::max(job.request.input, 0);
  InputCalibrationNow table[inputCount];
  calibrationOf(state.bytes, job.inputs, table);
  copy.gives = table[copy.input];
  return copy;
}

}  // namespace

FileJobResult runFileJob(const FileSystem& files, const FileJob& job) {
  FileJobResult result;
  if (job.kind == FileJob::SetAside) {
    const SetAside aside = setVirtualCopyAside(files, job.folder);
    result.virtualLooked = true;
    result.virtualCopy.folder = job.folder;
    result.virtualCopy.event = failed(aside.error) ? VirtualCopy::NotSetAside : VirtualCopy::SetAside;
    result.virtualCopy.error = aside.error;
    result.virtualCopy.path = aside.keptPath;
    return result;
  }
  // Undo does not look for the copy, nor does a job whose localAppData is empty.
  if (job.kind != FileJob::Undo && !job.localAppData.empty()) {
    result.virtualLooked = true;
    result.virtualCopy = lookForVirtualCopy(files, job);
  }
  if (job.kind == FileJob::Undo) {
    // undoWritten and, where it existed, undoPrevious go to writeProvenText; a previous file that
    // did not exist goes as nullopt.
    result.write = writeProvenText(files, job.folder, job.undoWritten,
                                   job.undoPrevious.exists
                                       ? std::optional<std::string>(job.undoPrevious.bytes)
                                       : std::nullopt);
    result.wrote = true;
    return result;
  }
  if (job.usesShownPlan) {
    // The shown plan is written against the file it was planned on, without reading the folder
    // again.
    result.old = job.old;
    result.plan.plan = job.plan;
  } else {
    result.readError = readCalibrationState(files, job.folder, result.old);
    // A read failure or a plan fault ends the job with nothing written.
    if (failed(result.readError)) return result;
    result.plan = planCalibrationInDetail(result.old.bytes, job.inputs, job.request);
    if (result.plan.plan.fault != PlanFault::None) return result;
  }
  // A plan on a file that already gives the input what is asked has nothing to add.
  result.nothingToWrite =
      inputsDisproved(result.old.bytes, result.old.bytes, job.inputs, job.request).empty();
  // Preview stops here, as does any job with nothing to add.
  if (result.nothingToWrite || job.kind != FileJob::Write) return result;
  result.write = writeProvenCalibration(files, job.folder, result.old, result.plan.plan,
                                        job.inputs, job.request);
  result.wrote = true;
  return result;
}

}  // namespace modacq_assistant
