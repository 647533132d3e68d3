#include "packaging/installer/install_settings.h"

namespace modacq_installer {

namespace {

constexpr wchar_t fieldSeparator = L'|';  // refused in file names and account names alike

std::optional<Language> languageOf(std::wstring_view name) {
  std::string narrow;
  for (const wchar_t c : name) {
    if (c > 0x7F) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  Language language = Language::English;
  if (!modacq_client::parseLanguageName(narrow, language)) return std::nullopt;
  return language;
}

}  // namespace

std::wstring asFolder(std::wstring_view path) {
  std::wstring folder(path);
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
  return folder;
}

std::wstring chosenHostFolder(std::wstring_view given, std::wstring_view remembered) {
  return asFolder(given.empty() ? remembered : given);
}

std::optional<Language> chosenLanguage(std::wstring_view given, std::wstring_view remembered,
                                       Language system) {
  if (!given.empty()) return languageOf(given);
  if (const std::optional<Language> kept = languageOf(remembered)) return kept;
  return system;
}

std::wstring_view languageName(Language language) {
  return language == Language::French ? L"fr" : L"en";
}

std::optional<Refusal> refusalOf(const InstallFacts& facts) {
  if (facts.newerInstalled) return Refusal{Text::installNewerInstalled, {}};
  if (facts.hostFolder.empty()) return Refusal{Text::installNeedsHostFolder, {}};
  if (!facts.hostFolderExists) return Refusal{Text::installHostFolderMissing, facts.hostFolder};
  if (!facts.languageKnown) return Refusal{Text::installLanguageUnknown, facts.language};
  if (!facts.calibration.empty() && !facts.calibrationIsFile) {
    return Refusal{Text::installCalibrationMissing, facts.calibration};
  }
  if (!facts.calibrators.empty() && !facts.calibratorsKnown) {
    return Refusal{Text::installCalibratorsUnknown, facts.calibrators};
  }
  return std::nullopt;
}

std::wstring joinedFields(const std::vector<std::wstring>& fields) {
  std::wstring joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) joined += fieldSeparator;
    joined += fields[i];
  }
  return joined;
}

std::vector<std::wstring> splitFields(std::wstring_view joined) {
  std::vector<std::wstring> fields;
  for (;;) {
    const std::size_t end = joined.find(fieldSeparator);
    fields.emplace_back(joined.substr(0, end));
    if (end == std::wstring_view::npos) return fields;
    joined.remove_prefix(end + 1);
  }
}

}  // namespace modacq_installer
