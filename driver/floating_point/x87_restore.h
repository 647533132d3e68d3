// Giving a caller its x87 state back after the module's own x87 work: used by the entries'
// floating-point guard (driver/floating_point/fpu_guard.h) and by the decimal reader's division
// (parse_decimal.cpp), which both run under a control word of their own.
#pragma once

#include <cstdint>

namespace modacq {

// The x87 status bits given back as the caller had them: the six exception flags, the stack
// fault, the summary bit and its busy copy.
constexpr uint16_t x87FlagBits = 0x80FF;

}  // namespace modacq

// Gives the caller its x87 status flags and control word back. Three cases, cheapest first:
// the flags are already the caller's (then only a differing control word is loaded); the caller
// had none (one FNCLEX); otherwise the environment is stored, its control and status words set
// to the caller's, and loaded again, which leaves the register stack alone and raises nothing
// even when a restored flag is unmasked.
#define MODACQ_X87_RESTORE_HOST                  \
  "fnstsw %%ax\n\t"                              \
  "xorw %[hostStatus], %%ax\n\t"                 \
  "testw %[flagBits], %%ax\n\t"                  \
  "jz 1f\n\t"                                    \
  "testw %[flagBits], %[hostStatus]\n\t"         \
  "jnz 2f\n\t"                                   \
  "fnclex\n"                                     \
  "1:\n\t"                                       \
  "cmpw %[ownControl], %[hostControl]\n\t"       \
  "je 3f\n\t"                                    \
  "fldcw %[hostControl]\n\t"                     \
  "jmp 3f\n"                                     \
  "2:\n\t"                                       \
  "fnstenv %[environment]\n\t"                   \
  "movw %[hostControl], %%ax\n\t"                \
  "movw %%ax, %[environment]\n\t"                \
  "movw 4+%[environment], %%ax\n\t"              \
  "andw %[keptBits], %%ax\n\t"                   \
  "movw %[hostStatus], %%dx\n\t"                 \
  "andw %[flagBits], %%dx\n\t"                   \
  "orw %%dx, %%ax\n\t"                           \
  "movw %%ax, 4+%[environment]\n\t"              \
  "fldenv %[environment]\n"                      \
  "3:\n\t"

// Its operands: the caller's control and status words as stored on entry, 28 bytes for the
// environment, and the control word loaded meanwhile (a constant). Clobbers EAX and EDX.
#define MODACQ_X87_RESTORE_OPERANDS(control, status, buffer, own)                        \
  [hostStatus] "m"(status), [hostControl] "m"(control), [environment] "m"(buffer),       \
      [flagBits] "i"(::modacq::x87FlagBits),                                              \
      [keptBits] "i"(static_cast<uint16_t>(~::modacq::x87FlagBits)), [ownControl] "i"(own)
#define MODACQ_X87_RESTORE_CLOBBERS "eax", "edx", "cc", "memory"
