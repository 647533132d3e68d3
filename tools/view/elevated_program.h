// The program started as administrator, apart from the system: its request read from its
// command line, checked, read, planned and proved (tools/assistant/elevated_run.h), the teacher asked
// in its window before anything is written, and how it ended as its exit code. The Win32 file
// gives it the files, the folder queries, the driver and the window. Portable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assistant/elevated_run.h"
#include "tools/assistant/elevation_texts.h"

namespace modacq_view {

enum class ConsentAnswer { Confirmed, Cancelled, NotShown };

using AskConsent = std::function<ConsentAnswer(const ConsentTexts&)>;

// The arguments after the program's name, UTF-8. Returns the exit code; `ask` is called only
// when there is something to write or put back, in the language the request asks.
unsigned administratorRun(const std::vector<std::string>& arguments,
                          const modacq_assistant::FileSystem& files,
                          const modacq_assistant::FolderQueries& queries,
                          const modacq_assistant::DriverInputs& driverInputs, const AskConsent& ask);

// The inputs as the driver's live labels give them: present where a sensor answers.
modacq_assistant::ConnectedInputs connectedInputsOf(
    const std::string (&liveLabels)[modacq_assistant::inputCount]);

}  // namespace modacq_view
