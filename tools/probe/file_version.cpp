/*
 * Reads a loaded module's full path and the file version from its version resource, both as UTF-8
 * text, empty when any step fails. widePath grows its buffer until the path fits, and
 * fileVersionOf reads the resource's fixed part from that path.
 */
#include "tools/probe/file_version.h"

#include <string>
#include <vector>

#include "tools/client/conversions/text_encoding.h"

namespace modacq_probe {

namespace {

std::wstring widePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A length equal to the buffer size means the path was cut, so only a shorter length is the
    // whole path.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);  // cut: try again with more room
  }
}

}  // namespace

std::string modulePath(HMODULE module) {
  const std::wstring path = widePath(module);
  if (path.empty()) return {};
  return modacq_client::utf8FromUtf16(path);
}

std::string fileVersionOf(HMODULE module) {
  const std::wstring path = widePath(module);
  if (path.empty()) return {};
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  if (size == 0) return {};
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  // The fixed part must be whole and carry its signature before its numbers are read.
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
      fixed == nullptr || fixedSize < sizeof *fixed || fixed->dwSignature != 0xFEEF04BD) {
    return {};
  }
  std::string version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                        std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                        std::to_string(HIWORD(fixed->dwFileVersionLS));
  if (LOWORD(fixed->dwFileVersionLS) != 0) {
    version.append(".").append(std::to_string(LOWORD(fixed->dwFileVersionLS)));
  }
  return version;
}

}  // namespace modacq_probe
