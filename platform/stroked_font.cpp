// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The .jhf reader.
#include "platform/stroked_font.h"

#include <cstddef>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// The Hershey baseline lies 9 units below the coordinate origin "R".
constexpr int kBaseline = 9;
constexpr int kFirstCharacter = 32;

// Glyph data may run on over several lines; line breaks inside it are not part
// of it.
class GlyphReader {
 public:
  explicit GlyphReader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    return pos_ >= text_.size();
  }

  // A fixed-width field on the current line.
  std::optional<std::string_view> Field(std::size_t width) {
    if (pos_ + width > text_.size()) return std::nullopt;
    const std::string_view f = text_.substr(pos_, width);
    if (f.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    pos_ += width;
    return f;
  }

  std::optional<char> DataCharacter() {
    while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r')) ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    return text_[pos_++];
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<int> Count(std::string_view field) {
  int n = 0;
  bool digits = false;
  for (char c : field) {
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  return n;
}

std::optional<int> Coordinate(char c) {
  if (c < ' ' || c > '~') return std::nullopt;
  return c - 'R';
}

std::optional<StrokedGlyph> ReadGlyph(GlyphReader& in) {
  if (!in.Field(5)) return std::nullopt;  // the glyph number is not needed
  const auto count_field = in.Field(3);
  if (!count_field) return std::nullopt;
  const auto pairs = Count(*count_field);
  if (!pairs || *pairs < 1) return std::nullopt;
  StrokedGlyph g;
  int left = 0;
  std::vector<StrokePoint> stroke;
  for (int k = 0; k < *pairs; ++k) {
    const auto a = in.DataCharacter();
    const auto b = in.DataCharacter();
    if (!a || !b) return std::nullopt;
    if (k > 0 && *a == ' ' && *b == 'R') {
      if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
      stroke.clear();
      continue;
    }
    const auto u = Coordinate(*a), v = Coordinate(*b);
    if (!u || !v) return std::nullopt;
    if (k == 0) {
      left = *u;
      g.width = *v - *u;
    } else {
      stroke.push_back({*u - left, kBaseline - *v});
    }
  }
  if (!stroke.empty()) g.strokes.push_back(std::move(stroke));
  return g;
}

}  // namespace

std::optional<StrokedFont> ParseJhf(std::string_view text) {
  StrokedFont font;
  GlyphReader in(text);
  for (std::size_t c = kFirstCharacter; !in.AtEnd(); ++c) {
    auto g = ReadGlyph(in);
    if (!g) return std::nullopt;
    if (c < font.glyphs.size()) font.glyphs[c] = std::move(*g);
  }
  return font;
}

std::optional<StrokedFont> LoadJhf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) return std::nullopt;
  return ParseJhf(text.str());
}

}  // namespace platform
