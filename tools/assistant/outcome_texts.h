// What the calibration assistant says after each step, in English and French: the line always
// in view (a failure begun by a word that says so, and shown in the colour of an error) and the
// details below it, made from the session's outcome. Portable.
#pragma once

#include <string>
#include <string_view>

#include "tools/assistant/calibration_session.h"
#include "tools/client/language/ui_language.h"
#include "tools/assistant/file_error_text.h"

namespace modacq_view {

using modacq_client::Language;

struct AssistantMessage {
  std::wstring line;     // the line always in view
  std::wstring details;  // below it, lines ended by CR LF
  bool failure = false;
};

// The driver's answers after a reload are shown with the decimals one raw count is worth
// (outcome.expectedGain), exactly where they differ from what was expected; points, gain and
// offset with the digits a person reads (gainText, offsetText); the lines of the file exactly.
AssistantMessage assistantMessage(const modacq_assistant::SessionOutcome& outcome,
                                  Language language);

// A fitted gain with the digits a person reads: six significant digits at most, no trailing
// zeros; an offset to the decimals one raw count of that gain is worth, no trailing zeros; both
// in the language's decimal separator. The exact texts are the file's lines.
std::wstring gainText(double gain, Language language);
std::wstring offsetText(double offset, double gain, Language language);

// The mean of raw readings, to a tenth of a count at most.
std::wstring rawMeanText(double raw, Language language);

// The line under the points: how steady the chosen input's readings are, in its unit.
std::wstring steadinessText(const modacq_assistant::SteadinessShown& shown, Language language);

// A point's line beside its button: not taken, taken, or taken when not steady.
std::wstring pointText(const modacq_assistant::CalibrationSession& session, int point,
                       Language language);

// The fitted gain and offset, empty until both points give them.
std::wstring fitText(const modacq_assistant::CalibrationSession& session, Language language);

// The line about this account's virtual copy of the file; empty for none.
std::wstring virtualCopyText(const modacq_assistant::VirtualCopy& copy, Language language);

}  // namespace modacq_view
