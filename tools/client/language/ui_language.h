// The language of the project's own texts in its tools (the probe, the window): French or
// English, from the command line's --lang or else Windows' user-interface language. The
// driver's own texts (labels, title) are never translated.
#pragma once

#include <cstdint>
#include <string_view>

namespace modacq_client {

enum class Language { English, French };

// The language of a Windows language identifier (LANGID): French for every French locale
// (France, Belgium, Canada, Switzerland, Luxembourg, ...), English for any other.
Language languageOfLangId(std::uint16_t langId);

// The value of --lang: "fr" or "en", in any case. False, language unchanged, for anything else.
bool parseLanguageName(std::string_view name, Language& language);

// Windows only: the user-interface language of the user (GetUserDefaultUILanguage).
Language systemLanguage();

}  // namespace modacq_client
