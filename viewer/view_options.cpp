#include "viewer/view_options.h"

#include <charconv>

namespace modacq_view {

std::string parseViewOptions(const std::vector<std::string>& arguments, ViewOptions& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--lang") {
      if (i + 1 >= arguments.size() ||
          !modacq_client::parseLanguageName(arguments[i + 1], options.language)) {
        return "--lang takes fr or en";
      }
      options.languageGiven = true;
      ++i;
    } else if (argument == "--benchmark") {
      if (i + 2 >= arguments.size()) return "--benchmark takes ROUNDS and FILE";
      const std::string& rounds = arguments[i + 1];
      int value = 0;
      const auto r = std::from_chars(rounds.data(), rounds.data() + rounds.size(), value);
      if (r.ec != std::errc() || r.ptr != rounds.data() + rounds.size() || value < 1) {
        return "--benchmark takes a number of rounds of at least 1, not \"" + rounds + "\"";
      }
      options.benchmarkRounds = value;
      options.benchmarkFile = arguments[i + 2];
      i += 2;
    } else if (argument == "--save-readings") {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        return "--save-readings takes a file name";
      }
      options.saveReadingsFile = arguments[++i];
    } else {
      return "unknown argument \"" + argument + "\"";
    }
  }
  return {};
}

}  // namespace modacq_view
