// Why one of the assistant's file steps failed, in English and French: the cause, naming the
// file or the folder it is about, and what the teacher can do. Portable.
#pragma once

#include <string>

#include "tools/assistant/file_system.h"
#include "tools/client/language/ui_language.h"

namespace modacq_view {

// The reason of a failed file step in `folderUtf8`, and what to do (the administrator's write
// advised only where it is offered); a file of that folder is named by its name alone, any
// other by its full path.
std::wstring fileErrorText(const modacq_assistant::FileError& error, const std::string& folderUtf8,
                           modacq_client::Language language, bool elevationOffered = false);

// Why a file could not be read, without advice on writing: what the in-force line says.
std::wstring readErrorText(const modacq_assistant::FileError& error, const std::string& folderUtf8,
                           modacq_client::Language language);

}  // namespace modacq_view
