// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The commands of the methods on the screen: the input check with its
// messages and questions, the prompt for the rate of a fictitious line, and
// the three methods wrapped with the check, the redraw and the result message.
#include <cstdio>

#include "methods/commands.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "screen/kit.h"

namespace {

// The question stays on the status line while the rate prompt is open; only
// the lower-case answers count.
std::int8_t OfferFictitiousLine(CTabulka& t, const char* otazka, std::int8_t co, std::int32_t x) {
  std::int8_t zadana = 0;
  if (AskYesNo(otazka, true) == 'a') {
    t.Fiktivni(co, x);
    zadana = 1;
  }
  StatusLineWrite(0, "", 0, "", 0, "");
  return zadana;
}

void ShowResult(CTabulka& t, bool complete) {
  // Solved before the redraw, so that the margins with a rest show red at once.
  t.Solved = 1;
  t.Fill(1);
  StatusMessage(complete ? kSolved : kNotSolved);
}

void DrawTypedRate(const char* str, int spos) {
  setfillstyle(SOLID_FILL, WHITE);
  bar(284, 164, 314, 174);
  setcolor(BLACK);
  // Right-aligned: the last digit ends at x = 311, left of the hint.
  outtextxy(312 - 8 * spos, 164, str);
}

}  // namespace

std::int8_t CTabulka::Check() {
  const InputCheck k = CheckInput(*this);
  char chybastr[12];
  switch (k.state) {
    case InputState::Balanced:
      return 1;
    case InputState::ZeroAvailability:
      std::snprintf(chybastr, sizeof chybastr, "%d", k.faulty_line + 1);
      StatusMessage(kZeroAvailability, 362, chybastr);
      return 0;
    case InputState::ZeroCapacity:
      std::snprintf(chybastr, sizeof chybastr, "%d", k.faulty_line + 1);
      StatusMessage(kZeroCapacity, 355, chybastr);
      return 0;
    // A 51st line does not fit the table: the task stays as it is, and no
    // question is asked whose "a" could not be carried out.
    case InputState::ConsumersFull:
      StatusMessage(kConsumersFull);
      return 0;
    case InputState::SuppliersFull:
      StatusMessage(kSuppliersFull);
      return 0;
    // Neither can a margin that would have to hold more than 2^31 - 1.
    case InputState::ConsumerTooLarge:
      StatusMessage(kConsumerTooLarge);
      return 0;
    case InputState::SupplierTooLarge:
      StatusMessage(kSupplierTooLarge);
      return 0;
    case InputState::AddConsumer:
      return OfferFictitiousLine(*this, kAddConsumerQuestion, 0, k.x);
    case InputState::AddSupplier:
      return OfferFictitiousLine(*this, kAddSupplierQuestion, 1, k.x);
  }
  return 0;
}

void CTabulka::Fiktivni(std::int8_t co, std::int32_t x) {
  // Under maximise a fictitious route should yield next to nothing, under
  // minimise it should cost far more than any real one.
  const char* ktera = Nastaveni[Maximalizovat] ? "Preferencni" : "Prohibitivni";
  const char* znam = Nastaveni[Maximalizovat] ? "-> 0" : ">> 0";

  DrawBox(234, 132, 172, 55);
  setcolor(BLACK);
  outtextxy(244, 144, ktera);
  outtextxy(344, 144, "sazba :");
  outtextxy(319, 164, znam);
  rectangle(279, 159, 359, 175);

  char str[4] = "";
  std::int8_t spos = 0;
  // An assignment task takes only the rates 0 and 1.
  const std::int8_t max = Nastaveni[Prirazovaci] ? '2' : ':';
  const std::int8_t mspos = Nastaveni[Prirazovaci] ? 1 : 3;
  std::uint16_t sazba = 0;
  for (;;) {
    flush_input();
    const int key = getch();
    if (key > '/' && key < max && spos < mspos) {
      str[spos++] = static_cast<char>(key);
      str[spos] = '\0';
      DrawTypedRate(str, spos);
    } else if (key == kKeyBackspace && spos > 0) {
      str[--spos] = '\0';
      DrawTypedRate(str, spos);
    } else if (key == kKeyEnter && spos > 0) {
      std::uint16_t v = 0;
      for (int n = 0; n < spos; ++n) v = static_cast<std::uint16_t>(10 * v + (str[n] - '0'));
      sazba = v;
      break;
    }
  }

  // Check never asks for a line that the table has no room for.
  AddFictitiousLine(*this, co, x, sazba);
  DrawAll();
}

void CTabulka::Sever() {
  if (!Check()) return;
  ShowResult(*this, SeverDistribution(*this, Nastaveni));
}

void CTabulka::Nejlepsi() {
  if (!Check()) return;
  ShowResult(*this, NejlepsiDistribution(*this, Nastaveni));
}

void CTabulka::Centra() {
  if (!Check()) return;
  ShowResult(*this, CentraDistribution(*this, Nastaveni));
}

void CountC2() { CountC2(Tabulka, Nastaveni); }
