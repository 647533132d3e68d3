// Reading order, from the controls' rectangles alone: the order in which a page is read, top to
// bottom and left to right, region by region, which a window's tab order must follow (the
// window's keyboard check holds its running controls to it). Portable.
//
// The rectangles are cut recursively, as a page's blocks are (an X-Y cut): first into bands
// across, wherever a horizontal line passes between them without crossing one; a band that
// cannot be cut so is cut into columns down, wherever a vertical line passes between them, read
// left to right; each band and each column is then cut again in the same way. What can be cut
// no further (rectangles that overlap both ways) is read by its tops, then its lefts. So a plot
// beside the table's rows is a column of its own, read after the whole table, and buttons side
// by side in one row are read left to right.
#pragma once

#include <cstddef>
#include <vector>

namespace modacq_view {

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The indices of `areas` in reading order.
std::vector<std::size_t> readingOrder(const std::vector<Area>& areas);

}  // namespace modacq_view
