// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// Floor: model (build/include/model); it includes no header of a floor above.
// The languages of vestrin-cli, of its pages and of the engines' reports:
// English in the code (the message id) and one catalog per language listed
// in po/LINGUAS (po/cs.po, po/sk.po, ...), which msgfmt compiles at build
// time into the .mo files that are installed and, byte for byte, into the
// model library itself. docs/glossary.md gives each concept its one name in
// every language.
//
// The catalogs are read by the small .mo reader here, not by libintl:
// glibc's gettext translates nothing under the "C" locale nor where no Czech
// or Slovak locale is installed, and the web page has no libintl; the chosen
// language works whatever locales the machine has, and the page shows the
// same texts. A catalog costs nothing until its first text is asked for: it
// is then mapped (the installed file) or taken as compiled in, its header
// and tables checked (never its texts as a whole), and each text is found
// by a binary search over msgfmt's sorted table of originals, in place.
// Each catalog's own Plural-Forms header chooses the plural form. A catalog
// that cannot be read or is broken gives English, with one warning on
// standard error.
//
// Order of use: a front door picks the language once (LanguageFromEnvironment,
// or LanguageByName for --lang) and calls SetLanguage; every text a user reads
// then goes through Tr or TrN, with Fmt to put values into it. The window
// program's own texts never do: they are the program's and stay as they are.
// With a character set other than UTF-8 (SetUtf8(false)) Tr and TrN give the
// texts transliterated to ASCII; other text goes through Plain.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace i18n {

enum class Language { English, Czech, Slovak };

void SetLanguage(Language language);
Language CurrentLanguage();
// "en", "cs", "sk": the code of --lang, of LINGUAS and of an HTML lang.
const char* Code(Language language);

// The language of a code as --lang takes it ("cs", "sk", "en"); nullopt for
// anything else.
std::optional<Language> LanguageByName(std::string_view name);
// The codes --lang takes, for its refusal: "cs, sk, en".
std::string LanguageNames();
// As gettext chooses: the first language of LANGUAGE (a list such as
// "sk:cs") that the tool speaks, unless the locale is C; then the language
// of LC_ALL, LC_MESSAGES or LANG (the first one set); English otherwise.
Language LanguageFromEnvironment();

// The text of msgid in the current language; msgid itself in English or
// where the catalog lacks it.
const char* Tr(const char* msgid);
// The plural form for n as the current language's catalog chooses it ("1
// time", "2 times"; Czech and Slovak have three: 1, 2-4 and the rest).
const char* TrN(const char* singular, const char* plural, unsigned long n);
// A text of a table, marked for the catalogs (xgettext's N_) and given to Tr
// where it is shown; itself.
constexpr const char* N_(const char* msgid) { return msgid; }
// The decimal number text ("83.56") as the current language writes it
// ("83,56" in Czech and Slovak).
std::string Decimal(std::string text);
// The system's message for an errno value in the current language ("No such
// file or directory", "Adresář nebo soubor neexistuje").
const char* ErrnoText(int error);

// A name of the window program's (a method, a check box) quoted as the
// language quotes: "SZ roh" in English, „SZ roh“ in Czech and Slovak.
std::string Quoted(std::string_view name);

// pattern with {1}, {2}, ... replaced by the values in order; a translation
// may put them in any order.
std::string Fmt(std::string_view pattern, std::initializer_list<std::string_view> values);

// Whether the terminal's character set is UTF-8: LC_ALL, LC_CTYPE or LANG
// (the first one set) naming UTF-8; no such variable means the C locale,
// plain ASCII.
bool Utf8FromEnvironment();
void SetUtf8(bool utf8);
bool Utf8();
// For as long as it lives, texts for a file (a page, a sheet) rather than
// for the terminal: UTF-8 whatever the terminal's character set.
class ForFile {
 public:
  ForFile() : before_(Utf8()) { SetUtf8(true); }
  ~ForFile() { SetUtf8(before_); }
  ForFile(const ForFile&) = delete;
  ForFile& operator=(const ForFile&) = delete;

 private:
  bool before_;
};
// text as the terminal can show it: with a character set other than UTF-8,
// ε, θ and − written as "eps", "theta" and "-", letters with diacritics
// without them (č as c, ů as u), „…" as "...".
std::string Plain(std::string text);

// The catalog of a language as msgfmt made it (the bytes of its .mo), for a
// front door that hands the translations on, as the page does; empty for
// English.
std::string_view CompiledCatalog(Language language);
inline std::string_view CzechCatalog() { return CompiledCatalog(Language::Czech); }

// The folder whose LANG/LC_MESSAGES/vestrin-cli.mo the catalogs are read
// from instead of the one beside the program (BIN/../share/locale); an empty
// folder means the compiled-in catalogs only. For tests of a broken catalog:
// the catalogs already read are forgotten.
void SetCatalogFolder(std::optional<std::string> folder);

}  // namespace i18n

using i18n::Fmt;
using i18n::N_;
using i18n::Tr;
using i18n::TrN;
