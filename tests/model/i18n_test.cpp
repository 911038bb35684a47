// SPDX-License-Identifier: GPL-3.0-or-later
// The languages: the Czech catalog compiled from po/cs.po is read by the
// tool's own .mo reader whatever the machine's locales, with Czech's three
// plural forms; values go into a translation in its own order; a terminal
// without UTF-8 gets ASCII for the course's symbols.
#include <gtest/gtest.h>

#include <cstdlib>

#include "i18n/i18n.h"

namespace {

struct InLanguage {
  i18n::Language before = i18n::CurrentLanguage();
  explicit InLanguage(i18n::Language l) { i18n::SetLanguage(l); }
  ~InLanguage() { i18n::SetLanguage(before); }
};

const char* const kLeftOut = "({1} iteration left out; --iterations all shows it.)";
const char* const kLeftOutPlural = "({1} iterations left out; --iterations all shows them.)";

TEST(I18n, CzechComesFromTheCompiledCatalogWithItsPluralForms) {
  EXPECT_EQ(i18n::CzechCatalog().substr(0, 4), std::string_view("\xde\x12\x04\x95", 4));
  {
    const InLanguage cs(i18n::Language::Czech);
    EXPECT_STREQ(Tr("Contents"), "Obsah");
    EXPECT_STREQ(Tr("a text no catalog holds"), "a text no catalog holds");
    const char* one = "({1} iterace vynechana; --iterations all ji ukaze.)";
    const char* few = "({1} iterace vynechany; --iterations all je ukaze.)";
    const char* many = "({1} iteraci vynechano; --iterations all je ukaze.)";
    const char* forms[] = {many, one, few, few, few, many, many};
    for (unsigned long n = 0; n <= 6; ++n) EXPECT_STREQ(TrN(kLeftOut, kLeftOutPlural, n), forms[n]) << n;
  }
  const InLanguage en(i18n::Language::English);
  EXPECT_STREQ(Tr("Contents"), "Contents");
  EXPECT_STREQ(TrN(kLeftOut, kLeftOutPlural, 1), kLeftOut);
  EXPECT_STREQ(TrN(kLeftOut, kLeftOutPlural, 0), kLeftOutPlural);
}

TEST(I18n, ValuesGoWhereTheTranslationPutsThem) {
  EXPECT_EQ(Fmt("{2} of {1}", {"a", "b"}), "b of a");
  EXPECT_EQ(Fmt("{1} and {1}, {3}", {"x", "y"}), "x and x, {3}");
  EXPECT_EQ(Fmt("{x} {", {"v"}), "{x} {");
}

TEST(I18n, LanguageAndCharacterSetFollowTheEnvironment) {
  struct Case {
    const char *lc_all, *lc_messages, *lang;
    i18n::Language language;
    bool utf8;
  };
  const Case cases[] = {
      {"", "", "cs_CZ.UTF-8", i18n::Language::Czech, true},
      {"", "", "C", i18n::Language::English, false},
      {"C", "", "cs_CZ.UTF-8", i18n::Language::English, false},
      {"", "cs_CZ.ISO-8859-2", "en_GB.utf8", i18n::Language::Czech, true},
      {"", "", "", i18n::Language::English, false},
  };
  for (const Case& c : cases) {
    setenv("LC_ALL", c.lc_all, 1);
    setenv("LC_MESSAGES", c.lc_messages, 1);
    setenv("LC_CTYPE", "", 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(i18n::LanguageFromEnvironment(), c.language)
        << c.lc_all << "|" << c.lc_messages << "|" << c.lang;
    EXPECT_EQ(i18n::Utf8FromEnvironment(), c.utf8) << c.lc_all << "|" << c.lang;
  }
  for (const char* v : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"}) unsetenv(v);
  EXPECT_EQ(i18n::LanguageByName("cs"), i18n::Language::Czech);
  EXPECT_EQ(i18n::LanguageByName("cz"), std::nullopt);
}

TEST(I18n, PlainTextForATerminalWithoutUtf8) {
  i18n::SetUtf8(false);
  EXPECT_EQ(i18n::Plain("θ = min(ε, 4) = ε; −7 · 2"), "theta = min(eps, 4) = eps; -7 * 2");
  i18n::SetUtf8(true);
  EXPECT_EQ(i18n::Plain("θ = ε"), "θ = ε");
}

}  // namespace
