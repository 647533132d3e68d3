#include "tools/view/content_scroll.h"

#include <algorithm>

namespace modacq_view {

int clampedOffset(int offset, int content, int page) {
  return std::clamp(offset, 0, std::max(0, content - page));
}

int offsetShowing(int offset, int content, int page, int start, int end, int margin) {
  if (start >= offset && end <= offset + page) return clampedOffset(offset, content, page);
  const int length = end - start;
  // The margin only where the span and both margins fit the page.
  const int room = length + 2 * margin <= page ? margin : 0;
  int wanted = offset;
  if (length > page || start < offset) {
    wanted = start - room;
  } else {
    wanted = end + room - page;
  }
  return clampedOffset(wanted, content, page);
}

}  // namespace modacq_view
