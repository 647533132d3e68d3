#include "viewer/reports.h"

#include "viewer/view_format.h"

namespace modacq_view {

namespace {

std::wstring fromUtf8Ascii(const std::string& text) {
  // The reasons the client gives are UTF-8; their Windows messages may carry accents.
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 || i + 1 >= text.size()) {
      out += static_cast<wchar_t>(c);
    } else if ((c & 0xE0) == 0xC0) {
      out += static_cast<wchar_t>(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
    } else if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
      out += static_cast<wchar_t>(((c & 0x0F) << 12) |
                                  ((static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3F));
      i += 2;
    } else {
      out += L'?';
      while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

}  // namespace

std::wstring loadProblemText(const LoadReport& report, Language language) {
  if (report.driverFileMissing) {
    return filledIn(textOf(Text::ProblemDriverMissing, language),
                    {std::wstring(modacq_client::driverFileNameWide), report.driverFolder});
  }
  if (report.vendorFileMissing) {
    return filledIn(textOf(Text::ProblemVendorMissing, language), {report.driverFolder});
  }
  if (!report.loaded) {
    return filledIn(textOf(Text::ProblemDriverNotLoaded, language), {fromUtf8Ascii(report.error)});
  }
  if (report.noInterface) return std::wstring(textOf(Text::ProblemNoInterface, language));
  for (const bool present : report.present) {
    if (present) return {};
  }
  return filledIn(textOf(Text::ProblemNoSensor, language),
                  {utf16FromWindows1252Bytes(modacq_client::interfaceNameOf(report.title))});
}

}  // namespace modacq_view
