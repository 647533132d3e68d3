/*
 * Orders rectangles for reading by cutting them recursively. readingOrder passes every index to
 * read. read asks cut for bands across, then for columns down, and recurses into each group in the
 * order cut returns them. Where neither direction splits the set, read sorts it by top, then by
 * left.
 */
#include "tools/view/reading_order.h"

#include <algorithm>

namespace modacq_view {

namespace {

using Indices = std::vector<std::size_t>;

// The groups between which a line across (across = true) or down passes, in order.
std::vector<Indices> cut(const std::vector<Area>& areas, Indices indices, bool across) {
  const auto start = [&](std::size_t i) { return across ? areas[i].top : areas[i].left; };
  const auto end = [&](std::size_t i) { return across ? areas[i].bottom : areas[i].right; };
  std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) { return start(a) < start(b); });
  std::vector<Indices> groups;
  // reached is the far edge of the group being built, and a rectangle starting at or past it opens
  // a new group. Example across, with (top, bottom) pairs (0,10), (5,20), (20,30): 5 < 10 joins
  // the first group and stretches reached to 20, then 20 >= 20 starts a second group, so the
  // result is {0,1} and {2}. Touching edges therefore separate groups.
  int reached = 0;
  for (const std::size_t i : indices) {
    if (groups.empty() || start(i) >= reached) {
      groups.emplace_back();
      reached = end(i);
    }
    groups.back().push_back(i);
    reached = std::max(reached, end(i));
  }
  return groups;
}

void read(const std::vector<Area>& areas, const Indices& indices, Indices& order) {
  if (indices.size() <= 1) {
    order.insert(order.end(), indices.begin(), indices.end());
    return;
  }
  // Bands across are tried before columns down. One group means no line passes between the
  // rectangles in that direction, so the other direction is tried.
  for (const bool across : {true, false}) {
    const std::vector<Indices> groups = cut(areas, indices, across);
    if (groups.size() > 1) {
      for (const Indices& group : groups) read(areas, group, order);
      return;
    }
  }
  // Reached only when the rectangles overlap both ways. stable_sort keeps equal top-left pairs in
  // input order.
  Indices rest = indices;
  std::stable_sort(rest.begin(), rest.end(), [&](std::size_t a, std::size_t b) {
    return areas[a].top != areas[b].top ? areas[a].top < areas[b].top : areas[a].left < areas[b].left;
  });
  order.insert(order.end(), rest.begin(), rest.end());
}

}  // namespace

std::vector<std::size_t> readingOrder(const std::vector<Area>& areas) {
  Indices all(areas.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  Indices order;
  read(areas, all, order);
  return order;
}

}  // namespace modacq_view
