// What the Windows Installer package's actions decide from the install's properties before
// anything is written: the host program's folder (given, else the one the last install
// remembered), the language of the install, and why an install is refused. Portable; the
// package's actions (install_actions_win32.cpp) read the properties and the disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/client/text_table/texts.h"

namespace modacq_installer {

using modacq_client::Language;
using modacq_client::Text;

// The folder as Windows Installer keeps a directory: with one backslash at its end. Empty
// stays empty.
std::wstring asFolder(std::wstring_view path);

// HOSTDIR when given, else the folder the installed version remembered, as a folder.
std::wstring chosenHostFolder(std::wstring_view given, std::wstring_view remembered);

// LANGUAGE when given ("fr" or "en", any case; nothing when it is neither), else the language
// remembered, else Windows' language.
std::optional<Language> chosenLanguage(std::wstring_view given, std::wstring_view remembered,
                                       Language system);
std::wstring_view languageName(Language language);

// What the checks found, for an install or a repair (an uninstall is never refused).
struct InstallFacts {
  bool newerInstalled = false;  // a newer version of the package is on the PC
  std::wstring hostFolder;      // as chosenHostFolder gives it
  bool hostFolderExists = false;
  std::wstring language;        // LANGUAGE as given
  bool languageKnown = false;
  std::wstring calibration;     // CALIBRATION as given, empty when not
  bool calibrationIsFile = false;
  std::wstring calibrators;     // CALIBRATORS as given, empty when not
  bool calibratorsKnown = false;
};

struct Refusal {
  Text text;
  std::wstring value;  // the value the text names, empty when it names none
};

// The first reason to install nothing, none when the install may go on.
std::optional<Refusal> refusalOf(const InstallFacts& facts);

// The fields handed from the install's checks to its deferred action (which sees no property
// but this one), joined by a character no path and no group name holds, and split back.
std::wstring joinedFields(const std::vector<std::wstring>& fields);
std::vector<std::wstring> splitFields(std::wstring_view joined);

}  // namespace modacq_installer
