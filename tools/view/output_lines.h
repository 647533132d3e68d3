// The outputs and digital lines read back, one line each as the window shows them: the line's
// name and number, then the driver's label and the value read. Portable.
#pragma once

#include <string>

#include "tools/view/reports.h"

namespace modacq_view {

struct OutputLines {
  std::wstring analogOutput;
  std::wstring digitalInput[2];
  std::wstring digitalOutput;
};

OutputLines outputLines(const Outputs& outputs, Language language);

}  // namespace modacq_view
