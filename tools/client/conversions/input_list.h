// Inputs named by their numbers in a sentence: "0, 3, 8".
#pragma once

#include <string>
#include <vector>

namespace modacq_client {

std::wstring inputListText(const std::vector<int>& inputs);

}  // namespace modacq_client
