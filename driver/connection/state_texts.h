// The texts the module's record keeps in place, and the room they are made for: the longest
// name the vendor library reports. Writing one of them into the record never allocates, but
// for a calibration file's label longer than any name.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "contract/driver_contract.h"

namespace modacq {

// The library reports names of at most this many bytes.
constexpr int nameBufferSize = 1000;

// A text of at most N bytes kept in place: for texts whose longest form is known.
template <std::size_t N> struct FixedText {
  std::size_t length = 0;
  char chars[N] = {};

  FixedText& operator=(std::string_view text) {
    length = text.size() < N ? text.size() : N;
    if (length > 0) std::memcpy(chars, text.data(), length);
    return *this;
  }
  std::size_t size() const { return length; }
  std::string_view view() const { return {chars, length}; }
  friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
};

// nead's text of an input: its label after its channel prefix, NUL-terminated, kept so that nead
// hands out a text without making it each time; made by driver/labels/prefixed_label.h for the label
// functions of driver/labels/input_labels.h only. In place when the label is no longer than the names
// the library reports, which is every label but a calibration file's longer ones; those are kept
// whole beside it.
struct PrefixedLabel {
  static constexpr std::size_t capacity = channelPrefixSize + nameBufferSize;
  bool made = false;
  char chars[capacity + 1] = {};
  std::string longer;
  const char* text() const { return longer.empty() ? chars : longer.c_str(); }
};

inline bool fitsInPlace(std::string_view label) {
  return label.size() <= PrefixedLabel::capacity - channelPrefixSize;
}

}  // namespace modacq
