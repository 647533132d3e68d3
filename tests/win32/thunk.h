// Calls an entry exactly as a host of any convention would: arguments in EAX, EDX, ECX and on
// the stack, sentinels in the registers the entry must preserve, the host's floating-point
// control words set and exception flags raised; then records what came back. A processor
// exception inside the call ends it early, through thunkRecover, with its code recorded.
#pragma once

#include <cstdint>

struct ThunkCall {
  const void* target;
  uint32_t eax, edx, ecx;
  uint32_t stackCount;  // 4-byte words pushed before the call
  uint32_t stack[8];    // stack[0] lies next to the return address
  uint16_t x87Control;  // set just before the call
  uint16_t x87Flags;    // x87 exception flags raised just before the call
  uint32_t mxcsr;       // set just before the call, flags included
};

struct ThunkResult {
  uint32_t eax, edx;
  uint32_t ebx, esi, edi, ebp;  // after the call; the sentinels below when preserved
  int32_t removed;              // bytes of stack the entry removed
  uint16_t statusBefore, statusAfter;  // x87 status word just before and just after
  uint16_t x87Control;                 // as the entry left it
  uint16_t controlBefore;              // as the processor reported it just before the call
  uint32_t mxcsr;                      // as the entry left it, flags included
  long double st0;                     // the value in ST0, at full register width
  int32_t x87Depth;                    // registers the entry left on the x87 stack
  uint32_t mxcsrBefore;                // as the processor reported it just before the call
  uint32_t trapCode;                   // the exception that ended the call, or 0
  uint32_t trapAddress;                // where it was raised
};

constexpr uint32_t sentinelEbx = 0xB0B0B0B0u;
constexpr uint32_t sentinelEsi = 0x51515151u;
constexpr uint32_t sentinelEdi = 0xD1D1D1D1u;
constexpr uint32_t sentinelEbp = 0xBEBEBEBEu;

extern "C" void callThunk(const ThunkCall* call, ThunkResult* result);
// Where an exception handler resumes a call that raised an exception: it resets the x87 and
// MXCSR to the thunk's own, unwinds to the thunk's caller and marks the x87 stack empty.
extern "C" void thunkRecover();
