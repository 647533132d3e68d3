/*
 * Turns a LoadFailure into one sentence of the chosen language. systemErrorText words the loader's
 * error code, adding the system's message when there is one. loadFailureText picks the template
 * for the failure's kind and fills in the driver's file name, the vendor library's path and that
 * error text.
 */
#include "tools/client/binding/load_failure.h"

#include "tools/client/answers/driver_facts.h"
#include "tools/client/system/system_error.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"

namespace modacq_client {

std::wstring systemErrorText(const SystemError& error, Language language) {
  const std::wstring number = std::to_wstring(error.code);
  // An error with no system message gets the template that carries only the number.
  if (error.message.empty()) return fillIn(textOf(Text::windowsError, language), {number});
  return fillIn(textOf(Text::windowsErrorWithText, language),
                {number, utf16FromUtf8(error.message)});
}

std::wstring loadFailureText(const LoadFailure& failure, Language language) {
  const std::wstring loader =
      systemErrorText({failure.windowsError, failure.systemMessage}, language);
  const std::wstring vendor = utf16FromUtf8(failure.vendorPath);
  const std::wstring driver(driverFileNameWide);
  switch (failure.kind) {
    case LoadFailureKind::None:
      return {};
    case LoadFailureKind::DriverMissing:
      return fillIn(textOf(Text::loadDriverMissing, language), {driver, loader});
    case LoadFailureKind::VendorMissing:
      return fillIn(textOf(Text::loadVendorMissing, language), {driver, loader});
    case LoadFailureKind::VendorNeedsLibrary:
      return fillIn(textOf(Text::loadVendorNeedsLibrary, language), {vendor, loader});
    case LoadFailureKind::VendorLacksEntry:
      return fillIn(textOf(Text::loadVendorLacksEntry, language), {vendor, driver, loader});
    case LoadFailureKind::NotLoaded:
      return fillIn(textOf(Text::moduleCannotLoad, language), {driver, loader});
    // Only this kind leaves out the loader's error: the module did load, so windowsError holds no
    // reason, and the missing entry is named instead.
    case LoadFailureKind::NotThisDriver:
      return fillIn(textOf(Text::notThisDriver, language),
                    {driver, utf16FromUtf8(failure.missingEntry)});
  }
  return {};
}

}  // namespace modacq_client
