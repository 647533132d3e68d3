// A folder in memory behind the assistant's FileSystem, where any operation can be made to fail:
// the n-th change (a new file, a rename, a replace, a removal) or every read, with the kind of
// error asked, about the file it names; a replace that the file system does not have, or that
// fails half way; files another program holds open for writing.
#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/assistant/file_system.h"

namespace modacq_assistant_test {

using namespace modacq_assistant;

struct FakeEntry {
  EntryKind kind = EntryKind::File;
  std::string bytes;
  std::int64_t time = 0;
};

struct FakeFolder {
  std::map<std::string, FakeEntry> entries;  // full paths
  std::int64_t clock = 1000;                  // the time a changed file gets
  int changes = 0;                            // changes tried so far
  int failChange = -1;                        // this change (0 = the first) fails
  FileErrorKind failKind = FileErrorKind::AccessDenied;
  int sharingFailures = 0;                    // the next operations on a file fail as held open
  bool failReads = false;
  std::set<std::string> heldForWriting;       // the driver's way of reading them fails
  bool replaceSupported = true;
  bool replaceFailsAfterMovingTarget = false;  // as ReplaceFileW's second half failing
  int pauses = 0;

  bool has(const std::string& path) const { return entries.count(path) != 0; }
  std::string bytes(const std::string& path) const { return entries.at(path).bytes; }
};

inline FileSystem fakeFileSystem(FakeFolder& f) {
  FileSystem files;
  // A change of the file at `path`, which may be the one made to fail.
  auto change = [&f](const std::string& path) -> FileError {
    if (f.sharingFailures > 0) {
      --f.sharingFailures;
      return {FileErrorKind::SharingViolation, "held open", path};
    }
    const int n = f.changes++;
    if (n == f.failChange) return {f.failKind, "refused", path};
    return {};
  };
  files.inspect = [&f](const std::string& path, EntryKind& kind, FileTime& time) {
    kind = EntryKind::Absent;
    time = {};
    const auto it = f.entries.find(path);
    if (it != f.entries.end()) {
      kind = it->second.kind;
      time = {true, it->second.time};
    }
    return FileError{};
  };
  files.readWhole = [&f](const std::string& path, std::string& bytes) {
    bytes.clear();
    if (f.sharingFailures > 0) {
      --f.sharingFailures;
      return FileError{FileErrorKind::SharingViolation, "held open", path};
    }
    if (f.failReads) return FileError{FileErrorKind::AccessDenied, "refused", path};
    const auto it = f.entries.find(path);
    if (it == f.entries.end()) return FileError{FileErrorKind::NotFound, "none", path};
    bytes = it->second.bytes;
    return FileError{};
  };
  files.readAsDriver = [&f, read = files.readWhole](const std::string& path, std::string& bytes) {
    bytes.clear();
    if (f.heldForWriting.count(path) != 0) {
      return FileError{FileErrorKind::SharingViolation, "held open for writing", path};
    }
    return read(path, bytes);
  };
  files.writeNew = [&f, change](const std::string& path, std::string_view bytes,
                                const FileTime& time) {
    if (f.has(path)) return FileError{FileErrorKind::AlreadyExists, "taken", path};
    if (FileError e = change(path); failed(e)) return e;
    f.entries[path] = {EntryKind::File, std::string(bytes), time.known ? time.ticks : ++f.clock};
    return FileError{};
  };
  files.move = [&f, change](const std::string& from, const std::string& to, bool replace) {
    if (!f.has(from)) return FileError{FileErrorKind::NotFound, "none", from};
    if (!replace && f.has(to)) return FileError{FileErrorKind::AlreadyExists, "taken", to};
    if (f.has(to) && f.entries.at(to).kind != EntryKind::File) {
      return FileError{FileErrorKind::AccessDenied, "a folder", to};
    }
    if (FileError e = change(to); failed(e)) return e;
    f.entries[to] = f.entries.at(from);
    f.entries.erase(from);
    return FileError{};
  };
  files.replace = [&f, change](const std::string& target, const std::string& replacement,
                               const std::string& backup, bool& targetAtBackup) {
    targetAtBackup = false;
    if (!f.replaceSupported) {
      return FileError{FileErrorKind::Unsupported, "no replace here", target};
    }
    if (FileError e = change(target); failed(e)) return e;
    if (f.has(backup) && f.entries.at(backup).kind != EntryKind::File) {
      return FileError{FileErrorKind::AccessDenied, "a folder", backup};
    }
    f.entries[backup] = f.entries.at(target);
    f.entries.erase(target);
    if (f.replaceFailsAfterMovingTarget) {
      targetAtBackup = true;
      return FileError{FileErrorKind::Other, "could not move the replacement", replacement};
    }
    f.entries[target] = f.entries.at(replacement);
    f.entries.erase(replacement);
    return FileError{};
  };
  files.remove = [&f, change](const std::string& path) {
    if (!f.has(path)) return FileError{FileErrorKind::NotFound, "none", path};
    if (FileError e = change(path); failed(e)) return e;
    f.entries.erase(path);
    return FileError{};
  };
  files.pause = [&f](int) { ++f.pauses; };
  files.separator = '/';
  files.isAbsolute = [](std::string_view path) { return !path.empty() && path[0] == '/'; };
  return files;
}

}  // namespace modacq_assistant_test
