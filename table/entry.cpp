// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Typing numbers into the cursor cell and the dimension prompt.
//
// The first digit after any command replaces the old value, the following ones
// are appended while the value has room: three digits in a data cell, five in
// a margin. The next command closes the number (JeCislof), which brings the
// margins of the cursor's row and column and the properties panel up to date.
#include <cstdint>

#include "platform/console.h"
#include "platform/graphics.h"
#include "screen/kit.h"
#include "table/view.h"

std::int16_t pokrac = 0;
std::int8_t JeCislo = 0;

namespace {

// The value after one more digit. An assignment task holds 0 and 1 only, each
// digit replacing the last; otherwise a digit is appended only while the value
// is below the bound, so 0, 0, 5, 7 still gives 57.
std::int32_t NextValue(std::int32_t c, int key, std::int16_t p, std::int32_t bound) {
  if (Nastaveni[Prirazovaci] != 0) return (key == 0 || key == 1) ? key : c;
  if (p == 0) return key;
  return c < bound ? 10 * c + key : c;
}

void YellowBar(const ScreenRect& r) {
  setfillstyle(SOLID_FILL, YELLOW);
  bar(r.x1, r.y1, r.x2, r.y2);
}

}  // namespace

void Cislo(int x, int y, int key, std::int16_t& p) {
  CTabulka& t = Tabulka;
  if (x == kMargin || y == kMargin) {
    CBunka& cell = t.Tab[y][x];
    cell.X = NextValue(cell.X, key, p, 10000);
    const int sx = x == kMargin ? t.DimX0 : x - t.MovedX;
    const int sy = x == kMargin ? y - t.MovedY : t.DimY0;
    YellowBar(CellAt(t, sx, sy).MarginInside());
    cell.Vypis(sx, sy, 1, x, y);
  } else {
    CBunka& cell = t.Tab[y][x];
    const ShownCell shown = CellAt(t, x - t.MovedX, y - t.MovedY);
    switch (cell.Focused) {
      case FieldC:
        cell.C = static_cast<std::uint16_t>(NextValue(cell.C, key, p, 100));
        YellowBar(shown.Inside(FieldC));
        break;
      case FieldP:
        cell.P = static_cast<std::uint16_t>(NextValue(cell.P, key, p, 100));
        YellowBar(shown.Inside(FieldP));
        break;
      case FieldM:
        cell.M = static_cast<std::uint16_t>(NextValue(cell.M, key, p, 100));
        YellowBar(shown.Inside(FieldM));
        break;
      case FieldX:
        cell.X = NextValue(cell.X, key, p, 100);
        YellowBar(shown.Inside(FieldX));
        break;
      default:
        break;
    }
    cell.Vypis(x - t.MovedX, y - t.MovedY, 0, 0, 0);
  }
  if (p == 0) JeCislo = 1;
  p = 1;
}

void JeCislof() {
  CTabulka& t = Tabulka;
  if (JeCislo == 1 && pokrac == 0) {
    JeCislo = 0;
    // Drawn over what is there, so that a solved task's margins turn red or
    // black as the typed allocations now add up or not.
    if (t.Selected.Y != kMargin)
      t.Tab[t.Selected.Y][kMargin].Vypis(t.DimX0, t.Selected.Y - t.MovedY, 1, kMargin, t.Selected.Y);
    if (t.Selected.X != kMargin)
      t.Tab[kMargin][t.Selected.X].Vypis(t.Selected.X - t.MovedX, t.DimY0, 1, t.Selected.X, kMargin);
  }
  t.Vlastnosti();
}

namespace {

// The prompt's four digit places: tens and units of the first number (the
// suppliers), then of the second (the consumers).
constexpr int kFirstTens = 287;
constexpr int kFirstUnits = 297;
constexpr int kFirstDone = 307;
constexpr int kSecondTens = 337;
constexpr int kAllDone = 357;
constexpr int kDigitY = 164;

struct TwoDigits {
  int tens = 0;
  int units = 0;
  int Value() const {
    const int v = 10 * tens + units;
    return v < 1 ? 1 : (v > kMaxDim ? kMaxDim : v);
  }
};

bool IsTensPlace(int pos) { return pos == kFirstTens || pos == kSecondTens; }

int& DigitAt(int pos, TwoDigits& first, TwoDigits& second) {
  TwoDigits& n = pos < 317 ? first : second;
  return IsTensPlace(pos) ? n.tens : n.units;
}

void DrawDigit(int pos, char digit) {
  const char text[2] = {digit, '\0'};
  setcolor(BLACK);
  outtextxy(pos, kDigitY, text);
}

}  // namespace

char SetDimension() {
  DrawBox(270, 132, 100, 55);
  setcolor(BLACK);
  outtextxy(290, 144, "Rozmer :");
  outtextxy(304, 164, " x ");
  rectangle(282, 159, 358, 175);

  TwoDigits first;
  TwoDigits second;
  int pos = kFirstTens;
  char result = 0;
  for (;;) {
    flush_input();
    const int key = getch();
    if (key == 0) {
      // An extended key's scan code is no digit here.
      getch();
      continue;
    }
    if (key == kKeyBackspace && pos > kFirstTens) {
      pos = pos == kSecondTens ? kFirstUnits : pos - 10;
      setfillstyle(SOLID_FILL, WHITE);
      bar(pos, kDigitY, pos + 8, kDigitY + 8);
      DigitAt(pos, first, second) = 0;
    }
    if (pos < kAllDone) {
      if (key >= '0' && key <= '9') {
        DrawDigit(pos, static_cast<char>(key));
        DigitAt(pos, first, second) = key - '0';
        pos += 10;
      } else if (key == ' ' && IsTensPlace(pos)) {
        // A one-digit number is typed with a blank or 0 before it.
        DrawDigit(pos, '0');
        DigitAt(pos, first, second) = 0;
        pos += 10;
      }
    }
    if (pos == kFirstDone) pos = kSecondTens;
    if (key == kKeyEnter) {
      Tabulka.SetDim(second.Value(), first.Value());
      result = 1;
      break;
    }
    if (key == kKeyEsc) break;
  }
  // The table area is painted over the box either way.
  Tabulka.DrawAll();
  return result;
}
