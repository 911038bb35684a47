// The input check without the screen: which line is faulty, the totals, and
// whether a fictitious line is needed and can still be added.
#include "methods/methods.h"

const char* const kNulovaDispozice = "Spatne zadani: Nulova dispozice dodavatele c.";
const char* const kNulovaKapacita = "Spatne zadani: Nulova kapacita odberatele c.";
const char* const kOtazkaOdberatel = "Uloha neni vyrovnana. Pridat fiktivniho odberatele? (a/n)";
const char* const kOtazkaDodavatel = "Uloha neni vyrovnana. Pridat fiktivniho dodavatele? (a/n)";
const char* const kPlnoOdberatelu = "Nelze pridat fiktivniho odberatele: uloha uz ma 50 odberatelu.";
const char* const kPlnoDodavatelu = "Nelze pridat fiktivniho dodavatele: uloha uz ma 50 dodavatelu.";
const char* const kConsumerTooLarge = "Nelze pridat fiktivniho odberatele: rozdil souctu je vetsi nez 2147483647.";
const char* const kSupplierTooLarge = "Nelze pridat fiktivniho dodavatele: rozdil souctu je vetsi nez 2147483647.";
const char* const kVyreseno = "Uloha uplne vyresena.";
const char* const kNevyreseno = "Uloha neni uplne vyresena. Je potreba dalsich partneru.";

Kontrola KontrolaZadani(const CTabulka& t) {
  for (int i = 0; i < t.DimY; ++i)
    if (t.Tab[i][kMargin].X < 1) return {Zadani::NulovaDispozice, i, 0, 0, 0};
  for (int j = 0; j < t.DimX; ++j)
    if (t.Tab[kMargin][j].X < 1) return {Zadani::NulovaKapacita, j, 0, 0, 0};
  const std::int64_t sa = AvailabilityTotal(t);
  const std::int64_t sb = CapacityTotal(t);
  if (sa == sb) return {Zadani::Vyrovnane, -1, sa, sb, 0};
  // A difference that no margin can hold is refused before the room for a
  // line is looked at: even a table with room could not take it.
  const std::int64_t x = sa > sb ? sa - sb : sb - sa;
  Zadani stav;
  if (sa > sb)
    stav = x > kMaxMargin ? Zadani::ConsumerTooLarge
           : t.DimX >= kMaxDim ? Zadani::PlnoOdberatelu
                               : Zadani::PridatOdberatele;
  else
    stav = x > kMaxMargin ? Zadani::SupplierTooLarge
           : t.DimY >= kMaxDim ? Zadani::PlnoDodavatelu
                               : Zadani::PridatDodavatele;
  const bool pridat = stav == Zadani::PridatOdberatele || stav == Zadani::PridatDodavatele;
  return {stav, -1, sa, sb, pridat ? static_cast<std::int32_t>(x) : 0};
}
