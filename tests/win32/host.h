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

struct FpuSetting {
  uint16_t x87Control;
  uint32_t mxcsr;
};
constexpr FpuSetting windowsDefaultFpu{0x027F, 0x1F80};
// What Delphi-built hosts run with: invalid, zero-divide and overflow unmasked.
constexpr FpuSetting delphiFpu{0x1332, 0x1900};

// Bytes the entry must remove, from its convention and layout.
int expectedRemoved(const EntryRow& row);

// Places the arguments as the row's convention says and calls the entry.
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

// Calls the named entry of the loaded module with sentinel registers, checking that the
// preserved registers and the stack come back as the convention requires and that the x87
// stack holds one value for a floating result and none otherwise.
ThunkResult callChecked(HMODULE module, const std::string& name, const std::vector<Arg>& args,
                        FpuSetting fpu = windowsDefaultFpu);
int32_t callInt(HMODULE module, const std::string& name, const std::vector<Arg>& args);
double callDouble(HMODULE module, const std::string& name, const std::vector<Arg>& args);
std::string callText(HMODULE module, const std::string& name, const std::vector<Arg>& args);
