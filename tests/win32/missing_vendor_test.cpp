// The module imports the vendor's functions statically: without pasco_api.dll it cannot load.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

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

}  // namespace
