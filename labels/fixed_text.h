// A text of at most N bytes kept in place: for texts whose longest form is known, so that
// writing one never allocates.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace modacq {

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

}  // namespace modacq
