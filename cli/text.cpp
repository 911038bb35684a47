// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Text from files and command lines on its way to a terminal or into JSON: a
// file may hold any bytes, and a terminal acts on escape sequences, so every
// byte outside printable ASCII is written as \xHH, and a quoted cell is cut to
// a short excerpt. A message for a UTF-8 terminal keeps its letters
// (MessageText): the translations write "č" and "„", a name may too.
#include <cstdint>
#include <cstdio>

#include "cli/cli.h"
#include "i18n/i18n.h"

namespace cli {

std::string Escaped(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7f) {
      out += ch;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    }
  }
  return out;
}

std::string MessageText(std::string_view s) {
  if (!i18n::Utf8()) return Escaped(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t k = 0; k < s.size();) {
    const auto b = static_cast<unsigned char>(s[k]);
    const std::size_t length = b >= 0xc2 && b <= 0xdf   ? 2
                               : b >= 0xe0 && b <= 0xef ? 3
                               : b >= 0xf0 && b <= 0xf4 ? 4
                                                        : 1;
    std::uint32_t code = length == 2 ? b & 0x1fu : length == 3 ? b & 0x0fu : b & 0x07u;
    bool whole = length > 1 && k + length <= s.size();
    for (std::size_t q = 1; whole && q < length; ++q) {
      const auto c = static_cast<unsigned char>(s[k + q]);
      whole = (c & 0xc0) == 0x80;
      code = code << 6 | (c & 0x3fu);
    }
    // Letters and symbols pass; the C1 controls, the line separators and
    // the marks that turn the direction of the text do not, nor anything
    // that is no character (overlong, surrogate, beyond U+10FFFF).
    const bool shown = whole && code >= 0xa0 && !(code >= 0xd800 && code <= 0xdfff) && code <= 0x10ffff &&
                       (length != 3 || code >= 0x800) && (length != 4 || code >= 0x10000) && code != 0x200e &&
                       code != 0x200f && !(code >= 0x2028 && code <= 0x202e) &&
                       !(code >= 0x2066 && code <= 0x2069);
    if (shown) {
      out.append(s.substr(k, length));
      k += length;
    } else {
      out += Escaped(s.substr(k, 1));
      ++k;
    }
  }
  return out;
}

std::string Quoted(std::string_view s) {
  constexpr std::size_t kExcerpt = 32;
  if (s.size() <= kExcerpt) return "\"" + Escaped(s) + "\"";
  return "\"" + Escaped(s.substr(0, kExcerpt)) + "\"... (" + std::to_string(s.size()) + " bytes)";
}

bool IsUtf8(std::string_view s) {
  std::size_t k = 0;
  while (k < s.size()) {
    const auto b = static_cast<unsigned char>(s[k]);
    // The length of the sequence and the smallest code point it may encode,
    // so that overlong forms and surrogates count as faults, as JSON sees them.
    int more;
    char32_t least;
    char32_t cp;
    if (b < 0x80) {
      ++k;
      continue;
    } else if (b >= 0xc2 && b <= 0xdf) {
      more = 1, least = 0x80, cp = b & 0x1f;
    } else if (b >= 0xe0 && b <= 0xef) {
      more = 2, least = 0x800, cp = b & 0x0f;
    } else if (b >= 0xf0 && b <= 0xf4) {
      more = 3, least = 0x10000, cp = b & 0x07;
    } else {
      return false;
    }
    if (s.size() - k <= static_cast<std::size_t>(more)) return false;
    for (int n = 1; n <= more; ++n) {
      const auto c = static_cast<unsigned char>(s[k + n]);
      if ((c & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3f);
    }
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    k += 1 + more;
  }
  return true;
}

}  // namespace cli
