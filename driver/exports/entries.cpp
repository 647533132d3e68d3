// The 111 exported entries, one per row of the entry table.
#include "driver/exports/entries.h"

#include "driver/acquisition/calibrated_input.h"
#include "driver/acquisition/sampling.h"
#include "driver/exports/entry_layer.h"
#include "driver/labels/identification.h"
#include "driver/labels/input_labels.h"
#include "driver/outputs/outputs.h"

#define ENTRY(name, ordinal, convention, layout, result, operation, fpu)                    \
  extern "C" ENTRY_RESULT_##result ENTRY_CONVENTION_##convention entry_##name(            \
      ENTRY_PARAMS_##convention##_##layout) {                                             \
    static modacq::ResultSlot<modacq::Result::result> slot;                               \
    return modacq::runEntry<modacq::Result::result, modacq::Fpu::fpu, &modacq::operation>( \
        slot ENTRY_ARGS_##layout);                                                        \
  }
// The entries hand their four-byte aligned double arguments to the always-inlined body by
// reference. Clang warns that a double& may then be read unaligned: x86 reads a double at any
// address, and reading the argument where the caller left it is the point of StackDouble.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Walign-mismatch"
#endif
#include "driver/exports/entry_table.h"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
#undef ENTRY
