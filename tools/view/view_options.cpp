/*
 * Reads the window's command line into ViewOptions and words its first problem. parseViewOptions
 * walks the arguments once, each option consuming its own values, and stops at the first argument
 * it cannot take. viewOptionsProblemText maps the problem's kind to a text, filling in the
 * argument as typed.
 */
#include "tools/view/view_options.h"

#include <charconv>

#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"

namespace modacq_view {

ViewOptionsProblem parseViewOptions(const std::vector<std::wstring>& arguments, ViewOptions& options) {
  using P = ViewOptionsProblem;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    if (argument == L"--lang") {
      // A missing value and a name parseLanguageName refuses both give LanguageName, with no
      // argument to quote.
      if (i + 1 >= arguments.size() ||
          !modacq_client::parseLanguageName(modacq_client::utf8FromUtf16(arguments[i + 1]),
                                            options.language)) {
        return {P::LanguageName, {}};
      }
      options.languageGiven = true;
      ++i;
    } else if (argument == L"--benchmark") {
      // --benchmark needs both ROUNDS and FILE after it. With fewer, the problem carries no
      // argument.
      if (i + 2 >= arguments.size()) return {P::Benchmark, {}};
      const std::string rounds = modacq_client::utf8FromUtf16(arguments[i + 1]);
      int value = 0;
      const auto r = std::from_chars(rounds.data(), rounds.data() + rounds.size(), value);
      // from_chars must consume the whole text and give at least 1. So "12x", "0", "-3" and a
      // number beyond int's range are all refused, quoting the text as typed.
      if (r.ec != std::errc() || r.ptr != rounds.data() + rounds.size() || value < 1) {
        return {P::BenchmarkRounds, arguments[i + 1]};
      }
      options.benchmarkRounds = value;
      options.benchmarkFile = arguments[i + 2];
      i += 2;
    } else if (argument == L"--save-readings") {
      // An empty file name counts as missing.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        return {P::SaveReadings, {}};
      }
      options.saveReadingsFile = arguments[++i];
    } else if (argument == L"--high-contrast") {
      options.highContrast = true;
    } else {
      // Anything else, including a stray value after a complete option, is Unknown and ends
      // parsing.
      return {P::Unknown, argument};
    }
  }
  return {};
}

std::wstring viewOptionsProblemText(const ViewOptionsProblem& problem, modacq_client::Language language) {
  using P = ViewOptionsProblem;
  using modacq_client::Text;
  Text id = Text::viewOptionUnknown;
  switch (problem.kind) {
    case P::None: return {};
    case P::LanguageName: id = Text::viewOptionLanguage; break;
    case P::Benchmark: id = Text::viewOptionBenchmark; break;
    case P::BenchmarkRounds: id = Text::viewOptionBenchmarkRounds; break;
    case P::SaveReadings: id = Text::viewOptionSaveReadings; break;
    case P::Unknown: id = Text::viewOptionUnknown; break;
  }
  // Every kind but None reaches here, and the argument is filled in even when empty.
  return modacq_client::fillIn(modacq_client::textOf(id, language), {problem.argument});
}

}  // namespace modacq_view
