/*
 * Builds the window's read-back lines for the analog output, the two digital inputs and the
 * digital output. All four go through one helper, so each has the same shape.
 */
#include "tools/view/output_lines.h"

namespace modacq_view {

namespace {

std::wstring outputLine(Text name, int number, const std::string& label, const std::wstring& value,
                        Language language) {
  // The name's text gets the number filled in, then two spaces. Then the driver's label, converted
  // from Windows-1252 to UTF-16, and the value are filled into one shared pattern.
  return fillIn(textOf(name, language), {std::to_wstring(number)}) + L"  " +
         fillIn(textOf(Text::outputLabelAndValue, language), {utf16FromWindows1252(label), value});
}

}  // namespace

OutputLines outputLines(const Outputs& o, Language language) {
  OutputLines lines;
  lines.analogOutput =
      outputLine(Text::analogOutput, 0, o.analogOutputLabel, numberText(o.analogOutput), language);
  // The digital inputs are numbered 0 and 1; both outputs are numbered 0.
  for (int line = 0; line < 2; ++line) {
    lines.digitalInput[line] = outputLine(Text::digitalInput, line, o.digitalInputLabel[line],
                                          std::to_wstring(o.digitalInput[line]), language);
  }
  lines.digitalOutput = outputLine(Text::digitalOutput, 0, o.digitalOutputLabel,
                                   std::to_wstring(o.digitalOutput), language);
  return lines;
}

}  // namespace modacq_view
