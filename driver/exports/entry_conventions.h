// How the conventions, argument layouts and result kinds of the entry table become C
// declarations.
#pragma once

#include <cstdint>

#if defined(__i386__) && defined(_WIN32)
// regparm(3) places the first three integer-class arguments in EAX, EDX and ECX; with stdcall
// the entry removes its stack arguments, which for the register convention are only doubles
// and singles.
#define ENTRY_CONVENTION_REGISTER __attribute__((regparm(3), stdcall))
#define ENTRY_CONVENTION_STDCALL __attribute__((stdcall))
#define ENTRY_CONVENTION_CDECL __attribute__((cdecl))
// Each entry's symbol is its export name, free of the stdcall "@N" decoration.
#define ENTRY_SYMBOL(name) __asm__("_" #name)
#else
#define ENTRY_CONVENTION_REGISTER
#define ENTRY_CONVENTION_STDCALL
#define ENTRY_CONVENTION_CDECL
#define ENTRY_SYMBOL(name)
#endif

#define ENTRY_RESULT_INT int32_t
#define ENTRY_RESULT_TEXT const char*
#define ENTRY_RESULT_DOUBLE double
#define ENTRY_RESULT_SINGLE float
#define ENTRY_RESULT_PDOUBLE double*
#define ENTRY_RESULT_PSINGLE float*

// A double argument as the caller leaves it on the stack, four-byte aligned: declared so, the
// entry reads it where it lies instead of first copying it to an eight-byte aligned place.
// Same size and passing as a double.
typedef double StackDouble __attribute__((aligned(4)));

// Parameters in C declaration order. The register convention pushes stack arguments in
// declaration order, the reverse of C's: with two doubles the value lies next to the return
// address, so the C declaration names it first.
#define ENTRY_PARAMS_REGISTER_V void
#define ENTRY_PARAMS_REGISTER_I int32_t index
#define ENTRY_PARAMS_REGISTER_II int32_t index, int32_t value
#define ENTRY_PARAMS_REGISTER_ID int32_t index, StackDouble value
#define ENTRY_PARAMS_REGISTER_IP int32_t index, const double* value
#define ENTRY_PARAMS_REGISTER_D StackDouble index
#define ENTRY_PARAMS_REGISTER_DD StackDouble value, StackDouble index
#define ENTRY_PARAMS_REGISTER_X8 double
#define ENTRY_PARAMS_STACK_V void
#define ENTRY_PARAMS_STACK_I int32_t index
#define ENTRY_PARAMS_STACK_II int32_t index, int32_t value
#define ENTRY_PARAMS_STACK_ID int32_t index, StackDouble value
#define ENTRY_PARAMS_STACK_IF int32_t index, float value
#define ENTRY_PARAMS_STACK_D StackDouble index
#define ENTRY_PARAMS_STACK_DD StackDouble index, StackDouble value
#define ENTRY_PARAMS_STACK_S const char* index
#define ENTRY_PARAMS_STACK_SS const char* index, const char* value
#define ENTRY_PARAMS_STACK_X4 int32_t
#define ENTRY_PARAMS_STACK_X8 double
#define ENTRY_PARAMS_STDCALL_V ENTRY_PARAMS_STACK_V
#define ENTRY_PARAMS_STDCALL_I ENTRY_PARAMS_STACK_I
#define ENTRY_PARAMS_STDCALL_II ENTRY_PARAMS_STACK_II
#define ENTRY_PARAMS_STDCALL_ID ENTRY_PARAMS_STACK_ID
#define ENTRY_PARAMS_STDCALL_IF ENTRY_PARAMS_STACK_IF
#define ENTRY_PARAMS_STDCALL_D ENTRY_PARAMS_STACK_D
#define ENTRY_PARAMS_STDCALL_DD ENTRY_PARAMS_STACK_DD
#define ENTRY_PARAMS_STDCALL_S ENTRY_PARAMS_STACK_S
#define ENTRY_PARAMS_STDCALL_SS ENTRY_PARAMS_STACK_SS
#define ENTRY_PARAMS_STDCALL_X4 ENTRY_PARAMS_STACK_X4
#define ENTRY_PARAMS_CDECL_V ENTRY_PARAMS_STACK_V
#define ENTRY_PARAMS_CDECL_I ENTRY_PARAMS_STACK_I
#define ENTRY_PARAMS_CDECL_II ENTRY_PARAMS_STACK_II
#define ENTRY_PARAMS_CDECL_ID ENTRY_PARAMS_STACK_ID
#define ENTRY_PARAMS_CDECL_IF ENTRY_PARAMS_STACK_IF
#define ENTRY_PARAMS_CDECL_D ENTRY_PARAMS_STACK_D
#define ENTRY_PARAMS_CDECL_DD ENTRY_PARAMS_STACK_DD
#define ENTRY_PARAMS_CDECL_S ENTRY_PARAMS_STACK_S
#define ENTRY_PARAMS_CDECL_SS ENTRY_PARAMS_STACK_SS

// The arguments handed on to the operation; ignored ones are not.
#define ENTRY_ARGS_V
#define ENTRY_ARGS_I , index
#define ENTRY_ARGS_II , index, value
#define ENTRY_ARGS_ID , index, value
#define ENTRY_ARGS_IF , index, value
#define ENTRY_ARGS_IP , index, value
#define ENTRY_ARGS_D , index
#define ENTRY_ARGS_DD , index, value
#define ENTRY_ARGS_S , index
#define ENTRY_ARGS_SS , index, value
#define ENTRY_ARGS_X4
#define ENTRY_ARGS_X8
