// A write the window's account may not make, handed to the same program started as
// administrator: the job as a file (the planned bytes, the file they were planned on, the
// inputs and the request), which the elevated program proves and writes itself, and its result
// as a file the window reads back. Every byte and every double passes exactly (hex).
#pragma once

#include <string>
#include <string_view>

#include "assistant/calibration_session.h"

namespace modacq_assistant {

std::string elevatedJobText(const FileJob& job);
// False, with `problem`, for a text that is not such a job (it is then not run).
bool readElevatedJob(std::string_view text, FileJob& job, std::string& problem);

std::string elevatedResultText(const FileJobResult& result);
bool readElevatedResult(std::string_view text, FileJobResult& result);

}  // namespace modacq_assistant
