/*
 * Writes a calibration file's text and proves it. The store's result is kept, then the folder's
 * file is read back and compared with what was asked. A calibration plan is written only when it
 * has no fault of its own and inputsDisproved finds nothing against it.
 */
#include <string>

#include "tools/assistant/calibration_assistant.h"
#include "tools/assistant/detailed_plan_and_proven_write.h"

namespace modacq_assistant {

ProvenWrite writeProvenText(const FileSystem& files, const std::string& folder,
                            const FileState& expected, const std::optional<std::string>& newText) {
  ProvenWrite result;
  result.store = storeCalibrationText(files, folder, expected, newText);
  // A failed store step ends here without a read-back; result.store says which step failed.
  if (result.store.failedStep != StoreStep::None) {
    result.fault = ProvenWriteFault::StoreFailed;
    return result;
  }
  FileState written;
  result.readBack = readCalibrationState(files, folder, written);
  // A newText of nullopt asks for no file, so the read-back must then find none.
  const FileState wanted{newText.has_value(), newText.value_or(std::string()), {}};
  // A read-back that itself fails counts as differing too.
  if (failed(result.readBack) || !sameContent(written, wanted)) {
    result.fault = ProvenWriteFault::ReadBackDiffers;
  }
  return result;
}

ProvenWrite writeProvenCalibration(const FileSystem& files, const std::string& folder,
                                   const FileState& old, const CalibrationPlan& plan,
                                   const ConnectedInputs& inputs,
                                   const CalibrationRequest& request) {
  ProvenWrite result;
  if (plan.fault != PlanFault::None) {
    result.fault = ProvenWriteFault::PlanRefused;
    return result;
  }
  result.disproved = inputsDisproved(old.bytes, plan.newText, inputs, request);
  // Nothing is stored when any input is disproved; result.disproved lists them.
  if (!result.disproved.empty()) {
    result.fault = ProvenWriteFault::NotProvedBefore;
    return result;
  }
  // writeProvenText reads the file back and checks it is the planned text byte for byte, so
  // the plan's proof is the proof of what is on the disk.
  return writeProvenText(files, folder, old, plan.newText);
}

}  // namespace modacq_assistant
