// How far a window's content is scrolled, one direction at a time: the content longer than the
// client (the page) scrolls, never past its ends, and a control given the focus is brought into
// view. Portable: the main window's Win32 layout applies it across and down.
#pragma once

namespace modacq_view {

// The offset kept within what the content has: from 0 to content - page.
int clampedOffset(int offset, int content, int page);

// The offset that shows the span [start, end) of the content (in the content's coordinates)
// whole, moving as little as it can and leaving `margin` beside it where the page has room; a
// span longer than the page shows its beginning. Unchanged when the span is already in view.
int offsetShowing(int offset, int content, int page, int start, int end, int margin);

}  // namespace modacq_view
