// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: core (build/include/core); it includes no header of a floor above.
// Included before every source of the web build: Debian's Emscripten comes
// with a libc++ older than its compiler, without std::bit_cast (the compiler's
// builtin provides it) and without the range algorithms the program uses.
#pragma once

#include <algorithm>
#include <bit>
#include <iterator>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
template <class In, class Out>
struct in_out_result {
  In in;
  Out out;
};
template <class Range, class Out>
constexpr auto copy(Range&& r, Out out) {
  auto first = std::begin(r);
  const auto last = std::end(r);
  for (; first != last; ++first, ++out) *out = *first;
  return in_out_result<decltype(first), Out>{first, out};
}
}  // namespace std::ranges
#endif
