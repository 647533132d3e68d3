// How the program started as administrator ended, in its exit code: the outcome of its write or
// undo, or that it refused the request (and why), or that the teacher cancelled in its window,
// or that it could not run. Each is told apart from the others and from any code a program that
// is not this one gives (0, 1, a Windows status). The system's own words do not pass.
#pragma once

#include <optional>

#include "tools/assistant/detailed_plan_and_proven_write.h"
#include "tools/assistant/calibration_session.h"
#include "tools/assistant/elevated_folder.h"

namespace modacq_assistant {

struct ElevatedEnd {
  enum Kind { Result, Refused, Cancelled, CouldNotRun } kind = Result;
  FileJobResult result;  // Result: paths and the system's words are not passed
  ElevatedRefusal refusal = ElevatedRefusal::BadRequest;
  FolderRefusal folder = FolderRefusal::None;
  PlanDetail plan;  // its refusal and inputs only
  ElevatedFailure failure = ElevatedFailure::Other;
};

// Below 2^28, never 0 or 1: not a Windows status, not what a crashed or foreign program gives.
unsigned elevatedExitCode(const ElevatedEnd& end);
// nullopt for a code no end gives.
std::optional<ElevatedEnd> elevatedEndOf(unsigned code);

}  // namespace modacq_assistant
