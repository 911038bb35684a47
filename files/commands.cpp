// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The file commands: Save and Load with their name prompt, New, and the task
// named on the command line. The write and read sequences report on the status
// line and put the previous name back into Soubor on every failure.
//
// Beside the kit, the file commands reach up into the main screen, as no other
// room does: a new or loaded task brings its own name and options, so they
// redraw the name (Napis_Soubor) and the check boxes (SetChecksFromNastaveni).
#include <algorithm>
#include <optional>

#include "files/commands.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "screen/kit.h"
#include "screen/screen.h"
#include "table/view.h"

namespace {

// The name prompt's box, centred over the table area.
constexpr int DX = 135;
constexpr int DY = 55;
constexpr int Startx = (640 - DX) / 2;  // 252
constexpr int Starty = (320 - DY) / 2;  // 132
constexpr int pos = Startx + 17;        // left edge of the name field's text
constexpr int kExtensionX = 339;        // ".vsn"; the name ends just left of it
constexpr int kNameY = 164;

void WriteSequence(const std::string& previous) {
  switch (WriteTaskFile(Soubor, EncodeTask(Tabulka, Nastaveni))) {
    case WriteStatus::Written:
      // The page's folder lives in the browser's storage: a file it could
      // not keep there is not saved.
      if (!KeepSavedFile(Soubor)) {
        StatusMessage("Chyba pri ukladani souboru !");
        Soubor = previous;
        break;
      }
      StatusMessage("Ulozeno.");
      break;
    case WriteStatus::CannotCreate:
    case WriteStatus::NotRegular:
    case WriteStatus::LinkUnresolved:
      StatusMessage("Chyba pri vytvareni souboru !");
      Soubor = previous;
      return;
    case WriteStatus::WriteShort:
      StatusMessage("Chyba pri ukladani souboru !");
      Soubor = previous;
      break;
  }
  Napis_Soubor();
}

// True after a complete read with the set-up done; the caller redraws.
bool ReadSequence(const std::string& previous) {
  const auto data = ReadTaskFile(Soubor);
  if (!data) {
    StatusMessage("Chyba pri otevirani souboru !");
    Soubor = previous;
    return false;
  }
  switch (DecodeTask(data->data(), data->size(), Tabulka, Nastaveni)) {
    case ReadStatus::Complete:
      break;
    case ReadStatus::NotTaskFile:
      StatusMessage("Soubor neni souborem pro tento program !");
      Soubor = previous;
      return false;
    case ReadStatus::Short:
      StatusMessage("Chyba pri nacitani souboru !");
      Soubor = previous;
      return false;
    case ReadStatus::BadValues:
      StatusMessage("Soubor obsahuje neplatne hodnoty !");
      Soubor = previous;
      return false;
  }
  RebuildView(Tabulka);
  SetChecksFromNastaveni();
  NoteReadFile(Soubor);
  return true;
}

void DrawTypedName(const std::string& str) {
  setfillstyle(SOLID_FILL, WHITE);
  bar(pos, kNameY, kExtensionX - 1, kNameY + 10);
  setcolor(BLACK);
  outtextxy(kExtensionX - 1 - 8 * static_cast<int>(str.size()), kNameY, str.c_str());
}

// The name prompt over the table: the typed name with ".vsn" after Enter,
// nothing after Esc. It always opens empty.
std::optional<std::string> AskName() {
  DrawBox(Startx, Starty, DX, DY);
  setcolor(BLACK);
  outtextxy(290, 144, "Soubor :");
  outtextxy(kExtensionX, kNameY, ".vsn");
  rectangle(264, 159, 375, 175);
  std::string str;
  for (;;) {
    switch (NamePromptKey(str, getch())) {
      case NameKey::Edited:
        DrawTypedName(str);
        break;
      case NameKey::Ignored:
        break;
      case NameKey::Enter:
        return str + ".vsn";
      case NameKey::Esc:
        return std::nullopt;
    }
  }
}

}  // namespace

void Ulozit() {
  if (const auto name = AskName()) {
    const std::string previous = Soubor;
    Soubor = *name;
    WriteSequence(previous);
  }
  Tabulka.DrawAll();
}

void Nacist() {
  if (const auto name = AskName()) {
    const std::string previous = Soubor;
    Soubor = *name;
    if (ReadSequence(previous)) Napis_Soubor();
  }
  Tabulka.DrawAll();
}

void Otevrit(const char* soubor) {
  const std::string previous = Soubor;
  Soubor = soubor;
  if (ReadSequence(previous)) {
    Napis_Soubor();
    Tabulka.DrawAll();
  }
}

void Nova() {
  if (AskYesNo("Ulozit ulohu? (a/n)", false) == 'a') Ulozit();
  StatusLineWrite(0, "", 0, "", 0, "");
  ClearCells(Tabulka);
  if (!SetDimension()) return;
  std::ranges::copy(kStartOptions, Nastaveni);
  SetChecksFromNastaveni();
  Soubor = kStartFileName;
  Napis_Soubor();
}
