// What the window asks of the same program started as administrator, on that program's command
// line and nowhere else: the folder, the input, the gain and offset as their exact texts (or the
// reset), the label, or the undo; and the teacher's language for its window. Every argument is
// plain ASCII without blanks (the folder's UTF-8 and the label's Windows-1252 bytes in hex), so
// no quoting rule of Windows' command lines can change one. Parsing is strict: anything else
// than a request built here is refused. Portable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace modacq_assistant {

// The option that makes the program the administrator's write, and nothing else.
inline constexpr std::string_view elevatedOption = "--as-administrator";

struct ElevatedRequest {
  enum Kind { Write, Reset, Undo } kind = Write;
  bool french = false;  // the language of its window
  std::string folder;   // UTF-8, as the window made it absolute
  int input = 0;        // Write and Reset: 0 to 8
  double gain = 1, offset = 0;  // Write
  std::string label;    // Write: Windows-1252, empty for the measurement name
};

// The arguments after the program's name, the option first.
std::vector<std::string> elevatedArguments(const ElevatedRequest& request);

// The request those arguments carry; false for anything elevatedArguments does not make (a
// number that is not the shortest text of a finite double, odd or upper-case hex, an empty
// folder, an input out of 0 to 8, an argument more or less).
bool parseElevatedArguments(const std::vector<std::string>& arguments, ElevatedRequest& request);

}  // namespace modacq_assistant
