// What every top-level window of the program starts from: its class registered the one way
// (arrow cursor, the dialog's background), and the screen's dpi.
#pragma once

#include <windows.h>

namespace modacq_view {

// `icon` is one of the system's (IDI_APPLICATION, IDI_SHIELD). False when it could not be made.
bool registerWindowClass(HINSTANCE instance, WNDPROC procedure, const wchar_t* name, LPCWSTR icon);

// The screen's dots per inch, 96 when it says none.
int screenDpi();

}  // namespace modacq_view
