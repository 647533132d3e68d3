// The Windows test host: loads the stand-in and the module as a real host does, and calls
// any entry of the entry table through the thunk.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/win32/thunk.h"

enum class Convention { REGISTER, STDCALL, CDECL_ };  // CDECL is a macro of windows.h
enum class Layout { V, I, II, ID, IF, IP, D, DD, S, SS, X4, X8 };
enum class ResultKind { Int, Text, Double, Single, DoubleAddress, SingleAddress };

struct EntryRow {
  const char* name;
  int ordinal;
  Convention convention;
  Layout layout;
  ResultKind result;
  const char* operation;
};

const std::vector<EntryRow>& entryRows();
const EntryRow& entryRow(const std::string& name);

// One argument as the host passes it.
// A double is kept as its two words, so that no floating-point copy can alter a signaling NaN.
struct Arg {
  enum class Kind { Int, Double, Single, Pointer } kind;
  uint32_t word;  // the int, the pointer, or the low word of the double
  uint32_t high;  // the high word of the double
  float f;
};
Arg intArg(int32_t v);
Arg doubleArg(double v);
Arg doubleBitsArg(uint64_t bits);
Arg singleArg(float v);
Arg pointerArg(const void* p);

// The host's floating-point state at the call: control words, and exception flags it has raised
// (the x87 ones in x87Flags, the SSE ones in MXCSR itself).
struct FpuSetting {
  uint16_t x87Control;
  uint32_t mxcsr;
  uint16_t x87Flags = 0;
};
constexpr FpuSetting windowsDefaultFpu{0x027F, 0x1F80};
// What Delphi-built hosts run with: invalid, zero-divide and overflow unmasked.
constexpr FpuSetting delphiFpu{0x1332, 0x1900};
std::string describe(const FpuSetting& fpu);
std::string describe(const std::vector<Arg>& args);

// x87 status bits a host must get back as it had them: the exception flags, the stack fault,
// the summary bit and its busy copy.
constexpr uint16_t x87FlagBits = 0x80FF;

// Whether an unmasked floating-point exception really traps here: true where 32-bit code runs
// on the processor itself, false under an emulator, which computes the flags but never traps.
// Found once, by dividing by zero with the x87 and with SSE unmasked.
struct TrapSupport {
  bool x87;
  bool sseUnit;      // the processor has SSE
  uint32_t x87Code;  // the exception each probe raised, or 0
  uint32_t sseCode;
};
const TrapSupport& trapSupport();
// The reason given by the tests that only a processor that traps can show.
constexpr const char* noTrapsReason =
    "floating-point exceptions do not trap on this machine (32-bit code runs under an emulator): "
    "only a machine that runs it natively can show that no entry raises one";

// Bytes the entry must remove, from its convention and layout.
int expectedRemoved(const EntryRow& row);

// Places the arguments as the row's convention says and calls the entry. An exception raised
// inside the call is caught and recorded in trapCode and trapAddress instead of ending the
// program.
ThunkResult callEntry(const void* entry, const EntryRow& row, const std::vector<Arg>& args,
                      FpuSetting fpu = windowsDefaultFpu);

// The stand-in vendor library, loaded first so that the module finds it and so that its
// scenario can be set before the module starts.
struct StandIn {
  HMODULE library = nullptr;
  int (*loadScenarioJson)(const char*) = nullptr;
  void (*loadDefaultScenario)() = nullptr;
  int (*getCallLog)(char*, int) = nullptr;
  void (*clearCallLog)() = nullptr;
  int (*getLastError)(char*, int) = nullptr;
};
StandIn& standIn();
bool loadScenario(const std::string& json);  // fails the current test when refused
std::string callLog();
std::vector<std::string> callLogLines();

// The module under test, loaded from the folder of the test program.
HMODULE loadModule();
void unloadModule(HMODULE module);
const void* entryByName(HMODULE module, const char* name);
const void* entryByOrdinal(HMODULE module, int ordinal);

// A small bench: on channel 0 a voltage sensor whose measurement 0 reads 10000 and measurement 2
// reads 197121; channel 1 empty; on channel 2 a light sensor whose measurement 0 reads -1. The
// interface at device index 0 answers the given product ID; the handle is 7.
std::string voltageAndLightBench(int productId);

// Three sensors with three measurements each, constant: input n reads 100 + 10 x channel +
// measurement; the interface is an XplorerGLX (product ID 6) at device index 0.
const char* constantInputsBench();

// A test that loads the module on a scenario of its own; the module is unloaded after the test.
template <class Base = ::testing::Test>
class WithModule : public Base {
 protected:
  void TearDown() override { unload(); }
  // Sets the stand-in's scenario, then loads the module afresh, which starts on it.
  void load(const std::string& scenario) {
    unload();
    ASSERT_TRUE(loadScenario(scenario));
    module = loadModule();
  }
  void unload() {
    if (module) unloadModule(module);
    module = nullptr;
  }
  HMODULE module = nullptr;
};

// What an entry's return broke of the convention, one line each: the stack, the preserved
// registers, the x87 stack, and the host's control words and exception flags, which must come
// back exactly as the processor reported them before the call, with nothing pending that the
// host left unmasked. An exception raised in the call is one line too.
std::vector<std::string> conventionFaults(const EntryRow& row, const ThunkResult& r);
std::string describeTrap(const ThunkResult& r);

// Calls the named entry of the loaded module with sentinel registers, and fails the current
// test on each of its convention faults.
ThunkResult callChecked(HMODULE module, const std::string& name, const std::vector<Arg>& args,
                        FpuSetting fpu = windowsDefaultFpu);
int32_t callInt(HMODULE module, const std::string& name, const std::vector<Arg>& args);
double callDouble(HMODULE module, const std::string& name, const std::vector<Arg>& args);
std::string callText(HMODULE module, const std::string& name, const std::vector<Arg>& args);
