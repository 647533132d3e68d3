/*
 * Sorts the session's events into failures, which the line always in view shows as such, and the
 * rest.
 */
#include "tools/assistant/session_event.h"

namespace modacq_assistant {

bool isFailure(SessionEvent event) {
  switch (event) {
    case SessionEvent::NoInput:
    case SessionEvent::NeedValue:
    case SessionEvent::NoReading:
    case SessionEvent::PointsTooClose:
    case SessionEvent::PointsNotFinite:
    case SessionEvent::NeedPoints:
    case SessionEvent::LabelNotWritable:
    case SessionEvent::FolderNotAbsolute:
    case SessionEvent::FolderNotAName:
    case SessionEvent::FileUnreadable:
    case SessionEvent::PlanRefused:
    case SessionEvent::WriteFailed:
    case SessionEvent::DriverNotReloaded:
    case SessionEvent::DriverGivesOther:
    case SessionEvent::NothingToUndo:
    case SessionEvent::UndoFailed:
    case SessionEvent::ElevationNotStarted:
    case SessionEvent::ElevationNoAnswer:
    case SessionEvent::ElevationRefused:
    case SessionEvent::ElevationFailed:
    case SessionEvent::SensorGone:
    case SessionEvent::UndoneNotReloaded:
    case SessionEvent::UndoneSensorGone:
    case SessionEvent::UndoneDriverGivesOther:
      return true;
    // Every other event, None included, is not a failure: Written, PlanReady, NothingToWrite, the
    // Unsure answers and the declined or cancelled elevation among them. An event added to the
    // enum counts as a failure only once it is listed above.
    default:
      return false;
  }
}

}  // namespace modacq_assistant
