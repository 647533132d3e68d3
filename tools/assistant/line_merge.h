// Adding lines to a calibration file's text and nothing else: every old byte kept, in order.
// Internal to the assistant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace modacq_assistant {

// The line end the added lines take: the last one of the text the library reads, else the
// first one of the whole file, else CR LF (the Windows default): "\r\n", "\n" or "\r".
std::string_view lineEndStyleOf(std::string_view fileText);

// The file's text with the lines added (each given a line end) where the library reads last:
// at the end, or before the first zero byte, the bytes from there on kept after them; a line
// end first if the last line read has none.
std::string withAddedLines(std::string_view fileText, const std::vector<std::string>& lines);

}  // namespace modacq_assistant
