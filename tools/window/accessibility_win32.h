// What a screen reader is told of a control beyond what Windows' own accessible object says:
// its name, role and value given by the window (WM_GETOBJECT answered through a subclass, the
// rest left to the standard object), and a line whose changes are announced (a live region).
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace modacq_view {

// What a control says; an empty text or a role of 0 leaves the standard object's answer.
struct AccessibleFacts {
  std::wstring name;
  long role = 0;  // ROLE_SYSTEM_*
  std::wstring value;
};

// From now on the control answers with what `facts` gives, asked each time a client reads it
// (so that it says what the control shows then). Kept until the control is destroyed.
void giveAccessibleFacts(HWND control, std::function<AccessibleFacts()> facts);

// The control's text is a live region: assistive technology reads its changes without the
// focus on it (UI Automation's LiveSetting where Windows has it, polite).
void makeLiveRegion(HWND control);
// Tells assistive technology that the live region's text changed.
void announceChange(HWND control);

}  // namespace modacq_view
