// The names an interface can be given, and the driver's title and description that carry
// them. There are only a few, so each one's three texts are made when the module is compiled:
// naming the interface, at load or after a rescan, is three stores, and reading the title or
// the description is a load.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "contract/driver_contract.h"

namespace modacq {

// The description's fixed parts around the interface's name; the title's head is the contract's.
inline constexpr std::string_view detailHead = "DLL (32 bits) pour Velmoran,";
inline constexpr std::string_view detailTail = ", Orlanne, 17 f\xE9vrier 2016";

// The longest name of an interface that the module knows, with room to spare.
constexpr std::size_t productNameCapacity = 32;

// A NUL-terminated text of at most N bytes, joined from its parts at compile time.
template <std::size_t N> struct ConstantText {
  char chars[N + 1] = {};
  std::size_t length = 0;

  consteval ConstantText(std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts) {
      if (length + part.size() > N) throw "text longer than its room";  // fails to compile
      for (char c : part) chars[length++] = c;
    }
  }
  constexpr std::string_view view() const { return {chars, length}; }
};

struct InterfaceNaming {
  ConstantText<productNameCapacity> name;
  ConstantText<titleHead.size() + productNameCapacity> title;
  ConstantText<detailHead.size() + productNameCapacity + detailTail.size()> detail;

  consteval explicit InterfaceNaming(std::string_view interfaceName)
      : name{interfaceName},
        title{titleHead, interfaceName},
        detail{detailHead, interfaceName, detailTail} {}
};

// Before start-up and after unload the interface has the empty name; start-up names it
// " rien " until the scan finds one.
inline constexpr InterfaceNaming unnamedInterface{""};
inline constexpr InterfaceNaming noInterfaceFound{noInterfaceName};

// Names by the product ID the library reports.
struct ProductNaming {
  int32_t productId;
  InterfaceNaming naming;
};
inline constexpr ProductNaming productNamings[] = {
    {-1, InterfaceNaming{"rien"}},
    {0, InterfaceNaming{"rien, z\xE9ro"}},
    {1, InterfaceNaming{"USBLink (besoin firmware)"}},
    {2, InterfaceNaming{"Pasco USBLink"}},
    {3, InterfaceNaming{"Xplorer"}},
    {5, InterfaceNaming{"PowerLink"}},
    {6, InterfaceNaming{"XplorerGLX"}},
    {7, InterfaceNaming{"AirLink"}},
    {8, InterfaceNaming{"Spark"}},
    {9, InterfaceNaming{"SparkLink"}},
    {10, InterfaceNaming{"Digital Function Generator"}},
    {11, InterfaceNaming{"AirLink2"}},
};

// Looked up by position: a scan names the interface on every measurement-name read.
inline constexpr int32_t lowestNamedProductId = -1;
inline constexpr int32_t highestNamedProductId = 11;
inline constexpr auto namingByProductId = [] {
  std::array<const InterfaceNaming*, highestNamedProductId - lowestNamedProductId + 1> byId{};
  for (const ProductNaming& row : productNamings) {
    byId[static_cast<std::size_t>(row.productId - lowestNamedProductId)] = &row.naming;
  }
  return byId;
}();

// The naming of a product ID; none for IDs without a name, which leave the name as it was.
constexpr const InterfaceNaming* productNaming(int32_t productId) {
  if (productId < lowestNamedProductId || productId > highestNamedProductId) return nullptr;
  return namingByProductId[static_cast<std::size_t>(productId - lowestNamedProductId)];
}

}  // namespace modacq
