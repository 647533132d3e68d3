// What every exported entry does between the host and the operation it reaches: the
// floating-point guard, the conversion of the host's arguments to the operation's, and the
// delivery of the result in the entry's own type and slot.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "driver/floating_point/exact_double.h"
#include "driver/connection/driver_state.h"
#include "driver/floating_point/fpu_guard.h"
#include "driver/exports/number_conversions.h"
#include "driver/labels/text_slot.h"

namespace modacq {

enum class Result { INT, TEXT, DOUBLE, SINGLE, PDOUBLE, PSINGLE };

template <Result K> struct HostResult;
template <> struct HostResult<Result::INT> { using type = int32_t; };
template <> struct HostResult<Result::TEXT> { using type = const char*; };
template <> struct HostResult<Result::DOUBLE> { using type = double; };
template <> struct HostResult<Result::SINGLE> { using type = float; };
template <> struct HostResult<Result::PDOUBLE> { using type = double*; };
template <> struct HostResult<Result::PSINGLE> { using type = float*; };

// What an entry keeps of its own between calls: its built text and number text, or its result
// slot. No other entry ever writes it.
template <Result K> struct ResultSlot {};
template <> struct ResultSlot<Result::TEXT> {
  TextSlot text;
  NumberText number;
};
template <> struct ResultSlot<Result::PDOUBLE> { double value = 0.0; };
template <> struct ResultSlot<Result::PSINGLE> { float value = 0.0f; };

namespace entry_detail {

template <class F> struct Signature;
template <class R, class... P> struct Signature<R (*)(P...)> {
  using Params = std::tuple<P...>;
  static constexpr bool takesSlot = (std::is_same_v<P, TextSlot&> || ...);
};

// Host argument to the operation's parameter: an index or an integer value from a double
// goes to the nearest integer; a text is first read as a number.
inline int32_t toInteger(int32_t v) { return v; }
// Inside the guard the x87 rounds to nearest, ties to even, with every exception masked, so
// one FISTP converts any value whose nearest integer fits 32 bits; everything else, NaNs
// included, stores the integer indefinite (INT32_MIN), and then the exact conversion, out of
// line, decides. The flags it may raise (inexact, invalid, denormal) are the module's, dropped
// on leaving.
[[gnu::always_inline]] inline int32_t guardedToInteger(const double& v) {
  int32_t integer;
  __asm__ volatile("fldl %1\n\tfistpl %0" : "=m"(integer) : "m"(v));
  if (integer != INT32_MIN) [[likely]] return integer;
  return doubleToInteger(v);
}
inline int32_t toInteger(const double& v) { return guardedToInteger(v); }
inline int32_t toInteger(const char* t) {
  const double value = textToNumber(t);
  return guardedToInteger(value);
}
inline double toDouble(double v) { return v; }
inline double toDouble(float v) { return v; }
inline double toDouble(const char* t) { return textToNumber(t); }
inline double toDouble(const double* p) { return *p; }

template <class P, class A> P toParam(const A& arg) {
  if constexpr (std::is_same_v<P, int32_t>) {
    return toInteger(arg);
  } else {
    return toDouble(arg);
  }
}

template <auto Op, class Slot, class... A, std::size_t... I>
auto callOp(Slot& slot, std::index_sequence<I...>, const A&... args) {
  using Sig = Signature<decltype(Op)>;
  if constexpr (Sig::takesSlot) {
    return Op(toParam<std::tuple_element_t<I, typename Sig::Params>>(args)..., slot.text);
  } else {
    return Op(toParam<std::tuple_element_t<I, typename Sig::Params>>(args)...);
  }
}

// A double result as the host receives it: rounded to a double by its store, and a signaling NaN
// quieted, as a load into ST0 would quiet it, so that the host gets the same bits on every
// machine and no invalid-operation flag. Only the high word is looked at in the common case.
inline double quietedNan(double x) {
  uint64_t bits = std::bit_cast<uint64_t>(x);
  if ((bits & 0x000FFFFFFFFFFFFFull) != 0) bits |= 0x0008000000000000ull;
  return std::bit_cast<double>(bits);
}
// In place, so that the result is checked in the memory it is then loaded from.
inline void deliverDoubleInPlace(double& x) {
  uint32_t high;
  std::memcpy(&high, reinterpret_cast<const char*>(&x) + 4, sizeof high);  // little-endian
  constexpr uint32_t exponent = 0x7FF00000u;
  if ((high & exponent) == exponent) [[unlikely]] x = quietedNan(x);
}

template <Result K, class R> typename HostResult<K>::type deliver(ResultSlot<K>& slot, R r) {
  if constexpr (K == Result::INT) {
    return r;
  } else if constexpr (K == Result::DOUBLE) {
    return static_cast<double>(r);  // made what the host receives on leaving the guard
  } else if constexpr (K == Result::SINGLE) {
    return narrowToSingle(static_cast<double>(r));
  } else if constexpr (K == Result::PDOUBLE) {
    slot.value = roundToDouble(static_cast<double>(r));
    return &slot.value;
  } else if constexpr (K == Result::PSINGLE) {
    slot.value = narrowToSingle(static_cast<double>(r));
    return &slot.value;
  } else if constexpr (std::is_same_v<R, const char*>) {
    return r;  // a label: constant, or built in this entry's own slot
  } else {
    slot.number = numberToText(static_cast<double>(r));
    return slot.number.chars;
  }
}

// Hides an argument's value from the optimiser until this point, so that no floating-point
// work on it is moved ahead of the guard. A double that becomes an integer needs no hold: the
// conversion reads it from memory in an asm statement of its own, which stays after the
// guard's.
template <class A> void holdUntilGuarded(A& arg) { __asm__ volatile("" : "+m"(arg)); }
template <class P, class A> void holdUnlessConverted(A& arg) {
  if constexpr (!(std::is_same_v<P, int32_t> && std::is_same_v<A, double>)) holdUntilGuarded(arg);
}
template <auto Op, class... A, std::size_t... I>
[[gnu::always_inline]] inline void holdArguments(std::index_sequence<I...>, A&... args) {
  using Params = typename Signature<decltype(Op)>::Params;
  (holdUnlessConverted<std::tuple_element_t<I, Params>>(args), ...);
}

template <class A> bool isMissing(A) { return false; }
inline bool isMissing(const double* p) { return p == nullptr; }

template <Result K> typename HostResult<K>::type fallback(ResultSlot<K>& slot) {
  if constexpr (K == Result::TEXT) {
    return "";
  } else if constexpr (K == Result::PDOUBLE || K == Result::PSINGLE) {
    return &slot.value;
  } else {
    return static_cast<typename HostResult<K>::type>(badIndexValue);
  }
}

}  // namespace entry_detail

// The host's floating-point state comes back last; a floating result is loaded into ST0
// before it, under the module's masks.
template <class T> [[gnu::always_inline]] inline T leaveGuard(const FpuState& host, T& result) {
  if constexpr (std::is_same_v<T, double>) {
    entry_detail::deliverDoubleInPlace(result);
    return leaveFpuGuardWith(host, result);
  } else if constexpr (std::is_floating_point_v<T>) {
    return leaveFpuGuardWith(host, result);
  } else {
    leaveFpuGuard(host);
    return result;
  }
}

// The entry table's fpu column: whether an entry runs under the floating-point guard.
enum class Fpu { GUARD, FREE };

// The body of every entry.
template <Result K, Fpu F, auto Op, class... A>
[[gnu::always_inline]] inline typename HostResult<K>::type runEntry(ResultSlot<K>& slot,
                                                                A&... args) {
  using namespace entry_detail;
  // An operation that computes nothing, reached with integer arguments or none: nothing between
  // the host and the result touches the floating-point state, which stays the host's.
  if constexpr (F == Fpu::FREE) {
    static_assert(K == Result::TEXT && (std::is_same_v<A, int32_t> && ...),
                  "only a text with integer arguments or none can go without the guard");
    return callOp<Op>(slot, std::index_sequence_for<A...>{}, args...);
  }
  const FpuState host = enterFpuGuard();
  holdArguments<Op>(std::index_sequence_for<A...>{}, args...);
  typename HostResult<K>::type result;
  try {
    constexpr bool valueByAddress = (std::is_same_v<A, const double*> || ...);
    bool missing = false;
    if constexpr (valueByAddress) {
      missing = (isMissing(args) || ...);
      // A value by address that is not there: nothing is called or stored.
      if (missing) result = deliver<K>(slot, static_cast<double>(badIndexValue));
    }
    if (!missing) {
      result = deliver<K>(slot, callOp<Op>(slot, std::index_sequence_for<A...>{}, args...));
    }
  } catch (...) {
    result = fallback<K>(slot);
  }
  return leaveGuard(host, result);
}

}  // namespace modacq
