// Where the module looks for "sens_dat.dat" and when it leaves it alone: the current directory
// at load, not the module's folder; a file held open for writing, or a directory of that name,
// leaves the defaults and the load still succeeds.
#include <gtest/gtest.h>
#include <windows.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/win32/host.h"

namespace {

namespace fs = std::filesystem;

// Names used by no other test of this folder, so that a file of ours seen by another program
// running beside this one matches none of its inputs. Raw 100 on input 0, 50 on input 2.
const char* bench = R"({"handle": 7, "sleep": false,
  "devices": [{"index": 0, "productId": 2}],
  "channels": [
    {"exist": 1, "sampleSize": 4,
     "measurements": [{"name": "Tension"}, {"name": "Courant"}, {"name": "Puissance"}],
     "frame": [0, 100, 0, 0, 0, 0, 0, 50, 0, 0]},
    {"exist": 0}, {"exist": 0}]})";

const std::string calibration =
    "Tension:2:0.5\r\n"
    "Puissance==>Puissance \xE9lectrique:3:-1\r\n";

struct Readings {
  double input0;
  double input2;
  const char* label2;
};
const Readings calibrated{200.5, 149.0, "C0:Puissance \xE9lectrique"};
const Readings defaults{100.0, 50.0, "C0:Puissance"};

void expectReadings(HMODULE module, const Readings& r) {
  EXPECT_EQ(callDouble(module, "ead", {intArg(0)}), r.input0);
  EXPECT_EQ(callDouble(module, "ead", {intArg(2)}), r.input2);
  EXPECT_EQ(callText(module, "nead", {intArg(0)}), "C0:Tension");
  EXPECT_EQ(callText(module, "nead", {intArg(2)}), r.label2);
  EXPECT_EQ(callText(module, "nea", {intArg(2)}), "C0:Puissance");  // the vendor's name, always
}

fs::path programFolder() {
  char own[MAX_PATH];
  GetModuleFileNameA(nullptr, own, MAX_PATH);
  return fs::path(own).parent_path();
}

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good()) << path;
}

// Removes the file at the end of the scope, whatever the test did meanwhile.
struct RemovedAtExit {
  fs::path path;
  ~RemovedAtExit() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
};

class CalibrationFileLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("modacq_calibration_" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ASSERT_TRUE(loadScenario(bench));
  }
  void TearDown() override {
    if (module) unloadModule(module);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  // Loads the module with the given folder as the current directory, then restores it.
  void loadIn(const fs::path& currentDirectory) {
    if (module) unloadModule(module);
    module = nullptr;
    const fs::path previous = fs::current_path();
    fs::current_path(currentDirectory);
    try {
      module = loadModule();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    fs::current_path(previous);
  }
  fs::path folder;
  HMODULE module = nullptr;
};

TEST_F(CalibrationFileLocation, AFileInTheCurrentDirectoryIsAppliedAtLoad) {
  writeFile(folder / "sens_dat.dat", calibration);
  loadIn(folder);
  ASSERT_NE(module, nullptr);
  fs::remove(folder / "sens_dat.dat");  // read once, at load
  expectReadings(module, calibrated);
}

TEST_F(CalibrationFileLocation, AFileOnlyInTheModulesFolderIsNotRead) {
  const fs::path besideModule = programFolder() / "sens_dat.dat";
  ASSERT_FALSE(fs::exists(besideModule)) << "left over, or another test's: " << besideModule;
  RemovedAtExit cleanup{besideModule};
  writeFile(besideModule, calibration);
  loadIn(folder);
  ASSERT_NE(module, nullptr);
  char path[MAX_PATH];
  ASSERT_NE(GetModuleFileNameA(module, path, MAX_PATH), 0u);
  EXPECT_EQ(fs::path(path).parent_path(), besideModule.parent_path()) << "not the module's folder";
  expectReadings(module, defaults);
}

TEST_F(CalibrationFileLocation, AFileHeldOpenForWritingLeavesTheDefaults) {
  const fs::path file = folder / "sens_dat.dat";
  writeFile(file, calibration);
  HANDLE writer = CreateFileA(file.string().c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE) << GetLastError();
  // A reader that refuses to share writing is turned away while the writer is open.
  HANDLE reader = CreateFileA(file.string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD refusal = GetLastError();
  EXPECT_EQ(reader, INVALID_HANDLE_VALUE);
  EXPECT_EQ(refusal, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  if (reader != INVALID_HANDLE_VALUE) CloseHandle(reader);

  loadIn(folder);
  CloseHandle(writer);
  ASSERT_NE(module, nullptr);
  expectReadings(module, defaults);

  // Once the writer is gone the same file is read.
  loadIn(folder);
  ASSERT_NE(module, nullptr);
  expectReadings(module, calibrated);
}

TEST_F(CalibrationFileLocation, ADirectoryOfThatNameLeavesTheDefaults) {
  fs::create_directory(folder / "sens_dat.dat");
  writeFile(folder / "sens_dat.dat" / "sens_dat.dat", calibration);  // not looked into either
  loadIn(folder);
  ASSERT_NE(module, nullptr);
  expectReadings(module, defaults);
}

}  // namespace
