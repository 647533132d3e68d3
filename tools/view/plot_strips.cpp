#include "tools/view/plot_strips.h"

#include <algorithm>

namespace modacq_view {

StripStack stackStrips(int top, int bottom, int count, int minimumHeight, int gap) {
  StripStack stack;
  if (count <= 0) return stack;
  minimumHeight = std::max(minimumHeight, 1);
  gap = std::max(gap, 0);
  const int room = std::max(bottom - top, 0);
  // n strips take n * minimumHeight + (n - 1) * gap at least.
  const int atOnce = std::clamp((room + gap) / (minimumHeight + gap), 1, count);
  const int heights = std::max(room - (atOnce - 1) * gap, minimumHeight * atOnce);
  int y = top;
  for (int i = 0; i < count; ++i) {
    // Strips that scroll are all of one height, so that each move brings whole strips.
    const int extra = atOnce == count && i < heights % atOnce ? 1 : 0;
    const int height = heights / atOnce + extra;
    stack.bands.push_back({y, y + height});
    y += height + gap;
  }
  stack.height = stack.bands.back().bottom - top;
  stack.view = atOnce == count ? room : std::min(room, stack.bands[atOnce - 1].bottom - top);
  return stack;
}

int furthestScroll(const StripStack& stack) { return std::max(0, stack.height - stack.view); }

int clampedScroll(int scrolled, const StripStack& stack) {
  return std::clamp(scrolled, 0, furthestScroll(stack));
}

int scrolledBy(StripMove move, int scrolled, const StripStack& stack) {
  if (stack.bands.empty()) return 0;
  scrolled = clampedScroll(scrolled, stack);
  const int first = stack.bands.front().top;
  const int pitch = stack.bands.size() > 1 ? stack.bands[1].top - first : stack.height;
  // As many whole strips as the view holds, at least one: k strips take k pitches less a gap.
  const int gap = pitch - (stack.bands.front().bottom - first);
  const int page = std::max(1, (stack.view + gap) / pitch) * pitch;
  int wanted = scrolled;
  switch (move) {
    case StripMove::previous:
      wanted = 0;
      for (const Band& band : stack.bands) {
        if (band.top - first < scrolled) wanted = band.top - first;
      }
      break;
    case StripMove::next:
      wanted = stack.height;
      for (auto band = stack.bands.rbegin(); band != stack.bands.rend(); ++band) {
        if (band->top - first > scrolled) wanted = band->top - first;
      }
      break;
    case StripMove::pageUp: wanted = scrolled - page; break;
    case StripMove::pageDown: wanted = scrolled + page; break;
    case StripMove::first: wanted = 0; break;
    case StripMove::last: wanted = stack.height; break;
  }
  return clampedScroll(wanted, stack);
}

}  // namespace modacq_view
