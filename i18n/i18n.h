// SPDX-License-Identifier: GPL-3.0-or-later
// The languages of vestrin-cli and of the engines' reports: Czech (without
// diacritics, as the program writes) and English. The English text is the
// message id in the code; the Czech comes from the catalog po/cs.po.
//
// Order of use: a front door picks the language once (LanguageFromEnvironment,
// or LanguageByName for --lang) and calls SetLanguage; every text a user reads
// then goes through Tr or TrN. The window program's own texts never do: they
// are the program's and stay as they are.
#pragma once

#include <optional>
#include <string_view>

namespace i18n {

enum class Language { English, Czech };

void SetLanguage(Language language);
Language CurrentLanguage();

// "cs" or "en" (as --lang takes them); empty for anything else.
std::optional<Language> LanguageByName(std::string_view name);
// Czech where LC_ALL, LC_MESSAGES or LANG (the first one set) names cs_*,
// English otherwise.
Language LanguageFromEnvironment();

// The text of msgid in the current language; msgid itself in English or
// where the catalog lacks it.
const char* Tr(const char* msgid);
// The plural form of the current language for n ("1 time", "2 times").
const char* TrN(const char* singular, const char* plural, unsigned long n);

}  // namespace i18n

using i18n::Tr;
using i18n::TrN;
