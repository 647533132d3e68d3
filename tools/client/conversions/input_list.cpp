/*
 * Joins the input numbers with a comma and a blank; an empty list gives empty text.
 */
#include "tools/client/conversions/input_list.h"

namespace modacq_client {

std::wstring inputListText(const std::vector<int>& inputs) {
  std::wstring list;
  for (const int input : inputs) {
    if (!list.empty()) list += L", ";
    list += std::to_wstring(input);
  }
  return list;
}

}  // namespace modacq_client
