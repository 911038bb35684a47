// The input check without the screen: which line is faulty, the totals, and
// whether a fictitious line is needed and can still be added.
#include "methods/methods.h"

const char* const kNulovaDispozice = "Spatne zadani: Nulova dispozice dodavatele c.";
const char* const kNulovaKapacita = "Spatne zadani: Nulova kapacita odberatele c.";
const char* const kOtazkaOdberatel = "Uloha neni vyrovnana. Pridat fiktivniho odberatele? (a/n)";
const char* const kOtazkaDodavatel = "Uloha neni vyrovnana. Pridat fiktivniho dodavatele? (a/n)";
const char* const kPlnoOdberatelu = "Nelze pridat fiktivniho odberatele: uloha uz ma 50 odberatelu.";
const char* const kPlnoDodavatelu = "Nelze pridat fiktivniho dodavatele: uloha uz ma 50 dodavatelu.";
const char* const kVyreseno = "Uloha uplne vyresena.";
const char* const kNevyreseno = "Uloha neni uplne vyresena. Je potreba dalsich partneru.";

namespace {

// The totals wrap around as 32-bit sums do; adding in unsigned arithmetic keeps
// that wrap defined for margins read from any file.
std::int32_t Sum32(std::int32_t sum, std::int32_t x) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) + static_cast<std::uint32_t>(x));
}

}  // namespace

Kontrola KontrolaZadani(const CTabulka& t) {
  for (int i = 0; i < t.DimY; ++i)
    if (t.Tab[i][kMargin].X < 1) return {Zadani::NulovaDispozice, i, 0, 0};
  for (int j = 0; j < t.DimX; ++j)
    if (t.Tab[kMargin][j].X < 1) return {Zadani::NulovaKapacita, j, 0, 0};
  std::int32_t sa = 0;
  std::int32_t sb = 0;
  for (int i = 0; i < t.DimY; ++i) sa = Sum32(sa, t.Tab[i][kMargin].X);
  for (int j = 0; j < t.DimX; ++j) sb = Sum32(sb, t.Tab[kMargin][j].X);
  Zadani stav = Zadani::Vyrovnane;
  if (sa > sb)
    stav = t.DimX >= kMaxDim ? Zadani::PlnoOdberatelu : Zadani::PridatOdberatele;
  else if (sa < sb)
    stav = t.DimY >= kMaxDim ? Zadani::PlnoDodavatelu : Zadani::PridatDodavatele;
  return {stav, -1, sa, sb};
}
