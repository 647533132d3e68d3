/*
 * Turns a failed file step's FileError into one sentence for the teacher. commonCause handles the
 * kinds that read and write word alike. fileErrorText and readErrorText add their own wording for
 * access denied, read only and sharing. Anything else goes to otherCause, which quotes the
 * system's code and message. shownName decides whether the sentence names the file alone or its
 * full path.
 */
#include "tools/assistant/file_error_text.h"

#include <initializer_list>
#include <string_view>

#include "tools/client/conversions/reading_text.h"
#include "tools/client/system/system_error.h"
#include "tools/client/conversions/text_encoding.h"
#include "tools/client/text_table/texts.h"
#include "tools/assistant/assistant_text.h"

namespace modacq_view {

using namespace modacq_client;

namespace {

namespace ca = modacq_assistant;

// The file's name alone when it is in the folder, else its whole path; the folder when the
// error names none.
std::wstring shownName(const std::string& path, const std::string& folder) {
  // An error with no path is told by the folder.
  if (path.empty()) return utf16FromUtf8(folder);
  // The path must be longer than the folder plus one character and begin with it byte for byte;
  // for C:\data and C:\data\sens_dat.dat the rest is \sens_dat.dat, shown as sens_dat.dat.
  if (path.size() > folder.size() + 1 && path.compare(0, folder.size(), folder) == 0) {
    std::string_view rest = std::string_view(path).substr(folder.size());
    if (rest.front() == '\\' || rest.front() == '/') rest.remove_prefix(1);
    else if (folder.back() != '\\' && folder.back() != '/') rest = {};
    // A rest that still holds a separator lies in a subfolder, so the full path is shown.
    if (!rest.empty() && rest.find_first_of("\\/") == std::string_view::npos) {
      return utf16FromUtf8(rest);
    }
  }
  return utf16FromUtf8(path);
}

// The system's own number and words; a sentence of its own where it gave neither.
std::wstring otherCause(const ca::FileError& error, Language language) {
  // The fixed sentence is used only when the system gave neither a number nor words.
  if (error.systemCode == 0 && error.systemMessage.empty()) {
    return assistantText(language, Text::assistantSaysWhyOtherUnsaid, {});
  }
  return assistantText(language, Text::assistantSaysWhyOther,
             {modacq_client::systemErrorText({error.systemCode, error.systemMessage}, language)});
}

// The causes that read and write alike say the same way, or empty for the others.
std::wstring commonCause(const ca::FileError& error, const std::wstring& file,
                         const std::wstring& folder, Language language) {
  switch (error.kind) {
    case ca::FileErrorKind::NotFound:
    // A missing file is worded as a missing folder, naming the folder.
    case ca::FileErrorKind::FolderNotFound:
      return assistantText(language, Text::assistantSaysWhyFolderNotFound, {folder});
    case ca::FileErrorKind::NotAFolder:
      return assistantText(language, Text::assistantSaysWhyNotAFolder, {folder});
    case ca::FileErrorKind::WriteProtected:
      return assistantText(language, Text::assistantSaysWhyWriteProtected, {folder});
    case ca::FileErrorKind::NotAFile:
      return assistantText(language, Text::assistantSaysWhyNotAFile, {file});
    case ca::FileErrorKind::TooLarge:
      return assistantText(language, Text::assistantSaysWhyTooLarge, {file});
    case ca::FileErrorKind::NoMemory:
      return assistantText(language, Text::assistantSaysWhyNoMemory, {file});
    case ca::FileErrorKind::BadName:
      return assistantText(language, Text::assistantSaysWhyBadName, {file});
    // Empty tells the caller to go on to its own cases.
    default:
      return {};
  }
}

}  // namespace

std::wstring fileErrorText(const ca::FileError& error, const std::string& folderUtf8,
                           Language language, bool elevationOffered) {
  const std::wstring folder = utf16FromUtf8(folderUtf8);
  const std::wstring file = shownName(error.path, folderUtf8);
  if (std::wstring common = commonCause(error, file, folder, language); !common.empty()) {
    return common;
  }
  switch (error.kind) {
    case ca::FileErrorKind::AccessDenied:
      // Access denied advises the administrator's write only where elevationOffered is set.
      return assistantText(language,
                 elevationOffered ? Text::assistantSaysWhyAccessDenied
                                  : Text::assistantSaysWhyAccessDeniedNoOffer,
                 {folder});
    case ca::FileErrorKind::ReadOnly:
      return assistantText(language, Text::assistantSaysWhyReadOnly, {file});
    case ca::FileErrorKind::SharingViolation:
      return assistantText(language, Text::assistantSaysWhySharing, {file});
    default:
      return otherCause(error, language);
  }
}

std::wstring readErrorText(const ca::FileError& error, const std::string& folderUtf8,
                           Language language) {
  const std::wstring folder = utf16FromUtf8(folderUtf8);
  const std::wstring file = shownName(error.path, folderUtf8);
  if (std::wstring common = commonCause(error, file, folder, language); !common.empty()) {
    return common;
  }
  // A denied read names the file, not the folder, and offers no write.
  if (error.kind == ca::FileErrorKind::AccessDenied) {
    return assistantText(language, Text::assistantSaysWhyReadDenied, {file});
  }
  if (error.kind == ca::FileErrorKind::SharingViolation) {
    return assistantText(language, Text::assistantSaysWhySharing, {file});
  }
  return otherCause(error, language);
}

}  // namespace modacq_view
