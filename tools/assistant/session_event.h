// What the line always in view says after each step of a calibration, and which of those are
// failures (said in red).
#pragma once

namespace modacq_assistant {

// What the line always in view says after a step.
enum class SessionEvent {
  None,
  NoInput,             // the driver is not loaded, or the chosen input has no sensor
  InputChosen,         // `input`: take the first point
  NeedValue,           // `point`: no reference value typed, or not a number
  NoReading,           // `point`: no reading of the input to take yet
  PointTaken,          // `point`, `raw`, `value`, `shown`; the other point is still to take
  Fitted,              // both points: `gain`, `offset`
  PointsTooClose,      // the two raw readings are too close to give a gain
  PointsNotFinite,
  NeedPoints,          // a plan asked for with `point` not taken
  LabelNotWritable,    // the label holds a character Windows-1252 or the file cannot hold
  FolderNotAbsolute,   // `folder`
  FolderNotAName,      // the folder typed holds a lone surrogate: no name would keep it
  Working,             // `folder`: a plan, write or undo runs there
  FileUnreadable,      // `error`, `folder`
  PlanRefused,         // `refusal`
  NothingToWrite,      // the file already gives the input what is asked
  PlanReady,           // `addedLines`, proved; not written yet
  Written,             // `write`: where, and the copies; the driver is being loaded again
  WriteFailed,         // `write`: the step and the reason; `store.oldOnlyAtBackup` says where
  DriverNotReloaded,   // `reloadError`
  DriverGivesAsked,    // `label`, `calibrated`: what the driver loaded again gives, as asked
  DriverGivesOther,    // `label`, `calibrated`, `expectedLabel`, `expectedCalibrated`
  DriverGivesUnsure,   // the label is as asked; the reading moved between the raw reads
  NothingToUndo,
  Undone,              // `write`; the driver is being loaded again
  UndoFailed,          // `write`
  // The administrator's run (tools/assistant/elevation_outcome.h), `elevation` saying more.
  ElevationDeclined,   // the rights were not given
  ElevationNotStarted, // `elevation.windowsError`
  ElevationNoAnswer,   // not ended when the window stopped waiting
  ElevationRefused,    // `elevation.refusal`, `elevation.folder`
  ElevationCancelled,  // in its own window
  ElevationFailed,     // `elevation.failure`
  // The reload after a write or an undo, when it could not check what the driver gives.
  SensorGone,          // written; `input` had no sensor any more when the driver was loaded
  UndoneNotReloaded,   // `reloadError`
  UndoneSensorGone,
  // What the driver loaded again after an undo gives: `label`, `calibrated`, against what the
  // file put back gives, `expectedLabel`, `expectedCalibrated`.
  UndoneDriverGives,
  UndoneDriverGivesOther,
  UndoneDriverGivesUnsure,  // the label is as expected; the reading moved between the raw reads
};

// A step that did not do what was asked.
bool isFailure(SessionEvent event);

}  // namespace modacq_assistant
