// The window of the program started as administrator: the folder and the lines it will add (or
// the file an undo puts back), with a button that does it and one that cancels. Keyboard alone:
// Tab between the lines and the buttons, Enter does it, Escape or the window's cross cancels.
#pragma once

#include "tools/view/elevated_program.h"

namespace modacq_view {

inline constexpr wchar_t consentClassName[] = L"ModacqViewAdministratorWrite";

enum ConsentControl { idConsentHeading = 10, idConsentLines = 11 };  // buttons: IDOK, IDCANCEL

ConsentAnswer askConsent(const ConsentTexts& texts);

}  // namespace modacq_view
