// A write the window's account may not make, handed to the same program started as
// administrator: the job as a file (the planned bytes, the file they were planned on, the
// inputs and the request; every byte and every double exact, in hex), which the elevated
// program proves and writes itself, and its result as the program's exit code. The elevated
// program writes nothing but the calibration file and its copies: no path of its result comes
// from outside.
#pragma once

#include <string>
#include <string_view>

#include "assistant/calibration_session.h"

namespace modacq_assistant {

std::string elevatedJobText(const FileJob& job);
// False, with `problem`, for a text that is not such a job (it is then not run).
bool readElevatedJob(std::string_view text, FileJob& job, std::string& problem);

// The result's faults, steps, error classes and flags packed in an exit code (below 2^30, so
// never a Windows status code), and back. The system's own words do not pass.
unsigned elevatedExitCode(const FileJobResult& result);
bool resultOfExitCode(unsigned code, FileJobResult& result);

}  // namespace modacq_assistant
