// One of the assistant's texts in the language, its places filled in: how the wording of its
// outcomes, of the administrator's run and of file errors reads the text table.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "tools/client/text_table/texts.h"

namespace modacq_view {

inline std::wstring assistantText(modacq_client::Language language, modacq_client::Text id,
                                  std::initializer_list<std::wstring_view> values = {}) {
  return modacq_client::fillIn(modacq_client::textOf(id, language), values);
}

}  // namespace modacq_view
