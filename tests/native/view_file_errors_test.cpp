// Why a file step failed, as the assistant says it: each cause its own sentence, the file it is
// about named (by its name in the folder, by its path elsewhere), never a sentence with a hole;
// and the copies of the teacher's that a write kept or replaced. Both languages.
#include <gtest/gtest.h>

#include <string>

#include "tools/assistant/outcome_texts.h"
#include "tools/assistant/file_error_text.h"

namespace modacq_view {
namespace {

using modacq_assistant::FileError;
using modacq_assistant::FileErrorKind;

const std::string folder = "C:\\Labo";

TEST(FileErrorText, EachCauseNamesTheFileOrTheDiskItIsAbout) {
  struct Case {
    FileError error;
    Language language;
    std::wstring text;
  };
  const Case cases[] = {
      {{FileErrorKind::ReadOnly, "Acc\xC3\xA8s refus\xC3\xA9.", "C:\\Labo\\sens_dat.dat.bak", 5},
       Language::French,
       L"sens_dat.dat.bak est en lecture seule : d\u00E9cochez Lecture seule dans ses "
       L"Propri\u00E9t\u00E9s (clic droit dans l'Explorateur), ou demandez \u00E0 qui l'a "
       L"prot\u00E9g\u00E9"},
      {{FileErrorKind::ReadOnly, "", "C:\\Labo\\sens_dat.dat", 5}, Language::English,
       L"sens_dat.dat is marked read-only: untick Read-only in its Properties (right click in "
       L"Explorer), or ask who protected it"},
      // A locked card or key is not a read-only file.
      {{FileErrorKind::WriteProtected, "", "C:\\Labo\\sens_dat.dat.new", 19}, Language::English,
       L"the disk, USB key or SD card that holds C:\\Labo is write-protected: unlock it (the small "
       L"lock switch of a card or a key) or choose another folder"},
      {{FileErrorKind::WriteProtected, "", "C:\\Labo\\sens_dat.dat.new", 19}, Language::French,
       L"le support (disque, cl\u00E9 USB, carte SD) qui contient C:\\Labo est prot\u00E9g\u00E9 en "
       L"\u00E9criture : d\u00E9verrouillez-le (le petit verrou d'une carte ou d'une cl\u00E9) ou "
       L"choisissez un autre dossier"},
      {{FileErrorKind::SharingViolation, "", "C:\\Labo\\sens_dat.dat.orig", 32}, Language::English,
       L"another program holds sens_dat.dat.orig open (an editor, a host program?): close it and "
       L"try again"},
      // A file of another folder, by its whole path.
      {{FileErrorKind::ReadOnly, "", "C:\\Users\\prof\\VirtualStore\\Labo\\sens_dat.dat", 5},
       Language::English,
       L"C:\\Users\\prof\\VirtualStore\\Labo\\sens_dat.dat is marked read-only: untick Read-only in "
       L"its Properties (right click in Explorer), or ask who protected it"},
      {{FileErrorKind::NotAFile, "", "C:\\Labo\\sens_dat.dat.bak", 0}, Language::French,
       L"sens_dat.dat.bak est un dossier ou un p\u00E9riph\u00E9rique, pas un fichier"},
      // No error of the system's: what happened, never its "success".
      {{FileErrorKind::TooLarge, "", "C:\\Labo\\sens_dat.dat", 0}, Language::French,
       L"sens_dat.dat fait 2 Go ou plus : c'est trop gros pour que ce programme le lise ; un "
       L"fichier d'\u00E9talonnage ne contient que quelques lignes"},
      {{FileErrorKind::NoMemory, "", "C:\\Labo\\sens_dat.dat", 0}, Language::English,
       L"there was not enough memory to read sens_dat.dat: close other programs and try again"},
      {{FileErrorKind::BadName, "", "C:\\Labo\\x", 0}, Language::English,
       L"Windows cannot use the name x"},
      // Another error: its number, and the system's words when there are some.
      {{FileErrorKind::Other, "", "C:\\Labo\\sens_dat.dat", 1117}, Language::English,
       L"the system says: Windows error 1117"},
      {{FileErrorKind::Other, "Le p\xC3\xA9riph\xC3\xA9rique ne fonctionne pas.", "", 31},
       Language::French,
       L"le syst\u00E8me indique : erreur Windows 31 : Le p\u00E9riph\u00E9rique ne fonctionne pas."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fileErrorText(c.error, folder, c.language), c.text) << c.error.path;
  }
}

// Reading is not writing: a refused read says so, with no advice to write as administrator.
TEST(FileErrorText, AReadRefusedIsSaidAsARead) {
  const FileError denied{FileErrorKind::AccessDenied, "", "C:\\Labo\\sens_dat.dat", 5};
  EXPECT_EQ(readErrorText(denied, folder, Language::English), L"this account may not read sens_dat.dat");
  EXPECT_EQ(fileErrorText(denied, folder, Language::English, true),
            L"this account may not write in C:\\Labo");
}

// The copies a write kept: the teacher's own .bak set aside, the earlier write's copy replaced.
TEST(FileErrorText, TheCopiesAWriteKeptOrReplacedAreSaid) {
  modacq_assistant::SessionOutcome o;
  o.event = modacq_assistant::SessionEvent::Written;
  o.folder = folder;
  auto& s = o.write.store;
  s.written = true;
  s.previousKept = true;
  s.targetPath = "C:\\Labo\\sens_dat.dat";
  s.originalPath = "C:\\Labo\\sens_dat.dat.orig";
  s.backupPath = "C:\\Labo\\sens_dat.dat.bak";
  s.ownBackupPath = "C:\\Labo\\sens_dat.dat.bak.orig";
  const std::wstring first = assistantMessage(o, Language::French).details;
  EXPECT_NE(first.find(L"Un sens_dat.dat.bak existait avant la premi\u00E8re \u00E9criture de "
                       L"l'assistant : il est gard\u00E9 sous C:\\Labo\\sens_dat.dat.bak.orig"),
            std::wstring::npos)
      << first;
  EXPECT_EQ(first.find(L"remplac\u00E9e"), std::wstring::npos) << first;
  s.ownBackupPath.clear();
  s.previousReplaced = true;
  const std::wstring later = assistantMessage(o, Language::English).details;
  EXPECT_NE(later.find(L"C:\\Labo\\sens_dat.dat.bak held the copy kept by an earlier write: that "
                       L"copy is replaced"),
            std::wstring::npos)
      << later;
  // A failed write that had set the teacher's copy aside says where it is.
  o.event = modacq_assistant::SessionEvent::WriteFailed;
  o.write.fault = modacq_assistant::ProvenWriteFault::StoreFailed;
  s = {};
  s.failedStep = modacq_assistant::StoreStep::WriteNew;
  s.error = {FileErrorKind::WriteProtected, "", "C:\\Labo\\sens_dat.dat.new", 19};
  s.ownBackupPath = "C:\\Labo\\sens_dat.dat.bak.orig";
  const AssistantMessage failedWrite = assistantMessage(o, Language::English);
  EXPECT_NE(failedWrite.line.find(L"is write-protected"), std::wstring::npos) << failedWrite.line;
  EXPECT_NE(failedWrite.details.find(L"it is kept as C:\\Labo\\sens_dat.dat.bak.orig"),
            std::wstring::npos)
      << failedWrite.details;
}

}  // namespace
}  // namespace modacq_view
