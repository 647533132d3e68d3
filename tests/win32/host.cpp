#include "tests/win32/host.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Each ENTRY line of the table expands to one initializer; its fpu column is dropped and operation
// is kept as text. Row order is table order, which entryRows and entryRow both use.
const std::vector<EntryRow> rows = {
// Pasted, not expanded: windows.h defines some of the table's words as macros.
#define ROW_CONVENTION_REGISTER Convention::REGISTER
#define ROW_CONVENTION_STDCALL Convention::STDCALL
#define ROW_CONVENTION_CDECL Convention::CDECL_
#define ROW_RESULT_INT ResultKind::Int
#define ROW_RESULT_TEXT ResultKind::Text
#define ROW_RESULT_DOUBLE ResultKind::Double
#define ROW_RESULT_SINGLE ResultKind::Single
#define ROW_RESULT_PDOUBLE ResultKind::DoubleAddress
#define ROW_RESULT_PSINGLE ResultKind::SingleAddress
#define ENTRY(name, ordinal, convention, layout, result, operation, fpu)                    \
  {#name, ordinal, ROW_CONVENTION_##convention, Layout::layout, ROW_RESULT_##result, #operation},
#include "driver/exports/entry_table.h"
#undef ENTRY
};

// The argument kinds in declaration order for each layout. X4 and X8 are passed as one int and one
// double. A layout outside the enumerators gives no arguments.
std::vector<Arg::Kind> argumentKinds(Layout layout) {
  using K = Arg::Kind;
  switch (layout) {
    case Layout::V: return {};
    case Layout::I: case Layout::X4: return {K::Int};
    case Layout::II: return {K::Int, K::Int};
    case Layout::ID: return {K::Int, K::Double};
    case Layout::IF: return {K::Int, K::Single};
    case Layout::IP: return {K::Int, K::Pointer};
    case Layout::D: case Layout::X8: return {K::Double};
    case Layout::DD: return {K::Double, K::Double};
    case Layout::S: return {K::Pointer};
    case Layout::SS: return {K::Pointer, K::Pointer};
  }
  return {};
}

// Only the register convention uses registers, and there only integers and pointers; doubles and
// singles go on the stack even then. The three-register limit is applied by callEntry.
bool inRegister(Convention convention, Arg::Kind kind) {
  return convention == Convention::REGISTER &&
         (kind == Arg::Kind::Int || kind == Arg::Kind::Pointer);
}

// A double becomes two stack words, low word first, so the stack holds it in its little-endian
// memory order. A single's bits are copied, not converted.
void pushWords(const Arg& arg, std::vector<uint32_t>& words) {
  if (arg.kind == Arg::Kind::Double) {
    words.push_back(arg.word);
    words.push_back(arg.high);
  } else if (arg.kind == Arg::Kind::Single) {
    uint32_t w;
    std::memcpy(&w, &arg.f, 4);
    words.push_back(w);
  } else {
    words.push_back(arg.word);
  }
}

// An exception raised while the thunk calls an entry ends that call instead of the program: the
// handler records it and resumes in thunkRecover, which unwinds to the thunk's caller. Only
// errors are taken (severity bits 11), never the informational codes the system passes on.
volatile LONG callInProgress = 0;
// Points at the result of the call in progress; it is set only inside callCatching. The code has
// one global slot, so one thunk call runs at a time.
ThunkResult* trappedCall = nullptr;

// Takes only exceptions raised during a thunk call whose code has both top bits set. It clears the
// flag first, so an exception during recovery is passed on. It then records the code and address
// and resumes at thunkRecover.
LONG CALLBACK onException(EXCEPTION_POINTERS* e) {
  const DWORD code = e->ExceptionRecord->ExceptionCode;
  if (!callInProgress || (code & 0xC0000000u) != 0xC0000000u) return EXCEPTION_CONTINUE_SEARCH;
  callInProgress = 0;
  trappedCall->trapCode = code;
  trappedCall->trapAddress =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e->ExceptionRecord->ExceptionAddress));
  e->ContextRecord->Eip = static_cast<DWORD>(reinterpret_cast<uintptr_t>(&thunkRecover));
  return EXCEPTION_CONTINUE_EXECUTION;
}

void callCatching(const ThunkCall& call, ThunkResult& result) {
  // As a function-local static, the handler is added once, as the first handler called. If that
  // fails, the static stays null and every later call throws.
  static const PVOID handler = AddVectoredExceptionHandler(1, onException);
  if (!handler) throw std::runtime_error("no vectored exception handler");
  trappedCall = &result;
  callInProgress = 1;
  callThunk(&call, &result);
  callInProgress = 0;
  trappedCall = nullptr;
}

// Formats "0x" and uppercase hex padded to digits; for example hex(0x27F, 4) gives "0x027F".
// Sixteen bytes hold "0x", eight digits and the terminator.
std::string hex(uint32_t v, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*" PRIX32, digits, v);
  return text;
}

}  // namespace

// The control cases of trapSupport: a division by zero, then an instruction that reports it.
extern "C" void trapProbeX87();
extern "C" void trapProbeSse();
// The leading underscores are the 32-bit Windows decoration of the extern "C" names. The x87
// probe's division leaves its exception pending until the fstp after it reports it. The SSE
// division reports at once when zero-divide is unmasked in MXCSR.
__asm__(R"(
  .intel_syntax noprefix
  .data
  .balign 4
probe_one:  .float 1.0
probe_zero: .float 0.0
  .text
_trapProbeX87:
  fld1
  fldz
  fdivp st(1), st
  fstp st(0)
  ret
_trapProbeSse:
  movss xmm0, dword ptr [probe_one]
  divss xmm0, dword ptr [probe_zero]
  ret
  .att_syntax prefix
)");

// Computed once: whether an unmasked zero-divide actually traps on this machine for the x87 and,
// where present, for SSE. A trap code of 0 means the probe returned normally.
const TrapSupport& trapSupport() {
  static const TrapSupport support = [] {
    auto trapCode = [](void (*probe)(), uint16_t x87Control, uint32_t mxcsr) {
      ThunkCall call{};
      call.target = reinterpret_cast<const void*>(probe);
      call.x87Control = x87Control;
      call.mxcsr = mxcsr;
      ThunkResult result{};
      callCatching(call, result);
      return result.trapCode;
    };
    // CPUID leaf 1 reports SSE in bit 25 of EDX; without it, the SSE probe is not run and sseCode
    // stays 0.
    int registers[4] = {};
    __asm__("cpuid" : "=a"(registers[0]), "=b"(registers[1]), "=c"(registers[2]),
            "=d"(registers[3]) : "a"(1));
    TrapSupport s{};
    s.sseUnit = (registers[3] & (1 << 25)) != 0;
    s.x87Code = trapCode(trapProbeX87, 0x027B, 0x1F80);  // zero-divide unmasked on the x87
    if (s.sseUnit) s.sseCode = trapCode(trapProbeSse, 0x027F, 0x1D80);  // and with SSE
    s.x87 = s.x87Code != 0;
    return s;
  }();
  return support;
}

const std::vector<EntryRow>& entryRows() { return rows; }

// A linear search by name; a name absent from the table throws instead of returning a row.
const EntryRow& entryRow(const std::string& name) {
  for (const EntryRow& row : rows) {
    if (name == row.name) return row;
  }
  throw std::runtime_error("no entry named " + name);
}

// Fields in order: kind, low word, high word, single value. Unused fields are zero.
Arg intArg(int32_t v) { return {Arg::Kind::Int, static_cast<uint32_t>(v), 0, 0}; }
// Takes raw bits, so a pattern such as a signaling NaN reaches the stack exactly as given.
Arg doubleBitsArg(uint64_t bits) {
  return {Arg::Kind::Double, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), 0};
}
Arg doubleArg(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return doubleBitsArg(bits);
}
Arg singleArg(float v) { return {Arg::Kind::Single, 0, 0, v}; }
// The address is kept in 32 bits, which holds every address of the 32-bit process these tests run
// in.
Arg pointerArg(const void* p) {
  return {Arg::Kind::Pointer, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)), 0, 0};
}

// Bytes the callee must pop. Under cdecl the caller pops, so this is 0. Otherwise each stack
// argument counts 8 for a double and 4 for anything else, and register arguments count nothing.
// For example, ID under stdcall gives 4 + 8 = 12, and under the register convention 8.
int expectedRemoved(const EntryRow& row) {
  if (row.convention == Convention::CDECL_) return 0;
  int bytes = 0;
  for (Arg::Kind kind : argumentKinds(row.layout)) {
    if (inRegister(row.convention, kind)) continue;
    bytes += kind == Arg::Kind::Double ? 8 : 4;
  }
  return bytes;
}

// Checks the count and kinds against the row, then places each argument. stack[0] is the word
// nearest the return address. The register convention pushes left to right, so its later arguments
// go in front. stdcall and cdecl push right to left, so the first argument is nearest. Under
// stdcall, ID with (5, 2.5) gives 5 followed by the double's low and high words.
ThunkResult callEntry(const void* entry, const EntryRow& row, const std::vector<Arg>& args,
                      FpuSetting fpu) {
  const std::vector<Arg::Kind> kinds = argumentKinds(row.layout);
  if (kinds.size() != args.size()) throw std::runtime_error("argument count for " +
                                                            std::string(row.name));
  ThunkCall call{};
  call.target = entry;
  call.x87Control = fpu.x87Control;
  call.x87Flags = fpu.x87Flags;
  call.mxcsr = fpu.mxcsr;
  uint32_t* registers[3] = {&call.eax, &call.edx, &call.ecx};
  int registerCount = 0;
  std::vector<const Arg*> onStack;  // nearest to the return address first
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].kind != kinds[i]) throw std::runtime_error("argument kind for " +
                                                           std::string(row.name));
    if (inRegister(row.convention, kinds[i]) && registerCount < 3) {
      *registers[registerCount++] = args[i].word;
    } else if (row.convention == Convention::REGISTER) {
      onStack.insert(onStack.begin(), &args[i]);  // pushed in declaration order
    } else {
      onStack.push_back(&args[i]);  // pushed last declared first
    }
  }
  std::vector<uint32_t> words;
  for (const Arg* arg : onStack) pushWords(*arg, words);
  // More than eight stack words are refused before the copy into call.stack.
  if (words.size() > 8) throw std::runtime_error("too many stack words");
  call.stackCount = static_cast<uint32_t>(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) call.stack[i] = words[i];
  ThunkResult result{};
  callCatching(call, result);
  return result;
}

// For example "x87 control 0x027F, MXCSR 0x1F80"; the flags part appears only when flags were
// preset.
std::string describe(const FpuSetting& fpu) {
  std::string text = "x87 control " + hex(fpu.x87Control, 4) + ", MXCSR " + hex(fpu.mxcsr, 4);
  if (fpu.x87Flags) text += ", x87 flags " + hex(fpu.x87Flags, 2);
  return text;
}

// Doubles show 17 significant digits and their raw bits, so values that print alike, such as NaNs
// with different payloads, can still be told apart in a failure message.
std::string describe(const std::vector<Arg>& args) {
  std::string text;
  for (const Arg& arg : args) {
    if (!text.empty()) text += ", ";
    char part[64];
    switch (arg.kind) {
      case Arg::Kind::Int:
        std::snprintf(part, sizeof part, "%" PRId32, static_cast<int32_t>(arg.word));
        break;
      case Arg::Kind::Double: {
        const uint64_t bits = (uint64_t{arg.high} << 32) | arg.word;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        std::snprintf(part, sizeof part, "%.17g (0x%016" PRIX64 ")", v, bits);
        break;
      }
      case Arg::Kind::Single: {
        uint32_t bits;
        std::memcpy(&bits, &arg.f, sizeof bits);
        std::snprintf(part, sizeof part, "%.9gf (0x%08" PRIX32 ")", static_cast<double>(arg.f),
                      bits);
        break;
      }
      case Arg::Kind::Pointer:
        std::snprintf(part, sizeof part, "address %s", hex(arg.word, 8).c_str());
        break;
    }
    text += part;
  }
  return text;
}

// Names the trap address as module file name plus offset when the address lies in a loaded module;
// otherwise it stays an absolute address. The lookup does not change the module's reference count.
std::string describeTrap(const ThunkResult& r) {
  std::string where = hex(r.trapAddress, 8);
  HMODULE owner = nullptr;
  char path[MAX_PATH] = {};
  if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                             GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(r.trapAddress)),
                         &owner) &&
      GetModuleFileNameA(owner, path, sizeof path) > 0) {
    const char* name = std::strrchr(path, '\\');
    where = std::string(name ? name + 1 : path) + "+" +
            hex(r.trapAddress - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner)), 4);
  }
  return "raised exception " + hex(r.trapCode, 8) + " at " + where;
}

// Returns one message per broken rule. After a trap, only the trap is reported, since the
// registers then say nothing about the entry.
std::vector<std::string> conventionFaults(const EntryRow& row, const ThunkResult& r) {
  std::vector<std::string> faults;
  if (r.trapCode != 0) {
    faults.push_back(describeTrap(r));
    return faults;
  }
  auto expect = [&](bool holds, const std::string& what) {
    if (!holds) faults.push_back(what);
  };
  expect(r.removed == expectedRemoved(row), "removed " + std::to_string(r.removed) +
                                                " bytes of stack, not " +
                                                std::to_string(expectedRemoved(row)));
  expect(r.ebx == sentinelEbx && r.esi == sentinelEsi && r.edi == sentinelEdi &&
             r.ebp == sentinelEbp,
         "a preserved register changed");
  const bool floating = row.result == ResultKind::Double || row.result == ResultKind::Single;
  // A Double or Single result must leave exactly one value in ST0. Address, text and integer
  // results return in EAX and must leave the x87 stack empty.
  expect(r.x87Depth == (floating ? 1 : 0),
         "left " + std::to_string(r.x87Depth) + " values on the x87 stack");
  expect(r.x87Control == r.controlBefore, "x87 control word " + hex(r.controlBefore, 4) +
                                              " came back as " + hex(r.x87Control, 4));
  expect(r.mxcsr == r.mxcsrBefore,
         "MXCSR " + hex(r.mxcsrBefore, 4) + " came back as " + hex(r.mxcsr, 4));
  expect(((r.statusAfter ^ r.statusBefore) & x87FlagBits) == 0,
         "x87 flags " + hex(r.statusBefore & x87FlagBits, 4) + " came back as " +
             hex(r.statusAfter & x87FlagBits, 4));
  // The low six status bits are pending exceptions, and the same six control bits mask them. A
  // status bit set while its mask bit was clear before the call is a fault.
  expect((r.statusAfter & ~r.controlBefore & 0x3F) == 0,
         "an exception the host left unmasked is pending: status " + hex(r.statusAfter, 4));
  return faults;
}

StandIn& standIn() {
  static StandIn s = [] {
    StandIn loaded;
    loaded.library = LoadLibraryA("pasco_api.dll");
    if (!loaded.library) throw std::runtime_error("pasco_api.dll not found");
    auto get = [&](const char* name) {
      FARPROC p = GetProcAddress(loaded.library, name);
      if (!p) throw std::runtime_error(std::string("stand-in lacks ") + name);
      return p;
    };
    loaded.loadScenarioJson = reinterpret_cast<int (*)(const char*)>(get("SimLoadScenarioJson"));
    loaded.loadDefaultScenario = reinterpret_cast<void (*)()>(get("SimLoadDefaultScenario"));
    loaded.getCallLog = reinterpret_cast<int (*)(char*, int)>(get("SimGetCallLog"));
    loaded.clearCallLog = reinterpret_cast<void (*)()>(get("SimClearCallLog"));
    loaded.getLastError = reinterpret_cast<int (*)(char*, int)>(get("SimGetLastError"));
    return loaded;
  }();
  return s;
}

bool loadScenario(const std::string& json) {
  if (standIn().loadScenarioJson(json.c_str()) == 1) return true;
  char message[1000] = {};
  standIn().getLastError(message, sizeof message);
  ADD_FAILURE() << "scenario refused: " << message;
  return false;
}

// The first call with no buffer returns the length. The second fills length + 1 bytes including
// the terminator, which resize then drops.
std::string callLog() {
  const int length = standIn().getCallLog(nullptr, 0);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  standIn().getCallLog(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Splits on '\n'. A trailing newline adds no empty last line, and an empty log gives no lines, but
// an empty line between two newlines is kept.
std::vector<std::string> callLogLines() {
  std::vector<std::string> lines;
  const std::string text = callLog();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Channel 1 is absent, and the other channels give raw frames instead of signals. Only the product
// ID of the device at index 0 varies.
std::string voltageAndLightBench(int productId) {
  return R"({"handle": 7, "sleep": false, "devices": [{"index": 0, "productId": )" +
         std::to_string(productId) + R"(}],
  "channels": [
    {"exist": 1, "sensorName": "Voltage Sensor", "sampleSize": 4,
     "measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
     "frame": [165, 16, 39, 0, 0, 0, 0, 1, 2, 3]},
    {"exist": 0},
    {"exist": 1, "sensorName": "Light Sensor", "measurements": [{"name": "Light"}],
     "frame": [0, 255, 255, 135]}
  ]})";
}

// The same nine constants as constantBench in the conformance tests, without exist flags or sensor
// names.
const char* constantInputsBench() {
  return R"({"sleep": false, "handle": 5,
  "devices": [{"index": 0, "productId": 6}],
  "channels": [
    {"measurements": [{"name": "Voltage"}, {"name": "Current"}, {"name": "Power"}],
     "signals": [{"kind": "constant", "value": 100}, {"kind": "constant", "value": 101},
                 {"kind": "constant", "value": 102}]},
    {"measurements": [{"name": "Force"}, {"name": "Mass"}, {"name": "Weight"}],
     "signals": [{"kind": "constant", "value": 110}, {"kind": "constant", "value": 111},
                 {"kind": "constant", "value": 112}]},
    {"measurements": [{"name": "Light"}, {"name": "Blue"}, {"name": "Red"}],
     "signals": [{"kind": "constant", "value": 120}, {"kind": "constant", "value": 121},
                 {"kind": "constant", "value": 122}]}]})";
}

HMODULE loadModule() {
  standIn();
  HMODULE module = LoadLibraryA("modacq_pasco_usblink.dll");
  if (!module) throw std::runtime_error("modacq_pasco_usblink.dll did not load");
  return module;
}

void unloadModule(HMODULE module) { FreeLibrary(module); }

const void* entryByName(HMODULE module, const char* name) {
  return reinterpret_cast<const void*>(GetProcAddress(module, name));
}

// GetProcAddress takes an ordinal as a name pointer whose value is the ordinal itself.
const void* entryByOrdinal(HMODULE module, int ordinal) {
  return reinterpret_cast<const void*>(
      GetProcAddress(module, reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(ordinal))));
}

// Throws if the name is not in the table or not exported. Each convention fault becomes its own
// non-fatal failure naming the arguments and FPU setting, and the result is returned either way.
ThunkResult callChecked(HMODULE module, const std::string& name, const std::vector<Arg>& args,
                        FpuSetting fpu) {
  const EntryRow& row = entryRow(name);
  const void* entry = entryByName(module, row.name);
  if (!entry) throw std::runtime_error("no export " + name);
  const ThunkResult r = callEntry(entry, row, args, fpu);
  for (const std::string& fault : conventionFaults(row, r)) {
    ADD_FAILURE() << name << "(" << describe(args) << ") under " << describe(fpu) << ": "
                  << fault;
  }
  return r;
}

int32_t callInt(HMODULE module, const std::string& name, const std::vector<Arg>& args) {
  return static_cast<int32_t>(callChecked(module, name, args).eax);
}

double callDouble(HMODULE module, const std::string& name, const std::vector<Arg>& args) {
  return static_cast<double>(callChecked(module, name, args).st0);
}

// A null EAX gives "<null>", so a test compares strings instead of reading through a null pointer.
std::string callText(HMODULE module, const std::string& name, const std::vector<Arg>& args) {
  const char* text = reinterpret_cast<const char*>(callChecked(module, name, args).eax);
  return text ? std::string(text) : std::string("<null>");
}
