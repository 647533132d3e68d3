#include <string>

#include "assistant/calibration_assistant.h"
#include "assistant/calibration_assistant_extra.h"

namespace modacq_assistant {

ProvenWrite writeProvenCalibration(const std::string& folderUtf8, std::string_view oldText,
                                   const CalibrationPlan& plan, const ConnectedInputs& inputs,
                                   const CalibrationRequest& request) {
  ProvenWrite result;
  if (plan.fault != PlanFault::None) {
    result.fault = ProvenWriteFault::PlanRefused;
    return result;
  }
  result.disproved = inputsDisproved(oldText, plan.newText, inputs, request);
  if (!result.disproved.empty()) {
    result.fault = ProvenWriteFault::NotProvedBefore;
    return result;
  }
  std::string current;
  if (!readCalibrationFile(folderUtf8, current, result.write)) {
    result.fault = ProvenWriteFault::CannotReadOld;
    return result;
  }
  if (current != oldText) {
    result.fault = ProvenWriteFault::ChangedSincePlanned;
    return result;
  }
  result.write = writeCalibrationFile(folderUtf8, plan.newText);
  if (result.write.fault != WriteFault::None) {
    result.fault = ProvenWriteFault::WriteFailed;
    return result;
  }
  std::string written;
  if (!readCalibrationFile(folderUtf8, written, result.write) || written != plan.newText) {
    result.fault = ProvenWriteFault::ReadBackDiffers;
    return result;
  }
  result.disproved = inputsDisproved(oldText, written, inputs, request);
  if (!result.disproved.empty()) result.fault = ProvenWriteFault::NotProvedAfter;
  return result;
}

}  // namespace modacq_assistant
