/*
 * Gives the user's interface language, reduced to French or English through languageOfLangId.
 */
#include <windows.h>

#include "tools/client/language/ui_language.h"

namespace modacq_client {

Language systemLanguage() { return languageOfLangId(GetUserDefaultUILanguage()); }

}  // namespace modacq_client
