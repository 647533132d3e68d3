/*
 * At load generation 1 the tick follows presence; later, only absent inputs are reset, to
 * unticked.
 */
#include "tools/view/plot_choice.h"

namespace modacq_view {

bool choosePlotAtLoad(int generation, bool present, bool& chosen) {
  if (generation != 1 && present) return false;
  chosen = present;
  return true;
}

}  // namespace modacq_view
