// A cell of a CSV file as spreadsheets read it: quoted, its quotes doubled, when it holds the
// separator, a quote or a line end; as it is otherwise.
#pragma once

#include <string>
#include <string_view>

namespace modacq_client {

inline std::string csvCell(std::string_view text, char separator = ',') {
  const char special[] = {separator, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
    return std::string(text);
  }
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace modacq_client
