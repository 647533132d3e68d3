/*
 * Builds plot tick labels: plot_scale's tick text, widened to UTF-16, with the language's decimal
 * separator.
 */
#include "tools/view/view_format.h"

#include "tools/view/plot_scale.h"

namespace modacq_view {

std::wstring tickLabel(double value, double step, modacq_client::Language language) {
  const std::wstring text = modacq_client::widened(tickText(value, step));
  return modacq_client::withDecimalSeparator(text, language);
}

}  // namespace modacq_view
