// The main window: its controls, its window procedure, and the message loop until it closes.
#pragma once

#include <windows.h>

#include "tools/client/language/ui_language.h"
#include "tools/view/view_options.h"

namespace modacq_view {

// Shows the window in `language` and reads the driver until it is closed; the exit code.
int runMainWindow(HINSTANCE instance, const ViewOptions& options, modacq_client::Language language);

}  // namespace modacq_view
