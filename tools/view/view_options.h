// The window's command line: --lang fr|en, and --benchmark ROUNDS FILE (the window reads
// ROUNDS rounds, writes what they took and what it cost while waiting into FILE, and closes),
// and --save-readings FILE (the Save readings button writes to FILE without asking: the tests'
// way past the system's Save dialog), and --high-contrast (the window takes the system's colours
// as in a high-contrast theme, whatever the theme: the tests' way to that path, since Wine
// cannot turn high contrast on). The arguments are UTF-16 as typed, and the file names
// stay so, to be opened by their wide names. Portable.
#pragma once

#include <string>
#include <vector>

#include "tools/client/language/ui_language.h"

namespace modacq_view {

struct ViewOptions {
  bool languageGiven = false;
  modacq_client::Language language = modacq_client::Language::English;
  int benchmarkRounds = 0;  // 0: no benchmark
  std::wstring benchmarkFile;
  std::wstring saveReadingsFile;  // empty: the Save dialog asks
  bool highContrast = false;      // as if the system's theme were a high-contrast one
};

// What is wrong with a command line, as a fact: worded by viewOptionsProblemText.
struct ViewOptionsProblem {
  enum Kind { None, LanguageName, Benchmark, BenchmarkRounds, SaveReadings, Unknown } kind = None;
  std::wstring argument;  // as typed, for BenchmarkRounds and Unknown
};

// The arguments after the program's name: what is wrong, or None when understood.
ViewOptionsProblem parseViewOptions(const std::vector<std::wstring>& arguments, ViewOptions& options);

// The problem in the language asked (empty for None), for the window's message box.
std::wstring viewOptionsProblemText(const ViewOptionsProblem& problem, modacq_client::Language language);

}  // namespace modacq_view
