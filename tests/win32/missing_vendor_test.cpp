// The module imports the vendor's functions statically: without pasco_api.dll it cannot load.
// And the client says why from what the loader said: the vendor library missing only where the
// loader found a module missing and pasco_api.dll is nowhere it looks.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "tools/client/binding/driver_client.h"

namespace {

// Without pasco_api.dll beside it the module does not load, as with a static import.
TEST(ModuleWithoutVendorLibrary, FailsToLoad) {
  namespace fs = std::filesystem;
  char own[MAX_PATH];
  GetModuleFileNameA(nullptr, own, MAX_PATH);
  const fs::path binDir = fs::path(own).parent_path();
  const fs::path alone = fs::temp_directory_path() / "modacq_without_vendor";
  fs::create_directories(alone);
  const fs::path copy = alone / "modacq_alone.dll";
  fs::copy_file(binDir / "modacq_pasco_usblink.dll", copy, fs::copy_options::overwrite_existing);
  // Only the DLL's own folder is searched in place of the program's folder; the stand-in is
  // not loaded in this process.
  ASSERT_EQ(GetModuleHandleA("pasco_api.dll"), nullptr);
  const fs::path previous = fs::current_path();
  fs::current_path(alone);  // the current folder is searched too
  HMODULE module = LoadLibraryExA(copy.string().c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  fs::current_path(previous);
  EXPECT_EQ(module, nullptr);
  if (module) FreeLibrary(module);
  std::error_code ignored;  // a failed load may keep the file mapped for a while
  fs::remove_all(alone, ignored);
}

// Each folder as a teacher may have it, loaded through the client; the current folder is the
// test's own, so that nothing of the test's is found there.
TEST(ModuleWithoutVendorLibrary, TheClientSaysWhatTheLoaderFound) {
  namespace fs = std::filesystem;
  using modacq_client::LoadFailureKind;
  wchar_t own[MAX_PATH];
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  const fs::path binDir = fs::path(own).parent_path();
  const fs::path root = fs::temp_directory_path() / ("modacq_load_reasons_" + std::to_string(GetCurrentProcessId()));
  struct Case {
    const char* what;
    bool driver;
    const wchar_t* vendor;  // copied as pasco_api.dll, or nullptr
    LoadFailureKind kind;   // None: it loads
    DWORD error;
  };
  const Case cases[] = {
      {"an empty folder", false, nullptr, LoadFailureKind::DriverMissing, ERROR_MOD_NOT_FOUND},
      {"the driver alone", true, nullptr, LoadFailureKind::VendorMissing, ERROR_MOD_NOT_FOUND},
      {"a vendor library whose own dependency is missing", true, L"modacq_needs_absent.dll",
       LoadFailureKind::VendorNeedsLibrary, ERROR_MOD_NOT_FOUND},
      // Windows says ERROR_PROC_NOT_FOUND; Wine another number, which is then said as it is.
      {"a vendor library without the vendor's functions", true, L"modacq_lacking_vendor.dll",
       LoadFailureKind::VendorLacksEntry, ERROR_PROC_NOT_FOUND},
      {"the stand-in beside the driver", true, L"pasco_api.dll", LoadFailureKind::None, 0},
  };
  const fs::path previous = fs::current_path();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = root / std::to_string(n++);
    fs::create_directories(folder);
    if (c.driver) {
      fs::copy_file(binDir / "modacq_pasco_usblink.dll", folder / "modacq_pasco_usblink.dll",
                    fs::copy_options::overwrite_existing);
    }
    if (c.vendor) {
      fs::copy_file(binDir / c.vendor, folder / "pasco_api.dll", fs::copy_options::overwrite_existing);
    }
    fs::current_path(root);
    modacq_client::DriverClient client;
    modacq_client::LoadFailure failure;
    const bool loaded = modacq_client::loadDriver(folder.wstring(), client, failure);
    fs::current_path(previous);
    EXPECT_EQ(loaded, c.kind == LoadFailureKind::None);
    if (c.error == ERROR_PROC_NOT_FOUND && failure.windowsError != ERROR_PROC_NOT_FOUND) {
      EXPECT_EQ(failure.kind, LoadFailureKind::NotLoaded) << failure.windowsError;
      continue;
    }
    EXPECT_EQ(failure.kind, c.kind);
    if (!loaded) {
      EXPECT_EQ(failure.windowsError, c.error);
      const std::wstring vendorFound = modacq_client::utf16FromUtf8(failure.vendorPath);
      if (c.vendor) {
        EXPECT_EQ(fs::path(vendorFound), folder / "pasco_api.dll");
      } else {
        EXPECT_EQ(vendorFound, L"");
      }
    }
    modacq_client::unloadDriver(client);
  }
  std::error_code ignored;  // a failed load may keep a file mapped for a while
  fs::remove_all(root, ignored);
}

}  // namespace
