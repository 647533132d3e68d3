// Running modacq-probe (or another program of the build) as a child process, as a user runs
// it: in a folder, with a scenario of the stand-in given through PASCO_SIM_SCENARIO.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace probe_runs {

namespace fs = std::filesystem;

inline fs::path binDir() {
  char own[MAX_PATH];
  GetModuleFileNameA(nullptr, own, MAX_PATH);
  return fs::path(own).parent_path();
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::string withoutCarriageReturns(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct ChildRun {
  DWORD exitCode = 0;
  std::string out;  // UTF-8, line ends without CR
  std::string err;
};

struct PipeReader {
  HANDLE pipe;
  std::string text;
};

inline DWORD WINAPI readAll(void* p) {
  auto* reader = static_cast<PipeReader*>(p);
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(reader->pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    reader->text.append(buffer, got);
  }
  return 0;
}

// The parent's environment with PASCO_SIM_SCENARIO set to the scenario (removed when empty).
inline std::string childEnvironment(const fs::path& scenario) {
  std::string block;
  char* strings = GetEnvironmentStringsA();
  for (const char* entry = strings; *entry != '\0'; entry += std::strlen(entry) + 1) {
    if (_strnicmp(entry, "PASCO_SIM_SCENARIO=", 19) == 0) continue;
    block.append(entry).push_back('\0');
  }
  FreeEnvironmentStringsA(strings);
  if (!scenario.empty()) block.append("PASCO_SIM_SCENARIO=" + scenario.string()).push_back('\0');
  block.push_back('\0');
  return block;
}

// UTF-8 as the UTF-16 that Windows' wide calls take.
inline std::wstring wideOf(const std::string& utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Runs the program with the arguments (UTF-8, passed on as UTF-16, as a shell passes what is
// typed) in the folder, stdout and stderr through pipes, stdin this program's own unless another
// is given; with the creation flags (a console of its own).
inline ChildRun runProgram(const fs::path& program, const std::string& arguments,
                           const fs::path& scenario, const fs::path& folder,
                           DWORD creationFlags = 0, HANDLE input = nullptr) {
  ChildRun run;
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inheritable, 0) ||
      !CreatePipe(&errRead, &errWrite, &inheritable, 0)) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input != nullptr ? input : GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  std::wstring commandLine = L"\"" + program.wstring() + L"\" " + wideOf(arguments);
  std::string environment = childEnvironment(scenario);
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr,
                                      nullptr, TRUE, creationFlags, environment.data(),
                                      folder.wstring().c_str(), &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (!started) {
    ADD_FAILURE() << "could not start " << program << ": error " << GetLastError();
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
  }
  // Both pipes read meanwhile, so that a program that never ends fails the test, not hangs it.
  PipeReader errReader{errRead, {}};
  HANDLE errThread = CreateThread(nullptr, 0, readAll, &errReader, 0, nullptr);
  PipeReader outReader{outRead, {}};
  HANDLE outThread = CreateThread(nullptr, 0, readAll, &outReader, 0, nullptr);
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "the program did not end: " << arguments;
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  WaitForSingleObject(outThread, INFINITE);
  WaitForSingleObject(errThread, INFINITE);
  CloseHandle(outThread);
  CloseHandle(errThread);
  GetExitCodeProcess(process.hProcess, &run.exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(outRead);
  CloseHandle(errRead);
  run.out = withoutCarriageReturns(outReader.text);
  run.err = withoutCarriageReturns(errReader.text);
  return run;
}

}  // namespace probe_runs
