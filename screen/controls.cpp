// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Push buttons, check boxes and captions with a marked hot key.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "screen/screen.h"
#include "screen/mouse.h"

namespace {

// The part of a caption that names its hot key: from the first occurrence of
// key (case counts), ch characters or up to the end. Empty when key is absent.
struct Marked {
  std::string text;
  int dif = 0;  // pixel width of the caption before the marked part
};

Marked MarkedPart(const char* text, std::int8_t key, std::int8_t ch) {
  Marked m;
  if (key == 0 || ch <= 0) return m;
  const char* at = std::strchr(text, static_cast<char>(key));
  if (at == nullptr) return m;
  const std::string before(text, at);
  m.dif = textwidth(before.c_str());
  m.text.assign(at, std::min<std::size_t>(static_cast<std::size_t>(ch), std::strlen(at)));
  return m;
}

void DrawCross(const CCheckBut& box) {
  line(box.X + 1, box.Y + 1, box.X + 9, box.Y + 9);
  line(box.X + 9, box.Y + 1, box.X + 1, box.Y + 9);
}

}  // namespace

CButton::CButton(int x1, int y1, int x2, int y2, const char* text, std::int8_t key, std::int8_t ch)
    : X1(static_cast<std::int16_t>(x1)),
      X2(static_cast<std::int16_t>(x2)),
      Y1(static_cast<std::int16_t>(y1)),
      Y2(static_cast<std::int16_t>(y2)),
      Text(text),
      Key(key),
      CountHighlited(ch) {}

int CButton::Draw() {
  setcolor(BLACK);
  // A zero edge is worked out from the caption once and kept, so every later
  // drawing lands in the same place.
  if (X2 == 0) X2 = static_cast<std::int16_t>(X1 + textwidth(Text) + 20);
  if (Y2 == 0) Y2 = static_cast<std::int16_t>(Y1 + textheight(Text) + 20);
  rectangle(X1, Y1, X2, Y2);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  bar(X1 + 1, Y1 + 1, X2 - 1, Y2 - 1);
  const int deltax = (X2 - X1 - textwidth(Text)) / 2;
  const int deltay = (Y2 - Y1 - textheight(Text)) / 2;
  setcolor(BLACK);
  outtextxy(X1 + deltax, Y1 + deltay, Text);
  const Marked m = MarkedPart(Text, Key, CountHighlited);
  setcolor(WHITE);
  outtextxy(X1 + deltax + m.dif, Y1 + deltay, m.text.c_str());
  return X2 - X1;
}

std::int8_t CButton::Inside(int x, int y) const { return (X1 <= x && x <= X2 && Y1 <= y && y <= Y2) ? 1 : 0; }

CCheckBut::CCheckBut(int x, int y, std::int8_t checked)
    : X(static_cast<std::int16_t>(x)), Y(static_cast<std::int16_t>(y)), Checked(checked) {}

void CCheckBut::Draw() {
  setcolor(BLACK);
  rectangle(X, Y, X + 10, Y + 10);
  setfillstyle(SOLID_FILL, LIGHTGRAY);
  bar(X + 1, Y + 1, X + 9, Y + 9);
  if (Checked) DrawCross(*this);
}

void CCheckBut::Check() {
  // The box lies inside the mouse's range, so the cursor must not cover it
  // while the cross changes.
  Mouse.Hide();
  setcolor(BLACK);
  DrawCross(*this);
  Mouse.Display();
  Checked = 1;
}

void CCheckBut::Uncheck() {
  Mouse.Hide();
  setcolor(LIGHTGRAY);
  DrawCross(*this);
  Mouse.Display();
  Checked = 0;
}

std::int8_t CCheckBut::Inside(int x, int y) const {
  return (X <= x && x <= X + 10 && Y <= y && y <= Y + 10) ? 1 : 0;
}

void DrawText(int x1, int y1, const char* text, std::int8_t key, std::int8_t ch) {
  setcolor(BLACK);
  outtextxy(x1, y1, text);
  const Marked m = MarkedPart(text, key, ch);
  setcolor(WHITE);
  outtextxy(x1 + m.dif, y1, m.text.c_str());
}

void DrawBox(int x, int y, int width, int height) {
  setcolor(BLUE);
  setfillstyle(SOLID_FILL, WHITE);
  rectangle(x, y, x + width, y + height);
  rectangle(x + 1, y + 1, x + width - 1, y + height - 1);
  bar(x + 2, y + 2, x + width - 2, y + height - 2);
}
