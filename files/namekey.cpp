// The key rules of the file-name prompt, apart from its drawing.
#include "files/files.h"

namespace {
constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr std::size_t kNameChars = 8;
}  // namespace

NameKey NamePromptKey(std::string& str, int key) {
  if (key == kEnter) return NameKey::Enter;
  if (key == kEsc) return NameKey::Esc;
  if (key >= 33 && key <= 126 && str.size() < kNameChars) {
    str.push_back(static_cast<char>(key));
    return NameKey::Edited;
  }
  if (key == kBackspace && !str.empty()) {
    str.pop_back();
    return NameKey::Edited;
  }
  return NameKey::Ignored;
}
