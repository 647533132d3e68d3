// What a program that loads the driver may know of it, and what the driver itself is held to:
// its file name and the vendor library's, the number of inputs, the fixed results, the channel
// prefixes of the labels, the label of an input without sensor, and how the title names the
// interface. The driver's rooms and the tools both read these from here; the tools include
// nothing else of the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace modacq {

inline constexpr std::string_view driverFileName = "modacq_pasco_usblink.dll";
inline constexpr std::wstring_view driverFileNameWide = L"modacq_pasco_usblink.dll";
inline constexpr std::wstring_view vendorLibraryNameWide = L"pasco_api.dll";

constexpr int inputCount = 9;  // three measurements on each of three channels
constexpr int channelCount = 3;
constexpr int measurementsPerChannel = inputCount / channelCount;
constexpr int highestInput = inputCount - 1;

constexpr int channelOfInput(int index) { return index / measurementsPerChannel; }
constexpr int measurementOfInput(int index) { return index % measurementsPerChannel; }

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

// The title is this head followed by the interface's name; the name " rien " says that no
// interface answered at load.
inline constexpr std::string_view titleHead = "Velmoran";
inline constexpr std::string_view noInterfaceName = " rien ";

}  // namespace modacq
