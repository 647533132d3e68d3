// A host program in miniature: loads the driver as a host does, by name, and shows what a host
// shows. It uses the stdcall entries, which any language that calls Windows functions can call.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using IndexToText = const char*(__stdcall*)(int32_t);
using IndexToInt = int32_t(__stdcall*)(int32_t);
using IndexToDouble = double(__stdcall*)(int32_t);
using NoArgText = const char*(__stdcall*)();

// The driver's texts are Windows-1252; the console is switched to UTF-8 and given that.
std::string shown(const char* text) {
  wchar_t wide[4096];
  char utf8[4 * 4096];
  const int n = MultiByteToWideChar(1252, 0, text, -1, wide, 4096);
  if (n <= 0 || WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr) <= 0) {
    return text;
  }
  return utf8;
}

template <class F> F entry(HMODULE module, const char* name) {
  F f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (!f) {
    std::fprintf(stderr, "the driver has no entry %s\n", name);
    ExitProcess(3);
  }
  return f;
}

}  // namespace

int main() {
  HMODULE module = LoadLibraryA("modacq_pasco_usblink.dll");
  if (!module) {
    std::fprintf(stderr, "modacq_pasco_usblink.dll could not be loaded (is pasco_api.dll "
                         "beside it?)\n");
    return 2;
  }
  auto titre = entry<NoArgText>(module, "stdtitre");
  auto detail = entry<NoArgText>(module, "stddetail");
  auto nea = entry<IndexToText>(module, "stdnea");
  auto nead = entry<IndexToText>(module, "stdnead");
  auto ea = entry<IndexToInt>(module, "stdea");
  auto ead = entry<IndexToDouble>(module, "stdead");
  auto nsad = entry<IndexToText>(module, "stdnsad");
  auto rsad = entry<IndexToDouble>(module, "stdrsad");
  auto neb = entry<IndexToText>(module, "stdneb");
  auto eb = entry<IndexToInt>(module, "stdeb");
  auto nsb = entry<IndexToText>(module, "stdnsb");
  auto rsb = entry<IndexToInt>(module, "stdrsb");

  SetConsoleOutputCP(CP_UTF8);
  std::printf("Title:       %s\n", shown(titre()).c_str());
  std::printf("Description: %s\n\n", shown(detail()).c_str());
  std::printf("%-5s %-7s %-28s %-28s %9s %14s\n", "input", "channel", "label (nea)",
              "label (nead)", "raw", "calibrated");
  for (int32_t index = 0; index < 9; ++index) {
    const int32_t raw = ea(index);
    const double calibrated = ead(index);
    // nea names the sensor of the channel read last, which nead then uses.
    const char* live = nea(index);
    std::printf("%-5d %-7d %-28s %-28s %9d %14.6g\n", index, index / 3, shown(live).c_str(),
                shown(nead(index)).c_str(), raw, calibrated);
  }
  std::printf("\nAnalog output 0   %-28s read back %g\n", nsad(0), rsad(0));
  for (int32_t line = 0; line < 2; ++line) {
    std::printf("Digital input %d   %-28s reads %d\n", line, neb(line), eb(line));
  }
  std::printf("Digital output 0  %-28s read back %d\n", nsb(0), rsb(0));
  FreeLibrary(module);
  return 0;
}
