// An empty current directory for a test that puts a calibration file where the module looks
// for it; the previous one comes back, and the directory and the file go, when it ends.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace modacq_test {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/modacq_test.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
      ADD_FAILURE() << "no scratch directory";
      return;
    }
    directory_ = pattern;
    char* previous = getcwd(nullptr, 0);
    if (previous == nullptr || chdir(directory_.c_str()) != 0) {
      ADD_FAILURE() << "cannot enter " << directory_;
    } else {
      previousDirectory_ = previous;
    }
    std::free(previous);
  }
  ~ScratchDirectory() {
    if (!previousDirectory_.empty()) {
      EXPECT_EQ(chdir(previousDirectory_.c_str()), 0);
    }
    if (directory_.empty()) return;
    // Whatever a test left under the file's name: a file without rights, or a directory.
    const std::string file = directory_ + "/sens_dat.dat";
    chmod(file.c_str(), 0600);
    std::remove(file.c_str());
    rmdir(file.c_str());
    rmdir(directory_.c_str());
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Writes the calibration file, byte for byte.
  static void writeCalibrationFile(const std::string& contents) {
    std::ofstream out("sens_dat.dat", std::ios::binary);
    out << contents;
    ASSERT_TRUE(out.good());
  }

 private:
  std::string directory_;
  std::string previousDirectory_;
};

}  // namespace modacq_test
