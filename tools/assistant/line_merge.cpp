/*
 * Appends lines to a calibration file's text, each ending in the file's own line-end style. The
 * lines go right after the text that readableCalibrationText returns, and any bytes past that text
 * are kept after them.
 */
#include "tools/assistant/line_merge.h"

#include "driver/acquisition/calibration/calibration_rules.h"

namespace modacq_assistant {
namespace {

// The line end that a CR or LF at `at` belongs to, looking no further than `text`.
std::string_view lineEndAt(std::string_view text, std::size_t at) {
  // For "a\r\nb", the last end is the '\n' at index 2, with '\r' before it, so the whole "\r\n" is
  // the style.
  if (text[at] == '\n') return at > 0 && text[at - 1] == '\r' ? "\r\n" : "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

std::string_view lineEndStyleOf(std::string_view fileText) {
  const std::string_view readable = modacq::readableCalibrationText(fileText);
  if (const std::size_t last = readable.find_last_of("\r\n"); last != std::string_view::npos) {
    return lineEndAt(readable, last);
  }
  if (const std::size_t first = fileText.find_first_of("\r\n"); first != std::string_view::npos) {
    return lineEndAt(fileText, first);
  }
  return "\r\n";
}

std::string withAddedLines(std::string_view fileText, const std::vector<std::string>& lines) {
  const std::string_view readable = modacq::readableCalibrationText(fileText);
  const std::string_view lineEnd = lineEndStyleOf(fileText);
  std::string text(readable);
  // Without this, the first added line would join the last line read: "a" plus "b" would give
  // "ab".
  if (!readable.empty() && readable.back() != '\r' && readable.back() != '\n') text += lineEnd;
  for (const std::string& line : lines) {
    text += line;
    text += lineEnd;
  }
  // The bytes past the readable text stay after the added lines, in their order.
  text += fileText.substr(readable.size());
  return text;
}

}  // namespace modacq_assistant
