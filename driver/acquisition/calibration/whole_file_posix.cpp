#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "driver/acquisition/calibration/read_to_end.h"
#include "driver/acquisition/calibration/whole_file.h"

namespace modacq {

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
      ok = readToEnd(static_cast<std::size_t>(info.st_size), contents,
                     [fd](char* into, std::size_t room) -> long long {
                       for (;;) {
                         const ssize_t got = ::read(fd, into, room);
                         if (got >= 0 || errno != EINTR) return got;
                       }
                     });
    } catch (...) {  // no memory for the content: treated as unreadable, the handle still closed
      ok = false;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace modacq
