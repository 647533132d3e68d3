#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "acquisition/calibration/whole_file.h"

namespace modacq {

namespace {

// Reads to the end of the file rather than trusting the size seen at open: the file may change
// under us, and some regular files report no size.
bool readToEnd(int fd, std::size_t expectedSize, std::string& contents) {
  std::string buffer;
  buffer.resize(expectedSize + 1);  // one spare byte, so the end shows without regrowing
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size()) buffer.resize(buffer.size() * 2);
    const ssize_t got = ::read(fd, buffer.data() + used, buffer.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  buffer.resize(used);
  contents.swap(buffer);
  return true;
}

}  // namespace

// POSIX has no share modes: other processes can still write the file while it is read.
bool readWholeFile(const char* relativeName, std::string& contents) {
  int fd;
  do {
    // Non-blocking, so that a FIFO of that name cannot hold up the load; it is refused below
    // as not a regular file. Reads of a regular file are not affected by the flag.
    fd = ::open(relativeName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;

  bool ok = false;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0) {
    try {
      ok = readToEnd(fd, static_cast<std::size_t>(info.st_size), contents);
    } catch (...) {  // no memory for the content: treated as unreadable, the handle still closed
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace modacq
