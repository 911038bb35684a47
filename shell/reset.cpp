// Puts the program back as it stands before main, for tests that run it more
// than once in one process.
#include <cstring>
#include <new>

#include "files/files.h"
#include "screen/screen.h"
#include "shell/mouse.h"
#include "shell/shell.h"
#include "table/table.h"

void ResetProgramState() {
  // Static objects start as zeroed storage before their constructors run; the
  // table's constructor leaves C2 alone, so it must find it 0.
  std::memset(static_cast<void*>(&Tabulka), 0, sizeof Tabulka);
  new (&Tabulka) CTabulka();
  std::memset(static_cast<void*>(&Mouse), 0, sizeof Mouse);
  new (&Mouse) CMouse();

  const std::int8_t start[kOptions] = {0, 1, 0, 0, 0, 0};
  std::memcpy(Nastaveni, start, sizeof Nastaveni);

  for (std::int16_t* c : {&kTab, &bStar, &kLeft, &kRight, &kUp, &kDown, &bE, &bC, &bP, &bS, &bZ,
                          &bK, &bU, &bJ, &bN, &bR, &bM, &bO, &bF1, &bEsc})
    *c = 0;

  Soubor = "Uloha.vsn";
  JeCislo = 0;
  pokrac = 0;
  GraphOn = 0;
  ResetScreenState();
}
