/*
 * Checks a folder name before the administrator's write. folderNameRefusal refuses device,
 * verbatim and network prefixes and anything but a drive letter, a colon and a backslash followed
 * by plain folder names. foldersOnTheWay splits an accepted name into the root and each folder
 * down to the folder itself. checkElevatedFolder asks the FolderQueries in that order: the drive
 * first, then each folder for a link, then the folder's final path. insideSystemFolder compares
 * names alone and asks the system nothing.
 */
#include "tools/assistant/elevated_folder.h"

#include <algorithm>

namespace modacq_assistant {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII case folding: the letters the check compares are the drive's and the folders' names as
// the system spells them back, where only the case may differ.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Refuses a name that is empty, "." or "..", ends in a dot or a blank, or holds a control byte or
// a character Windows forbids in names; bytes above 127 pass, so UTF-8 names are accepted.
bool plainComponent(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.back() == '.' || name.back() == ' ') return false;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// Drops one trailing backslash but never the root's: "C:\" stays as it is, and "C:\a\" becomes
// "C:\a".
std::string withoutTrailingSeparator(std::string_view folder) {
  std::string plain(folder);
  if (plain.size() > 3 && plain.back() == '\\') plain.pop_back();
  return plain;
}

}  // namespace

FolderRefusal folderNameRefusal(std::string_view folder) {
  if (folder.starts_with("\\\\?\\") || folder.starts_with("\\??\\")) return FolderRefusal::VerbatimPath;
  if (folder.starts_with("\\\\.\\")) return FolderRefusal::DevicePath;
  if (folder.starts_with("\\\\") || folder.starts_with("//")) return FolderRefusal::NetworkPath;
  if (folder.size() < 3 || !isLetter(folder[0]) || folder[1] != ':' || folder[2] != '\\') {
    return FolderRefusal::NotAbsolute;
  }
  const std::string plain = withoutTrailingSeparator(folder);
  const std::string_view rest = std::string_view(plain).substr(3);
  // Splits the part after the root at each backslash. An empty part, as in "C:\a\\b" or "C:\a\\"
  // (only one trailing backslash is dropped), is refused; a root alone has no part and is
  // accepted.
  for (std::size_t start = 0; !rest.empty();) {
    const std::size_t end = rest.find('\\', start);
    if (!plainComponent(rest.substr(start, end == std::string_view::npos ? end : end - start))) {
      return FolderRefusal::NotPlainName;
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return FolderRefusal::None;
}

// "C:\a\b\" gives {"C:\", "C:\a", "C:\a\b"}, while "C:\" gives {"C:\"} alone, because a plain name
// of size 3 is not pushed a second time.
std::vector<std::string> foldersOnTheWay(std::string_view folder) {
  const std::string plain = withoutTrailingSeparator(folder);
  std::vector<std::string> way{plain.substr(0, 3)};
  for (std::size_t at = plain.find('\\', 3); ; at = plain.find('\\', at + 1)) {
    if (at == std::string::npos) {
      if (plain.size() > 3) way.push_back(plain);
      return way;
    }
    way.push_back(plain.substr(0, at));
  }
}

FolderCheck checkElevatedFolder(std::string_view folder, const FolderQueries& queries) {
  if (const FolderRefusal refusal = folderNameRefusal(folder); refusal != FolderRefusal::None) {
    return {refusal, std::string(folder)};
  }
  const std::vector<std::string> way = foldersOnTheWay(folder);
  if (!queries.fixedDrive(way.front())) return {FolderRefusal::NotFixedDrive, way.front()};
  // The root is only asked for its drive type; links are asked of the folders below it from the
  // top down, so the refusal names the highest link found.
  for (std::size_t i = 1; i < way.size(); ++i) {
    const std::optional<bool> link = queries.isLink(way[i]);
    if (!link) return {FolderRefusal::CannotBeChecked, way[i]};
    if (*link) return {FolderRefusal::LinkOnTheWay, way[i]};
  }
  // A link the attributes do not show (or one made between the two looks) still shows here.
  const std::optional<std::string> final = queries.finalPath(way.back());
  if (final && final->empty()) return {FolderRefusal::CannotBeChecked, way.back()};
  // Compared without case after dropping the trailing backslash, so a final path "c:\A" matches
  // "C:\a".
  if (final && !sameName(withoutTrailingSeparator(*final), way.back())) {
    return {FolderRefusal::NotWhereNamed, way.back()};
  }
  return {};
}

// A system folder that fails the name rules is skipped. With "C:\Windows", "c:\windows\System32"
// is inside, but "C:\WindowsApps" is not, because the byte after the match must be a backslash. A
// root "C:\" keeps its backslash and so contains every folder of its drive.
bool insideSystemFolder(std::string_view folder, const std::vector<std::string>& systemFolders) {
  const std::string plain = withoutTrailingSeparator(folder);
  for (const std::string& system : systemFolders) {
    const std::string root = withoutTrailingSeparator(system);
    if (root.size() < 3 || folderNameRefusal(root) != FolderRefusal::None) continue;
    if (plain.size() < root.size() || !sameName(std::string_view(plain).substr(0, root.size()), root)) {
      continue;
    }
    if (plain.size() == root.size() || plain[root.size()] == '\\' || root.back() == '\\') return true;
  }
  return false;
}

}  // namespace modacq_assistant
