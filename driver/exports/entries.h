// Declarations of the exported entries, for code that calls them directly (the native tests).
// In the Windows build each entry's symbol is its export name, undecorated.
#pragma once

#include <cstdint>

#include "driver/exports/entry_conventions.h"

#define ENTRY(name, ordinal, convention, layout, result, operation, fpu)                    \
  extern "C" ENTRY_RESULT_##result ENTRY_CONVENTION_##convention entry_##name(            \
      ENTRY_PARAMS_##convention##_##layout) ENTRY_SYMBOL(name);
#include "driver/exports/entry_table.h"
#undef ENTRY
