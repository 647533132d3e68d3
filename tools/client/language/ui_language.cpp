/*
 * Maps a Windows language identifier, or a --lang value, to one of the two languages.
 */
#include "tools/client/language/ui_language.h"

namespace modacq_client {

Language languageOfLangId(std::uint16_t langId) {
  constexpr std::uint16_t primaryFrench = 0x0C;  // LANG_FRENCH: the low ten bits of a LANGID
  // The mask keeps the primary language and drops the sublanguage, so 0x040C and 0x0C0C both give
  // 0x0C, which is French.
  return (langId & 0x3FF) == primaryFrench ? Language::French : Language::English;
}

bool parseLanguageName(std::string_view name, Language& language) {
  if (name.size() != 2) return false;
  // Setting bit 0x20 lowers ASCII capitals, so "FR" and "Fr" count as "fr".
  const char first = static_cast<char>(name[0] | 0x20), second = static_cast<char>(name[1] | 0x20);
  if (first == 'f' && second == 'r') {
    language = Language::French;
  } else if (first == 'e' && second == 'n') {
    language = Language::English;
  } else {
    return false;
  }
  return true;
}

}  // namespace modacq_client
