// What the module answers whatever its state: the number of inputs, the fixed results, the
// labels' channel prefixes and the label of an input without sensor. Programs that call the
// module (the probe) read its answers by these, so they live apart from the module's state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace modacq {

constexpr int inputCount = 9;  // three measurements on each of three channels
constexpr int channelCount = 3;

// Fixed results of the operations.
constexpr int32_t badIndexValue = -777;      // an index outside the accepted range
constexpr int32_t refusedValue = 777;        // an output or line operation with nothing to report
constexpr int32_t absentChannelValue = -33;  // an input whose channel carries no sensor

// The prefix of the labels of each channel's inputs.
inline constexpr std::string_view channelPrefixes[channelCount] = {"C0:", "C1:", "C2:"};
constexpr std::size_t channelPrefixSize = 3;
static_assert(channelPrefixes[0].size() == channelPrefixSize &&
              channelPrefixes[1].size() == channelPrefixSize &&
              channelPrefixes[2].size() == channelPrefixSize);

// The label of an input whose channel carries no sensor; a literal, so its data is
// NUL-terminated.
inline constexpr std::string_view absentChannelLabel = "--";

}  // namespace modacq
