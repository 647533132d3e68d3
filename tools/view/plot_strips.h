// The plot's strips stacked one above the other in the plot's height, and how they scroll when
// even at their smallest they do not all fit. Portable.
#pragma once

#include <vector>

namespace modacq_view {

struct Band {
  int top = 0;
  int bottom = 0;  // one past the band's last row
};

struct StripStack {
  std::vector<Band> bands;  // top to bottom, one per strip, as they stand before any scrolling
  int height = 0;           // from the first band's top to the last one's bottom
  int view = 0;             // the rows they are seen in, from the first band's top
};

// count strips stacked from top with gap pixels between them, every one drawn, none lower than
// minimumHeight. When they all fit between top and bottom they fill it, all of one height (the
// first ones a pixel taller when it does not divide); when not, they are as many as fit at once
// stretched to fill that height, and the others follow below, to be scrolled to. The view is
// then those strips' height, a few rows short of bottom at most, so that a move by whole strips
// shows whole strips.
StripStack stackStrips(int top, int bottom, int count, int minimumHeight, int gap);

// How far the strips scroll in their view: from 0 (the first band at the view's top) to where
// the last band's bottom meets the view's bottom.
int furthestScroll(const StripStack& stack);
int clampedScroll(int scrolled, const StripStack& stack);

enum class StripMove { previous, next, pageUp, pageDown, first, last };

// Where a move brings the strips scrolled by `scrolled` rows: previous and next to the strip
// above or below the one at the view's top (its top at the view's top), a page by as many whole
// strips as the view holds, first and last to either end.
int scrolledBy(StripMove move, int scrolled, const StripStack& stack);

}  // namespace modacq_view
