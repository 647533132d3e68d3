// What the calibration assistant says after each step, in English and French: the line always
// in view (a failure shown in the colour of an error) and the details below it, made from the
// session's outcome. Portable.
#pragma once

#include <string>
#include <string_view>

#include "assistant/calibration_session.h"
#include "client/ui_language.h"

namespace modacq_view {

using modacq_client::Language;

struct AssistantMessage {
  std::wstring line;     // the line always in view
  std::wstring details;  // below it, lines ended by CR LF
  bool failure = false;
};

// gain: what one raw count is worth in the calibrated values the outcome reports (the driver's
// answers after a write), which are shown with the decimals it gives; 0 shows them exactly.
// Points (the raw mean, the value typed), gain and offset are always exact, as the file has them.
AssistantMessage assistantMessage(const modacq_assistant::SessionOutcome& outcome,
                                  Language language, double gain = 0);

// The reason of a failed file step, and what to do, for the folder.
std::wstring fileErrorText(const modacq_assistant::FileError& error, const std::string& folderUtf8,
                           Language language);

}  // namespace modacq_view
