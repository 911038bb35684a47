// SPDX-License-Identifier: GPL-3.0-or-later
// Floor: model (build/include/model); it includes no header of a floor above.
// The languages of vestrin-cli and of the engines' reports: Czech (without
// diacritics, as the program writes) and English. The English text is the
// message id in the code; the Czech comes from the catalog po/cs.po, which
// msgfmt compiles at build time into the .mo file that is installed and,
// byte for byte, into the model library itself.
//
// The catalog is read by the small .mo reader here, not by libintl: glibc's
// gettext translates nothing under the "C" locale nor where no Czech locale
// is installed, and the web page has no libintl; the chosen language works
// whatever locales the machine has, and the page shows the same texts.
//
// Order of use: a front door picks the language once (LanguageFromEnvironment,
// or LanguageByName for --lang) and calls SetLanguage; every text a user reads
// then goes through Tr or TrN, with Fmt to put values into it. The window
// program's own texts never do: they are the program's and stay as they are.
// Text for a terminal whose character set is not UTF-8 goes through Plain.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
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
// The plural form of the current language for n ("1 time", "2 times"; Czech
// has three: 1, 2-4, and the rest).
const char* TrN(const char* singular, const char* plural, unsigned long n);

// pattern with {1}, {2}, ... replaced by the values in order; a translation
// may put them in any order.
std::string Fmt(std::string_view pattern, std::initializer_list<std::string_view> values);

// Whether the terminal's character set is UTF-8: LC_ALL, LC_CTYPE or LANG
// (the first one set) naming UTF-8; no such variable means the C locale,
// plain ASCII.
bool Utf8FromEnvironment();
void SetUtf8(bool utf8);
bool Utf8();
// text as the terminal can show it: with a character set other than UTF-8,
// ε, θ and − written as "eps", "theta" and "-".
std::string Plain(std::string text);

// The catalog as msgfmt made it (the bytes of cs.mo), for a front door that
// hands the translations on, as the page does.
std::string_view CzechCatalog();

}  // namespace i18n

using i18n::Fmt;
using i18n::Tr;
using i18n::TrN;
