// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Key translation to PC key codes.
#include "platform/keymap.h"

#include "platform/console.h"

namespace {

// The PC scan codes of the letters a to z, the codes Alt+letter gives.
constexpr int kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// The scan code of a key that getch reports as extended, or 0. The keypad keys
// count only without NumLock; with it their digits arrive as text.
int ExtendedScan(HostKey key, bool num_lock) {
  if (key >= HostKey::kF1 && key <= HostKey::kF10)
    return kScanF1 + (static_cast<int>(key) - static_cast<int>(HostKey::kF1));
  switch (key) {
    case HostKey::kUp:
      return kScanUp;
    case HostKey::kDown:
      return kScanDown;
    case HostKey::kLeft:
      return kScanLeft;
    case HostKey::kRight:
      return kScanRight;
    case HostKey::kHome:
      return kScanHome;
    case HostKey::kEnd:
      return kScanEnd;
    case HostKey::kPageUp:
      return kScanPgUp;
    case HostKey::kPageDown:
      return kScanPgDn;
    case HostKey::kInsert:
      return kScanIns;
    case HostKey::kDelete:
      return kScanDel;
    default:
      break;
  }
  if (num_lock) return 0;
  switch (key) {
    case HostKey::kKeypad8:
      return kScanUp;
    case HostKey::kKeypad2:
      return kScanDown;
    case HostKey::kKeypad4:
      return kScanLeft;
    case HostKey::kKeypad6:
      return kScanRight;
    case HostKey::kKeypad7:
      return kScanHome;
    case HostKey::kKeypad1:
      return kScanEnd;
    case HostKey::kKeypad9:
      return kScanPgUp;
    case HostKey::kKeypad3:
      return kScanPgDn;
    case HostKey::kKeypad0:
      return kScanIns;
    case HostKey::kKeypadPeriod:
      return kScanDel;
    default:
      return 0;
  }
}

}  // namespace

std::vector<int> TranslateText(std::string_view utf8) {
  std::vector<int> codes;
  // Bytes of multi-byte characters are all 128 or above, so skipping those
  // drops whole non-ASCII characters.
  for (char ch : utf8) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 32 && c <= 126) codes.push_back(c);
  }
  return codes;
}

std::vector<int> TranslateKeyPress(const KeyPress& k) {
  switch (k.key) {
    // Alt+Enter belongs to the host, which toggles full screen.
    case HostKey::kEnter:
    case HostKey::kKeypadEnter:
      if (k.alt) return {};
      return {kKeyEnter};
    case HostKey::kEscape:
      return {kKeyEsc};
    case HostKey::kBackspace:
      return {kKeyBackspace};
    case HostKey::kTab:
      if (k.shift) return {0, kScanShiftTab};
      return {kKeyTab};
    default:
      break;
  }
  // Letters are taken only with Alt or Ctrl, when the host gives no text for them.
  if (k.key == HostKey::kLetter) {
    if (k.letter < 'a' || k.letter > 'z') return {};
    const int index = k.letter - 'a';
    if (k.alt) return {0, kLetterScan[index]};
    if (k.ctrl) return {index + 1};
    return {};
  }
  const int scan = ExtendedScan(k.key, k.num_lock);
  if (scan != 0) return {0, scan};
  return {};
}
