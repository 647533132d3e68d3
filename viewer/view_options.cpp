#include "viewer/view_options.h"

#include <charconv>

#include "client/text_encoding.h"

namespace modacq_view {

std::wstring parseViewOptions(const std::vector<std::wstring>& arguments, ViewOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    if (argument == L"--lang") {
      if (i + 1 >= arguments.size() ||
          !modacq_client::parseLanguageName(modacq_client::utf8FromUtf16(arguments[i + 1]),
                                            options.language)) {
        return L"--lang takes fr or en";
      }
      options.languageGiven = true;
      ++i;
    } else if (argument == L"--benchmark") {
      if (i + 2 >= arguments.size()) return L"--benchmark takes ROUNDS and FILE";
      const std::string rounds = modacq_client::utf8FromUtf16(arguments[i + 1]);
      int value = 0;
      const auto r = std::from_chars(rounds.data(), rounds.data() + rounds.size(), value);
      if (r.ec != std::errc() || r.ptr != rounds.data() + rounds.size() || value < 1) {
        return L"--benchmark takes a number of rounds of at least 1, not \"" + arguments[i + 1] +
               L"\"";
      }
      options.benchmarkRounds = value;
      options.benchmarkFile = arguments[i + 2];
      i += 2;
    } else if (argument == L"--save-readings") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        return L"--save-readings takes a file name";
      }
      options.saveReadingsFile = arguments[++i];
    } else {
      return L"unknown argument \"" + argument + L"\"";
    }
  }
  return {};
}

}  // namespace modacq_view
