// modacq-probe in a console, as a user sees it: started alone in a console of its own, as a
// double-click in Explorer starts it, and from a Command Prompt. The test attaches to that
// console and reads back what its screen shows and its code page, and presses Enter there.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/win32/probe_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace probe_runs;

// Texts in JSON: code points 0-255 are the Windows-1252 bytes.
const char* accentScenario = R"({
  "sleep": false, "logCalls": false,
  "devices": [{"index": 0, "productId": 3}],
  "channels": [
    {"exist": 1, "measurements": [{"name": "Temp\u00e9rature"}],
     "signals": [{"kind": "constant", "value": 2150}]},
    {"exist": 0}, {"exist": 0}]})";

std::string utf8Of(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length,
                      nullptr, nullptr);
  return out;
}

// The console of a child process, as its user has it: its screen read back, Enter typed.
// One process has one console, so this test leaves its own while it is attached.
class AttachedConsole {
 public:
  ~AttachedConsole() { detach(); }

  // Tries until the child has made its console, or the time is over.
  bool attach(DWORD processId, DWORD timeoutMs) {
    FreeConsole();
    for (DWORD waited = 0; waited < timeoutMs; waited += 5) {
      if (AttachConsole(processId)) {
        attached_ = true;
        return true;
      }
      Sleep(5);
    }
    return false;
  }

  void detach() {
    if (attached_) FreeConsole();
    attached_ = false;
  }

  // Every row of the screen buffer up to the cursor, each at its full width, one after the
  // other: a text that wrapped at the right edge reads on, unbroken. In UTF-8.
  std::string screen() const {
    const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
    std::wstring text;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (out != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(out, &info)) {
      std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
      for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterW(out, row.data(), static_cast<DWORD>(row.size()), {0, y}, &got);
        text.append(row, 0, got);
      }
    }
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    return utf8Of(text);
  }

  // Waits until the screen shows the text; false when the time is over.
  bool waitFor(const std::string& utf8, DWORD timeoutMs) const {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
      if (screen().find(utf8) != std::string::npos) return true;
      Sleep(50);
    }
    return false;
  }

  void pressEnter() const {
    const HANDLE in = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
    INPUT_RECORD keys[2] = {};
    for (int k = 0; k < 2; ++k) {
      keys[k].EventType = KEY_EVENT;
      keys[k].Event.KeyEvent.bKeyDown = k == 0;
      keys[k].Event.KeyEvent.wRepeatCount = 1;
      keys[k].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
      keys[k].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    WriteConsoleInputW(in, keys, 2, &written);
    CloseHandle(in);
  }

 private:
  bool attached_ = false;
};

class ProbeConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    // Attached to another console, this program's own output would be lost if it were a
    // console too; CTest reads it through a pipe.
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
      GTEST_SKIP() << "drives another console: run it with its output redirected, as CTest does";
    }
    // A folder for each test: the console of the one before may still be closing, and its
    // host process keeps the folder it was started in.
    folder = fs::temp_directory_path() /
             ("modacq_probe_console_test_" + std::to_string(GetCurrentProcessId()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    scenario = folder / "scenario.json";
    writeFile(scenario, accentScenario);
  }
  void TearDown() override {
    console.detach();
    endProcess();
    // The console's host process leaves a moment after the last process detaches.
    std::error_code error;
    fs::remove_all(folder, error);
    for (int tries = 0; error && tries < 100; ++tries) {
      Sleep(20);
      fs::remove_all(folder, error);
    }
  }

  // Starts the command line in a console of its own: without a window (which Wine could not
  // draw without a display), a console all the same, as Explorer gives a program it starts.
  void startInNewConsole(const std::string& commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string line = commandLine;
    std::string environment = childEnvironment(scenario);
    ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                               environment.data(), folder.string().c_str(), &startup, &process))
        << commandLine << ": error " << GetLastError();
  }

  // Ends the child if it still runs, and forgets it.
  void endProcess() {
    if (process.hProcess == nullptr) return;
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process.hProcess, 99);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = PROCESS_INFORMATION{};
  }

  DWORD exitCode() const {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
  }

  std::string probePath() const { return (binDir() / "modacq-probe.exe").string(); }

  // The probe's command line, its path quoted.
  std::string probeCommand(const std::string& arguments) const {
    std::string line = "\"";
    line.append(probePath()).append("\" ").append(arguments);
    return line;
  }

  fs::path folder;
  fs::path scenario;
  PROCESS_INFORMATION process{};
  AttachedConsole console;
};

TEST_F(ProbeConsole, FromACommandPromptItShowsAccentsAndLeavesTheCodePage) {
  // The prompt that follows tells that the probe has ended, and holds the console meanwhile.
  startInNewConsole("cmd.exe /s /c \"" + probeCommand("--lang en & set /p answer=probe ended") +
                    "\"");
  ASSERT_TRUE(console.attach(process.dwProcessId, 20000));
  ASSERT_TRUE(console.waitFor("probe ended", 30000)) << console.screen();
  const std::string screen = console.screen();
  for (const char* shown : {
           "Title:       VelmoranXplorer",
           // The module's Windows-1252 texts with their accents.
           "Description: DLL (32 bits) pour Velmoran,Xplorer, Orlanne, 17 f\xC3\xA9vrier 2016",
           "C0:Temp\xC3\xA9rature",
           "modacq-probe: the driver loaded and the interface \"Xplorer\" answered",
       }) {
    EXPECT_NE(screen.find(shown), std::string::npos) << shown << "\n" << screen;
  }
  // The Command Prompt's console keeps the code page it had: that of a new console.
  EXPECT_EQ(GetConsoleOutputCP(), GetOEMCP());
  console.pressEnter();
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0) << console.screen();
}

// Waits until the file exists; false when the time is over.
bool waitForFile(const fs::path& path, DWORD timeoutMs) {
  for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
    if (fs::exists(path)) return true;
    Sleep(50);
  }
  return false;
}

TEST_F(ProbeConsole, StartedAloneInItsConsoleItWaitsForEnterThenEnds) {
  const struct {
    const char* language;
    const char* prompt;
    const char* answered;
  } cases[] = {
      {"en", "Press Enter to close this window.", "the interface \"Xplorer\" answered"},
      {"fr", "Appuyez sur Entr\xC3\xA9" "e pour fermer cette fen\xC3\xAAtre.",
       "l'interface \"Xplorer\" a r\xC3\xA9pondu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const fs::path csv = folder / (std::string("started_") + c.language + ".csv");
    // The CSV file tells that the probe has looked at its console: it is written later. Until
    // then this test keeps out of the console, where it would count as a second process.
    std::string arguments = "--lang ";
    arguments.append(c.language).append(" --watch --count 1 --interval 0 --csv \"");
    arguments.append(csv.string()).append("\"");
    startInNewConsole(probeCommand(arguments));
    ASSERT_TRUE(waitForFile(csv, 30000));
    ASSERT_TRUE(console.attach(process.dwProcessId, 20000));
    ASSERT_TRUE(console.waitFor(c.prompt, 30000)) << console.screen();
    const std::string screen = console.screen();
    EXPECT_NE(screen.find("0 C0:Temp\xC3\xA9rature"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.answered), std::string::npos) << screen;
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 1000), static_cast<DWORD>(WAIT_TIMEOUT))
        << "ended without waiting";
    console.pressEnter();
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0)
        << "Enter did not end it";
    EXPECT_EQ(exitCode(), 0u);
    EXPECT_EQ(GetConsoleOutputCP(), GetOEMCP());
    console.detach();
    endProcess();
  }
}

TEST_F(ProbeConsole, AloneInItsConsoleWithItsOutputRedirectedItEndsAtOnce) {
  // Its input a pipe that nobody writes to: a wait would last until the run's time is over.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE inRead = nullptr, inWrite = nullptr;
  ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inheritable, 0));
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  const ChildRun run = runProgram(binDir() / "modacq-probe.exe", "--lang en", scenario, folder,
                                  CREATE_NO_WINDOW, inRead);
  CloseHandle(inRead);
  CloseHandle(inWrite);
  EXPECT_EQ(run.exitCode, 0u) << run.err;
  // The output as before: UTF-8, no prompt.
  EXPECT_NE(run.out.find("C0:Temp\xC3\xA9rature"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Press Enter"), std::string::npos) << run.out;
}

}  // namespace
