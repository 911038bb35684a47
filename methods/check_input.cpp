// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The input check without the screen: which line is faulty, the totals, and
// whether a fictitious line is needed and can still be added.
#include "methods/methods.h"

const char* const kZeroAvailability = "Spatne zadani: Nulova dispozice dodavatele c.";
const char* const kZeroCapacity = "Spatne zadani: Nulova kapacita odberatele c.";
const char* const kAddConsumerQuestion = "Uloha neni vyrovnana. Pridat fiktivniho odberatele? (a/n)";
const char* const kAddSupplierQuestion = "Uloha neni vyrovnana. Pridat fiktivniho dodavatele? (a/n)";
const char* const kConsumersFull = "Nelze pridat fiktivniho odberatele: uloha uz ma 50 odberatelu.";
const char* const kSuppliersFull = "Nelze pridat fiktivniho dodavatele: uloha uz ma 50 dodavatelu.";
const char* const kConsumerTooLarge =
    "Nelze pridat fiktivniho odberatele: rozdil souctu je vetsi nez 2147483647.";
const char* const kSupplierTooLarge =
    "Nelze pridat fiktivniho dodavatele: rozdil souctu je vetsi nez 2147483647.";
const char* const kSolved = "Uloha uplne vyresena.";
const char* const kNotSolved = "Uloha neni uplne vyresena. Je potreba dalsich partneru.";

InputCheck CheckInput(const CTabulka& t) {
  for (int i = 0; i < t.DimY; ++i)
    if (t.Tab[i][kMargin].X < 1) return {InputState::ZeroAvailability, i, 0, 0, 0};
  for (int j = 0; j < t.DimX; ++j)
    if (t.Tab[kMargin][j].X < 1) return {InputState::ZeroCapacity, j, 0, 0, 0};
  const std::int64_t sa = AvailabilityTotal(t);
  const std::int64_t sb = CapacityTotal(t);
  if (sa == sb) return {InputState::Balanced, -1, sa, sb, 0};
  // A difference that no margin can hold is refused before the room for a
  // line is looked at: even a table with room could not take it.
  const std::int64_t x = sa > sb ? sa - sb : sb - sa;
  InputState state;
  if (sa > sb)
    state = x > kMaxMargin      ? InputState::ConsumerTooLarge
            : t.DimX >= kMaxDim ? InputState::ConsumersFull
                                : InputState::AddConsumer;
  else
    state = x > kMaxMargin      ? InputState::SupplierTooLarge
            : t.DimY >= kMaxDim ? InputState::SuppliersFull
                                : InputState::AddSupplier;
  const bool pridat = state == InputState::AddConsumer || state == InputState::AddSupplier;
  return {state, -1, sa, sb, pridat ? static_cast<std::int32_t>(x) : 0};
}
