// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/i18n.h"

#include <cstdlib>

namespace i18n {
namespace {

Language current = Language::English;

}  // namespace

void SetLanguage(Language language) { current = language; }
Language CurrentLanguage() { return current; }

std::optional<Language> LanguageByName(std::string_view name) {
  if (name == "cs") return Language::Czech;
  if (name == "en") return Language::English;
  return std::nullopt;
}

Language LanguageFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    return std::string_view(value).starts_with("cs") ? Language::Czech : Language::English;
  }
  return Language::English;
}

// FIXME: the Czech catalog is not read yet; every text is its English msgid.
const char* Tr(const char* msgid) { return msgid; }

const char* TrN(const char* singular, const char* plural, unsigned long n) {
  return n == 1 ? singular : plural;
}

}  // namespace i18n
