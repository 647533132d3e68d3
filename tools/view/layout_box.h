// A control's place in its window, in pixels: what the layouts computed apart from their
// windows give. Portable.
#pragma once

namespace modacq_view {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
};

}  // namespace modacq_view
