// What the window and the program started as administrator say of the administrator's write,
// in English and French: the session's elevation events, why that program refused, the offer
// after a write or undo this account may not make, and the program's own window. Portable.
#pragma once

#include <string>

#include "tools/assistant/elevated_run.h"
#include "tools/assistant/outcome_texts.h"

namespace modacq_view {

// How long the window waits for the program started as administrator.
inline constexpr int elevationWaitMinutes = 10;

// The line and details of the events ElevationDeclined to ElevationFailed.
AssistantMessage elevationMessage(const modacq_assistant::SessionOutcome& outcome, Language language);

// After a write (or undo) this account may not make: what the administrator's button does, or,
// where it is not offered, where to start the program so that it is.
std::wstring elevationAdvice(bool offered, bool undo, Language language);

// The refused folder, why.
std::wstring folderRefusalText(modacq_assistant::FolderRefusal refusal, const std::string& folderUtf8,
                               Language language);

struct ConsentTexts {
  std::wstring title, heading, lines, confirm, cancel;  // lines ended by CR LF
};

ConsentTexts consentTexts(const modacq_assistant::ElevatedConsent& consent, Language language);

}  // namespace modacq_view
