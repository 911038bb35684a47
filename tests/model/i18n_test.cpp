// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The languages: each catalog of po/LINGUAS compiled in is read by the tool's
// own .mo reader whatever the machine's locales, its plural forms chosen by
// its own Plural-Forms header; an installed catalog beside the program is
// preferred, and one that cannot be used gives English with one warning;
// LANGUAGE comes before the locale as gettext has it; values go into a
// translation in its own order; a terminal without UTF-8 gets ASCII.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "i18n/i18n.h"

namespace {

// Puts one language in force for a scope. The old one is read by the member initializer, which
// runs before the constructor's body sets the new one, so nested guards unwind in reverse order.
struct InLanguage {
  i18n::Language before = i18n::CurrentLanguage();
  explicit InLanguage(i18n::Language l) { i18n::SetLanguage(l); }
  ~InLanguage() { i18n::SetLanguage(before); }
};

// These two are lookup keys as well as the English texts. {1} stays in what TrN returns; putting
// values in is the work of Fmt.
const char* const kLeftOut = "({1} iteration left out; --iterations all shows it.)";
const char* const kLeftOutPlural = "({1} iterations left out; --iterations all shows them.)";

TEST(I18n, EachCompiledCatalogWithItsPluralForms) {
  // These four bytes are 0x950412de with the low byte first, the same number MoBytes puts at the
  // front of its files.
  EXPECT_EQ(i18n::CompiledCatalog(i18n::Language::Czech).substr(0, 4),
            std::string_view("\xde\x12\x04\x95", 4));
  // English needs no catalog, because the keys are the English texts themselves.
  EXPECT_TRUE(i18n::CompiledCatalog(i18n::Language::English).empty());
  // The three forms are named by use: one for 1, few for 2 to 4, many for the rest. English has
  // two forms, so its few and many are the same text.
  struct Case {
    i18n::Language language;
    const char *contents, *one, *few, *many;
  };
  const Case cases[] = {
      {i18n::Language::Czech, "Obsah", "({1} iterace vynechána; --iterations all ji ukáže.)",
       "({1} iterace vynechány; --iterations all je ukáže.)",
       "({1} iterací vynecháno; --iterations all je ukáže.)"},
      {i18n::Language::Slovak, "Obsah", "({1} iterácia vynechaná; --iterations all ju ukáže.)",
       "({1} iterácie vynechané; --iterations all ich ukáže.)",
       "({1} iterácií vynechaných; --iterations all ich ukáže.)"},
      {i18n::Language::English, "Contents", kLeftOut, kLeftOutPlural, kLeftOutPlural},
  };
  for (const Case& c : cases) {
    const InLanguage in(c.language);
    EXPECT_STREQ(Tr("Contents"), c.contents);
    // A key without a translation comes back unchanged, so a missing entry shows as English and
    // not as an empty text.
    EXPECT_STREQ(Tr("a text no catalog holds"), "a text no catalog holds");
    // 1, 2-4 and the rest, 0 included; 22 is "few" in neither language.
    const std::pair<unsigned long, const char*> counts[] = {
        {0, c.many}, {1, c.one}, {2, c.few}, {4, c.few}, {5, c.many}, {11, c.many}, {22, c.many}};
    for (const auto& [n, form] : counts) EXPECT_STREQ(TrN(kLeftOut, kLeftOutPlural, n), form) << n;
  }
}

// A .mo file as msgfmt writes it: the header entry first, the originals
// sorted, the strings after the tables.
std::string MoBytes(std::vector<std::pair<std::string, std::string>> entries) {
  // The order lets a reader search the originals by halves, and it puts the header first because
  // its original is the empty string. The list is taken by value, so the caller's copy keeps its
  // order.
  std::sort(entries.begin(), entries.end());
  const std::uint32_t n = static_cast<std::uint32_t>(entries.size());
  std::string strings;
  std::vector<std::uint32_t> originals, translations;
  // Offsets count from the start of the file: seven header words of 4 bytes, then two tables of 8
  // bytes an entry. With 2 entries the strings start at 28 + 32 = 60.
  const std::uint32_t base = 28 + 16 * n;
  for (const auto& [original, translation] : entries) {
    // A table entry is a length and an offset. The length leaves out the closing NUL added below,
    // but counts NULs inside the text, which part the plural forms. The offset must be taken
    // before the text is appended.
    originals.insert(originals.end(), {static_cast<std::uint32_t>(original.size()),
                                       base + static_cast<std::uint32_t>(strings.size())});
    strings += original + '\0';
  }
  for (const auto& [original, translation] : entries) {
    translations.insert(translations.end(), {static_cast<std::uint32_t>(translation.size()),
                                             base + static_cast<std::uint32_t>(strings.size())});
    strings += translation + '\0';
  }
  // In order: the magic number, revision 0, the number of entries, the offsets of the two tables,
  // and a hash table of size 0, which the format allows to be left out.
  std::vector<std::uint32_t> words{0x950412deu, 0, n, 28, 28 + 8 * n, 0, 0};
  words.insert(words.end(), originals.begin(), originals.end());
  words.insert(words.end(), translations.begin(), translations.end());
  // The words are copied in the machine's own byte order. The tests that change byte 28 + 8 count
  // on the low byte coming first.
  return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4) + strings;
}

// The header is the translation of the empty original. The caller's line must bring its own
// newline; an empty argument gives a catalog without Plural-Forms.
std::string Header(const std::string& plural_forms) {
  return "Content-Type: text/plain; charset=UTF-8\n" + plural_forms;
}

// Gives a test its own catalog folder, laid out as gettext expects for Czech. No file is there
// until the test calls Write, so the catalog is read later than SetUp.
class InstalledCatalog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes running at the same time out of each
    // other's folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("vestrin-i18n-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_ / "cs" / "LC_MESSAGES");
    i18n::SetCatalogFolder(folder_.string());
  }
  void TearDown() override {
    i18n::SetCatalogFolder(std::nullopt);
    // One test takes all rights from the file and another ends with the file removed. With error_
    // passed, a missing file is recorded there and does not throw out of TearDown.
    std::filesystem::permissions(Mo(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 error_);
    std::filesystem::remove_all(folder_, error_);
  }
  std::filesystem::path Mo() const { return folder_ / "cs" / "LC_MESSAGES" / "vestrin-cli.mo"; }
  // The stream is a temporary, closed at the end of the statement, so the whole file is on disk
  // before the next lookup. An earlier file is overwritten.
  void Write(const std::string& bytes) const { std::ofstream(Mo(), std::ios::binary) << bytes; }

  std::filesystem::path folder_;
  std::error_code error_;
};

// The formula comes from the catalog, not from the code: a catalog of three
// forms by the last digits, as Polish counts.
TEST_F(InstalledCatalog, ThePluralFormulaIsTheCatalogsOwn) {
  // A plural entry joins its two originals with a NUL, and its forms likewise. The formula gives
  // the index of the form: 22 ends in 2 and 22 % 100 >= 20, so form 1; 12 also ends in 2, but 12
  // is neither below 10 nor from 20 up, so form 2.
  Write(MoBytes(
      {{"", Header("Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && "
                   "(n%100<10 || n%100>=20) ? 1 : 2);\n")},
       {std::string("{1} cell") + '\0' + "{1} cells", std::string("one") + '\0' + "few" + '\0' + "many"},
       {"Contents", "Spis"}}));
  const InLanguage cs(i18n::Language::Czech);
  EXPECT_STREQ(Tr("Contents"), "Spis");
  const std::pair<unsigned long, const char*> counts[] = {
      {1, "one"}, {2, "few"}, {4, "few"}, {5, "many"}, {12, "many"}, {22, "few"}, {25, "many"}, {0, "many"}};
  for (const auto& [n, form] : counts) EXPECT_STREQ(TrN("{1} cell", "{1} cells", n), form) << n;
}

// Whatever is wrong with the installed catalog, the texts are English, all
// of them, and the warning is said once.
TEST_F(InstalledCatalog, ACatalogThatCannotBeUsedGivesEnglishWithOneWarning) {
  const std::string good =
      MoBytes({{"", Header("Plural-Forms: nplurals=2; plural=n != 1;\n")}, {"Contents", "Obsah"}});
  // The length of "Contents" one short: its text does not end where the
  // table says, which shows only when it is looked up.
  std::string unended = good;
  // Byte 36 is the low byte of the second original's length, after the 28 header bytes and the 8
  // of the empty original. It goes from 8 to 7, and the byte after seven letters is "s", not NUL.
  --unended[28 + 8];
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"not a .mo", "hello, world", "not a .mo file"},
      {"cut short", good.substr(0, good.size() - 12), "its last text runs past its end"},
      {"a length that runs past the end",
       [&] {
         std::string b = good;
         // The length becomes 127. The text starts at 61, so it would end at 188, in a file of 158
         // bytes.
         b[28 + 8] = '\x7f';
         return b;
       }(),
       "a text runs past its end"},
      {"tables past the end", good.substr(0, 40), "its tables run past its end"},
      {"empty", "", "it is empty"},
      {"a text without its end", unended, "a text runs past its end"},
      {"a formula that cannot be read",
       MoBytes({{"", Header("Plural-Forms: nplurals=2; plural=n ? ;\n")}, {"Contents", "Obsah"}}),
       "its Plural-Forms cannot be read"},
      {"a form beyond nplurals",
       MoBytes({{"", Header("Plural-Forms: nplurals=2; plural=n;\n")}, {"Contents", "X"}}),
       "its Plural-Forms cannot be read"},
      {"division by zero",
       MoBytes({{"", Header("Plural-Forms: nplurals=2; plural=n % 0;\n")}, {"Contents", "X"}}),
       "its Plural-Forms cannot be read"},
  };
  // The last formulas parse but give no usable form: plural=n yields 2 for n = 2 where just 0 and
  // 1 exist, and n % 0 has no value. Both must be refused at the first lookup, before any plural
  // is asked for.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(c.bytes);
    // The path is the same, but it is set again after the file has changed, and a new warning is
    // expected for this file.
    i18n::SetCatalogFolder(folder_.string());
    // The language is set before the capture begins, so the warning has to come from a lookup, not
    // from the choice of language.
    const InLanguage cs(i18n::Language::Czech);
    ::testing::internal::CaptureStderr();
    EXPECT_STREQ(Tr("Contents"), "Contents");
    EXPECT_STREQ(TrN(kLeftOut, kLeftOutPlural, 3), kLeftOutPlural);
    EXPECT_STREQ(Tr("a"), "a");
    // Three lookups went before, so an exact match of the whole output also shows that the warning
    // was not repeated.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vestrin-cli: the catalog " + Mo().string() +
                                                            " cannot be used (" + c.why +
                                                            "); the texts are in English\n");
  }
  // A directory now stands where the file should be: it exists, but has no bytes to read as a
  // catalog.
  std::filesystem::remove(Mo());
  std::filesystem::create_directory(Mo());
  i18n::SetCatalogFolder(folder_.string());
  {
    const InLanguage cs(i18n::Language::Czech);
    ::testing::internal::CaptureStderr();
    EXPECT_STREQ(Tr("Contents"), "Contents");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "vestrin-cli: the catalog " + Mo().string() +
                  " cannot be used (it is not a regular file); the texts "
                  "are in English\n");
  }
  std::filesystem::remove(Mo());
  // A good catalog is used, a missing one leaves the compiled-in texts.
  Write(good);
  i18n::SetCatalogFolder(folder_.string());
  {
    const InLanguage cs(i18n::Language::Czech);
    EXPECT_STREQ(Tr("Contents"), "Obsah");
    // The compiled-in Czech catalog does hold this text, as the end of this test shows. An
    // installed catalog thus replaces it whole; the two are not merged entry by entry.
    EXPECT_STREQ(Tr("Close"), "Close");  // not in this small catalog
  }
  std::filesystem::remove(Mo());
  i18n::SetCatalogFolder(folder_.string());
  const InLanguage cs(i18n::Language::Czech);
  ::testing::internal::CaptureStderr();
  // A missing file is the normal case and no fault, so the compiled-in text comes without a
  // warning.
  EXPECT_STREQ(Tr("Close"), "Zavřít");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(InstalledCatalog, AnUnreadableCatalogIsNamedWithItsReason) {
  // Permission bits do not stop root, so the failure this test waits for would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  Write(MoBytes({{"", Header("")}, {"Contents", "Obsah"}}));
  std::filesystem::permissions(Mo(), std::filesystem::perms::none);
  const InLanguage cs(i18n::Language::Czech);
  ::testing::internal::CaptureStderr();
  EXPECT_STREQ(Tr("Contents"), "Contents");
  // The reason is in English although Czech is chosen, in line with the rest of the sentence;
  // ErrnoText itself would give "Přístup odmítnut" in Czech.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vestrin-cli: the catalog " + Mo().string() +
                " cannot be used (Permission denied); the texts are in "
                "English\n");
}

TEST(I18n, ValuesGoWhereTheTranslationPutsThem) {
  EXPECT_EQ(Fmt("{2} of {1}", {"a", "b"}), "b of a");
  // Values count from 1 and may be used more than once. A number without a value, here {3} with
  // two values, stays as written, and so do braces that hold no number.
  EXPECT_EQ(Fmt("{1} and {1}, {3}", {"x", "y"}), "x and x, {3}");
  EXPECT_EQ(Fmt("{x} {", {"v"}), "{x} {");
}

TEST(I18n, LanguageAndCharacterSetFollowTheEnvironment) {
  struct Case {
    const char *language, *lc_all, *lc_messages, *lang;
    i18n::Language chosen;
    bool utf8;
  };
  // LC_ALL outranks LANG, and an empty variable counts as unset. Language and character set are
  // found separately: with LC_MESSAGES=cs_CZ.ISO-8859-2 and LANG=en_GB.utf8 the language is Czech,
  // yet UTF-8 holds, because it follows LANG there.
  const Case cases[] = {
      {"", "", "", "cs_CZ.UTF-8", i18n::Language::Czech, true},
      {"", "", "", "sk_SK.UTF-8", i18n::Language::Slovak, true},
      {"", "", "", "C", i18n::Language::English, false},
      {"", "C", "", "cs_CZ.UTF-8", i18n::Language::English, false},
      {"", "", "cs_CZ.ISO-8859-2", "en_GB.utf8", i18n::Language::Czech, true},
      {"", "", "", "", i18n::Language::English, false},
      // LANGUAGE first, its first language the tool speaks...
      {"sk:cs", "", "", "cs_CZ.UTF-8", i18n::Language::Slovak, true},
      {"de:cs_CZ", "", "", "en_US.UTF-8", i18n::Language::Czech, true},
      {"en:sk", "", "", "sk_SK.UTF-8", i18n::Language::English, true},
      {"de:fr", "", "", "sk_SK.UTF-8", i18n::Language::Slovak, true},
      // ...but not in the C locale, as gettext leaves it there.
      {"sk", "", "", "C.UTF-8", i18n::Language::English, true},
      {"sk", "", "", "", i18n::Language::English, false},
  };
  for (const Case& c : cases) {
    // Every variable is written in each round, so neither the machine's own settings nor the round
    // before can decide a case.
    setenv("LANGUAGE", c.language, 1);
    setenv("LC_ALL", c.lc_all, 1);
    setenv("LC_MESSAGES", c.lc_messages, 1);
    setenv("LC_CTYPE", "", 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(i18n::LanguageFromEnvironment(), c.chosen)
        << c.language << "|" << c.lc_all << "|" << c.lc_messages << "|" << c.lang;
    EXPECT_EQ(i18n::Utf8FromEnvironment(), c.utf8) << c.lc_all << "|" << c.lang;
  }
  for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"}) unsetenv(v);
  EXPECT_EQ(i18n::LanguageByName("sk"), i18n::Language::Slovak);
  // Names are language codes, not country codes: Czech is "cs".
  EXPECT_EQ(i18n::LanguageByName("cz"), std::nullopt);
  EXPECT_EQ(i18n::LanguageNames(), "cs, sk, en");
}

TEST(I18n, PlainTextForATerminalWithoutUtf8) {
  // This setting is shared by the whole process and no guard restores it, so the test turns UTF-8
  // on again before it ends.
  i18n::SetUtf8(false);
  // A replacement may be longer than its character, as theta and eps are, so the result cannot be
  // lined up with the input by position.
  EXPECT_EQ(i18n::Plain("θ = min(ε, 4) = ε; −7 · 2"), "theta = min(eps, 4) = eps; -7 * 2");
  EXPECT_EQ(i18n::Plain("Výchozí řešení „SZ roh“ – ďábelsky ľahké, ôsmy ŽLUŤOUČKÝ kůň 3 × 4"),
            "Vychozi reseni \"SZ roh\" - dabelsky lahke, osmy ZLUTOUCKY kun 3 x 4");
  {
    // The catalog's texts themselves, as Tr hands them out.
    const InLanguage cs(i18n::Language::Czech);
    EXPECT_STREQ(Tr("Close"), "Zavrit");
    EXPECT_STREQ(TrN(kLeftOut, kLeftOutPlural, 5), "({1} iteraci vynechano; --iterations all je ukaze.)");
    // This guard lies inside the Czech one: it remembers Czech, and is destroyed first.
    const InLanguage sk(i18n::Language::Slovak);
    EXPECT_STREQ(Tr("Close"), "Zavriet");
  }
  i18n::SetUtf8(true);
  EXPECT_EQ(i18n::Plain("θ = ε, č"), "θ = ε, č");
}

TEST(I18n, NumbersAndTheSystemsMessagesInTheLanguage) {
  const struct {
    i18n::Language language;
    const char *decimal, *missing, *denied, *quoted;
  } cases[] = {
      {i18n::Language::English, "83.56 % of 1.5", "No such file or directory", "Permission denied",
       "\"SZ roh\""},
      {i18n::Language::Czech, "83,56 % of 1,5", "Adresář nebo soubor neexistuje", "Přístup odmítnut",
       "„SZ roh“"},
      {i18n::Language::Slovak, "83,56 % of 1,5", "Súbor alebo adresár neexistuje", "Prístup zamietnutý",
       "„SZ roh“"},
  };
  for (const auto& c : cases) {
    const InLanguage in(c.language);
    EXPECT_EQ(i18n::Decimal("83.56 % of 1.5"), c.decimal);
    // A point becomes a comma between two digits. In "D1.." the point after the 1 is followed by
    // another point, so it stays in all three languages.
    EXPECT_EQ(i18n::Decimal("D1.. end."), "D1.. end.");
    EXPECT_STREQ(i18n::ErrnoText(ENOENT), c.missing);
    EXPECT_STREQ(i18n::ErrnoText(EACCES), c.denied);
    EXPECT_EQ(i18n::Quoted("SZ roh"), c.quoted);
  }
}

}  // namespace
