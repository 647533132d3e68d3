/*
 * Maps a load report into the session's reload check, stopping at the first stage that failed: the
 * folder not entered, the driver not loaded, or no input read. The fields of later stages keep
 * their defaults.
 */
#include "tools/view/assistant_reload.h"

namespace modacq_view {

modacq_assistant::ReloadCheck reloadCheckOf(const LoadReport& report, Language language) {
  modacq_assistant::ReloadCheck check;
  if (!report.folderChanged) {
    // Error code 0 gives no system text, so a fixed reason is used; either way it goes to the
    // session as UTF-8.
    check.error = report.folderError.code == 0
                      ? utf8FromUtf16(textOf(Text::assistantSaysWhyFolderNotEntered, language))
                      : utf8FromUtf16(modacq_client::systemErrorText(report.folderError, language));
    return check;
  }
  if (!report.loaded) {
    check.error = utf8FromUtf16(loadProblemText(report, language));
    return check;
  }
  check.loaded = true;
  // A negative checkedInput means the reader read no input; the label and raw values stay unset.
  check.inputRead = report.checkedInput >= 0;
  if (!check.inputRead) return check;
  check.storedLabel = report.checkStoredLabel;
  check.rawBefore = report.checkRawBefore;
  check.rawAfter = report.checkRawAfter;
  check.calibrated = report.checkCalibrated;
  return check;
}

}  // namespace modacq_view
