/*
 * Implements callThunk in assembly and keeps its working state in static data shared by every
 * call. It saves the callee-saved registers plus its own x87 control word and MXCSR, then pushes
 * the call's stack words and loads the requested control word and MXCSR; nonzero x87Flags are ORed
 * into the status word through fnstenv and fldenv. It records status, control and MXCSR, loads the
 * sentinels into EBX, EBP, EDI and ESI, and calls the target. Afterwards it stores the registers,
 * the stack bytes removed, the status, control and MXCSR, and restores its own control state. It
 * then stores ST0 and pops whatever the entry left on the x87 stack; thunkRecover rejoins at the
 * final restore of ESP and the saved registers.
 */
#include "tests/win32/thunk.h"

#include <cstddef>

// The assembly reads ThunkCall at fixed offsets. The push loop runs ECX from stackCount down to 1
// and reads [esi+16+ecx*4], so stackCount 2 pushes stack[1] at 24 first and stack[0] at 20 last,
// which leaves stack[0] next to the return address.
static_assert(offsetof(ThunkCall, stackCount) == 16 && offsetof(ThunkCall, stack) == 20 &&
              offsetof(ThunkCall, x87Control) == 52 && offsetof(ThunkCall, x87Flags) == 54 &&
              offsetof(ThunkCall, mxcsr) == 56);
// The assembly stores ThunkResult at these offsets. x87Depth is the TOP field (status bits 11 to
// 13) before minus after, masked to 7: TOP 0 before and 7 after one load gives (0-7)&7 = 1.
static_assert(offsetof(ThunkResult, removed) == 24 && offsetof(ThunkResult, statusBefore) == 28 &&
              offsetof(ThunkResult, x87Control) == 32 && offsetof(ThunkResult, controlBefore) == 34 &&
              offsetof(ThunkResult, mxcsr) == 36 && offsetof(ThunkResult, st0) == 40 &&
              offsetof(ThunkResult, x87Depth) == 52 && offsetof(ThunkResult, mxcsrBefore) == 56);

// Registers cannot be trusted across the call, so the thunk keeps its own state in memory.
__asm__(R"(
  .intel_syntax noprefix
  .data
  .balign 4
thunk_result:        .long 0
thunk_target:        .long 0
thunk_saved_esp:     .long 0
thunk_esp_at_call:   .long 0
thunk_eax:           .long 0
thunk_edx:           .long 0
thunk_own_control:   .long 0
thunk_own_mxcsr:     .long 0
thunk_environment:   .space 28

  .text
  .globl _callThunk
_callThunk:
  push ebp
  push ebx
  push esi
  push edi
  mov esi, [esp + 20]
  mov edi, [esp + 24]
  mov [thunk_result], edi
  mov [thunk_saved_esp], esp
  fnstcw [thunk_own_control]
  stmxcsr [thunk_own_mxcsr]
  mov eax, [esi]
  mov [thunk_target], eax

  mov ecx, [esi + 16]
1:
  test ecx, ecx
  jz 2f
  push dword ptr [esi + 16 + ecx * 4]
  dec ecx
  jmp 1b
2:
  fnclex
  fldcw [esi + 52]
  ldmxcsr [esi + 56]
  movzx eax, word ptr [esi + 54]
  test eax, eax
  jz 5f
  fnstenv [thunk_environment]
  or word ptr [thunk_environment + 4], ax
  fldenv [thunk_environment]
5:
  fnstsw ax
  mov [edi + 28], ax
  fnstcw [edi + 34]
  stmxcsr [edi + 56]
  mov [thunk_esp_at_call], esp
  mov eax, [esi + 4]
  mov edx, [esi + 8]
  mov ecx, [esi + 12]
  mov ebx, 0xB0B0B0B0
  mov ebp, 0xBEBEBEBE
  mov edi, 0xD1D1D1D1
  mov esi, 0x51515151
  call [thunk_target]

  mov [thunk_eax], eax
  mov [thunk_edx], edx
  mov eax, edi
  mov edi, [thunk_result]
  mov [edi + 16], eax
  mov [edi + 8], ebx
  mov [edi + 12], esi
  mov [edi + 20], ebp
  mov eax, [thunk_eax]
  mov [edi + 0], eax
  mov eax, [thunk_edx]
  mov [edi + 4], eax
  mov eax, esp
  sub eax, [thunk_esp_at_call]
  mov [edi + 24], eax
  fnstsw ax
  mov [edi + 30], ax
  fnstcw [edi + 32]
  stmxcsr [edi + 36]

  fnclex
  fldcw [thunk_own_control]
  ldmxcsr [thunk_own_mxcsr]
  movzx eax, word ptr [edi + 28]
  shr eax, 11
  movzx ecx, word ptr [edi + 30]
  shr ecx, 11
  sub eax, ecx
  and eax, 7
  mov [edi + 52], eax
  test eax, eax
  jz 4f
  fstp tbyte ptr [edi + 40]
3:
  dec eax
  jz 4f
  fstp st(0)
  jmp 3b
4:
  mov esp, [thunk_saved_esp]
  pop edi
  pop esi
  pop ebx
  pop ebp
  ret

  .globl _thunkRecover
_thunkRecover:
  fninit
  fldcw [thunk_own_control]
  ldmxcsr [thunk_own_mxcsr]
  mov edi, [thunk_result]
  mov dword ptr [edi + 52], 0
  jmp 4b
  .att_syntax prefix
)");
