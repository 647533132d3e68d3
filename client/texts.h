// Every text of the tools in English and French: the probe's help, messages and calibration
// report. The driver's own texts (title, description, labels) are shown as it gives them and
// never pass through here. Portable; the table is texts.cpp, whose rows the build checks.
#pragma once

#include <cstddef>
#include <string_view>

#include "client/translation.h"
#include "client/ui_language.h"

namespace modacq_client {

enum class Text {
  // The probe: its help, its tables, its command line and its messages.
  help,
  title,
  description,
  headingInput,
  headingChannel,
  headingNeaLabel,
  headingNeadLabel,
  headingRaw,
  headingCalibrated,
  refused,
  analogOutput,
  digitalInput,
  digitalOutput,
  readBack,
  reads,
  headingRound,
  headingTime,
  checking,
  noVersionResource,
  noInterface,
  interfaceAnswered,
  pressEnter,
  seeHelp,
  inputsNeedList,
  countNeedsNumber,
  intervalNeedsNumber,
  csvNeedsName,
  langNeedsName,
  unknownArgument,
  versionGoesAlone,
  watchOptionsAlone,
  watchOrCheck,
  cannotWrite,
  writingFailed,
  cannotRead,
  isFolder,
  openForWriting,
  moduleCannotLoad,
  driverCannotLoad,
  notThisDriver,
  windowsError,
  windowsErrorWithText,
  // The probe's calibration report, in Windows-1252 like the file it quotes.
  fileOneLine,
  fileLines,
  zeroByte,
  seemsUnicode,
  utf8Mark,
  inputsNamed,
  inputsUnnamed,
  inputName,
  lineHeading,
  emptyLine,
  noColon,
  noColonNames,
  fieldsOneColon,
  fieldsAll,
  oneColon,
  moreColons,
  matchesNone,
  matches,
  nearMiss,
  nearCase,
  nearAccents,
  nearCaseAndAccents,
  nearUtf8,
  nearBlanks,
  gainField,
  offsetField,
  fieldEmpty,
  fieldBlank,
  fieldTooLarge,
  fieldRead,
  fieldEndsEarly,
  fieldRejectedAt,
  decimalComma,
  decimalCommaWithPoint,
  blankInside,
  nothingAfter,
  label,
  noLabel,
  effectNone,
  sets,
  setsGain,
  setsOffset,
  setsLabel,
  resultHeading,
  resultUnnamed,
  resultNamed,
  fromDefault,
  fromLine,
  count  // not a text: the number of them
};

inline constexpr std::size_t textCount = static_cast<std::size_t>(Text::count);

// The text in the language: a pattern whose places {1}, {2}... fillIn fills.
std::wstring_view textOf(Text text, Language language);

}  // namespace modacq_client
