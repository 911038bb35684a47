// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The .mo reader: the GNU format is a header of seven 32-bit words (magic
// 0x950412de in the writer's byte order, revision, the number of strings, the
// offsets of the tables of original and translated strings, the hash table's
// size and offset), then per string its length and offset. msgfmt sorts the
// originals (strcmp order), so that a text is found by binary search. A
// plural entry's original is "singular\0plural" and its translation the forms
// one after the other, separated by \0. The first entry, of the empty
// original, is the header with the catalog's Plural-Forms.
#include "i18n/i18n.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace i18n {
namespace {

// Finds the translation of an English text in the .mo catalog of the current language and falls
// back to the English text when there is none. Tr and TrN go through Lookup, which gets the
// catalog from CatalogOf, opened at first use with the outcome kept in loaded, and searches it
// with Catalog::Find; TrN then picks a form by evaluating the catalog's plural rule. PlainText
// turns the result into ASCII where utf8 is off. The language, the character set and the catalog
// folder are globals, so they must be set before the texts they should affect.
struct CompiledMo {
  const char* code;
  const unsigned char* bytes;
  std::size_t size;
};

// The bytes of every .mo of po/LINGUAS, compiled in by i18n/CMakeLists.txt
// as kCompiled[].
#include "i18n_catalogs.inc"

struct Named {
  Language language;
  const char* code;
};
// The order --lang's refusal lists them in.
constexpr Named kLanguages[] = {{Language::Czech, "cs"}, {Language::Slovak, "sk"}, {Language::English, "en"}};
constexpr std::size_t kTranslated = 2;  // Czech and Slovak: the languages with a catalog

// Read afresh at each lookup, so a change of language works from the next text on.
Language current = Language::English;
bool utf8 = true;

// The C-like expression of a Plural-Forms header (plural=n%10==1 ? 0 : ...)
// evaluated for one n: ?:, ||, &&, comparisons, + - * / %, !, parentheses,
// n and numbers. ok turns false on anything else.
class PluralExpression {
 public:
  // Holds a view of the text and a read position, so an object serves one evaluation only;
  // PluralForm and Header make a new one for each n.
  PluralExpression(std::string_view text, unsigned long n) : s_(text), n_(n) {}
  // The whole text must be used up: "n != 1 x" gives a value but leaves at_ before the x, so the
  // result is false and value must not be used.
  bool Evaluate(unsigned long& value) {
    value = Conditional();
    Space();
    return ok_ && at_ == s_.size();
  }

 private:
  void Space() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t')) ++at_;
  }
  // Skips blanks, then moves past token only if it is next; on a mismatch only the blanks are
  // consumed. at_ never passes the end of s_, which substr needs in order not to throw.
  bool Take(std::string_view token) {
    Space();
    if (s_.substr(at_, token.size()) != token) return false;
    at_ += token.size();
    return true;
  }
  // The lowest precedence; each method below handles one level and calls the next tighter one for
  // its operands. Both branches are parsed whatever c is, because at_ has to get past them. With
  // "(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2" and n = 3, c is 0 and b is the inner conditional, whose
  // condition is 1, so the result is 1.
  unsigned long Conditional() {
    const unsigned long c = Or();
    if (!Take("?")) return c;
    const unsigned long a = Conditional();
    if (!Take(":")) ok_ = false;
    const unsigned long b = Conditional();
    return c != 0 ? a : b;
  }
  unsigned long Or() {
    // And() stands on the left of the C++ || below so that it always runs: with v first, a true v
    // would skip the call and leave the right operand unread in the text. The && in And() is
    // written the same way.
    unsigned long v = And();
    while (Take("||")) v = (And() != 0) || v != 0 ? 1 : 0;
    return v;
  }
  unsigned long And() {
    unsigned long v = Equality();
    while (Take("&&")) v = (Equality() != 0) && v != 0 ? 1 : 0;
    return v;
  }
  unsigned long Equality() {
    unsigned long v = Relation();
    for (;;) {
      if (Take("==")) {
        v = v == Relation() ? 1 : 0;
      } else if (Take("!=")) {
        v = v != Relation() ? 1 : 0;
      } else {
        return v;
      }
    }
  }
  // The two-character operators are tried first: Take("<") would also match the start of "<=" and
  // leave the "=" to spoil the operand.
  unsigned long Relation() {
    unsigned long v = Sum();
    for (;;) {
      if (Take("<=")) {
        v = v <= Sum() ? 1 : 0;
      } else if (Take(">=")) {
        v = v >= Sum() ? 1 : 0;
      } else if (Take("<")) {
        v = v < Sum() ? 1 : 0;
      } else if (Take(">")) {
        v = v > Sum() ? 1 : 0;
      } else {
        return v;
      }
    }
  }
  // The loop makes the operators group from the left: 10-3-2 goes 10, 7, 5. The arithmetic is
  // unsigned, so n-1 for n = 0 wraps to the largest unsigned long.
  unsigned long Sum() {
    unsigned long v = Product();
    for (;;) {
      if (Take("+")) {
        v += Product();
      } else if (Take("-")) {
        v -= Product();
      } else {
        return v;
      }
    }
  }
  unsigned long Product() {
    unsigned long v = Unary();
    for (;;) {
      if (Take("*")) {
        v *= Unary();
      } else if (Take("/") || Take("%")) {
        // Take leaves at_ just behind the operator it matched, so the character before it tells
        // which of the two it was.
        const bool divide = s_[at_ - 1] == '/';
        const unsigned long d = Unary();
        // A zero divisor fails the evaluation through ok_ instead of reaching the C++ division,
        // where it would be undefined.
        if (d == 0) {
          ok_ = false;
          return 0;
        }
        v = divide ? v / d : v % d;
      } else {
        return v;
      }
    }
  }
  // The tightest level: a negation, a parenthesis that starts again at Conditional, n itself, or a
  // decimal number. Anything else, a leading minus or the end of the text included, clears ok_ and
  // returns 0 without moving at_; the callers' loops still end, since they go on only after a
  // matched operator.
  unsigned long Unary() {
    if (Take("!")) return Unary() == 0 ? 1 : 0;
    Space();
    if (Take("(")) {
      const unsigned long v = Conditional();
      if (!Take(")")) ok_ = false;
      return v;
    }
    if (at_ < s_.size() && s_[at_] == 'n') {
      ++at_;
      return n_;
    }
    if (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') {
      unsigned long v = 0;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
        v = v * 10 + static_cast<unsigned long>(s_[at_++] - '0');
      return v;
    }
    ok_ = false;
    return 0;
  }

  std::string_view s_;
  unsigned long n_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// One catalog, read in place: the bytes are the compiled-in copy or a mapped
// file, never copied.
class Catalog {
 public:
  // Checks the tables and the header; false (with why) if the bytes are no
  // catalog one can read every text of.
  bool Open(const unsigned char* bytes, std::size_t size, std::string& why) {
    data_ = bytes;
    size_ = size;
    // swap_ must still be false here, as in a fresh Catalog, because Word applies it: the magic is
    // compared as this machine reads it. A file in the other byte order shows the same four bytes
    // reversed, and from then on Word swaps each word.
    const std::uint32_t magic = Word(0);
    swap_ = magic == 0xde120495u;
    if (magic != 0x950412deu && !swap_) return Fail(why, "not a .mo file");
    // The upper half of the word is the major revision, which changes the layout; a differing
    // minor revision in the lower half is accepted.
    if ((Word(4) >> 16) != 0) return Fail(why, "an unknown revision");
    count_ = Word(8);
    originals_ = Word(12);
    translations_ = Word(16);
    // Each table entry takes 8 bytes, a length and an offset. The sums are made in 64 bits because
    // a large count_ from the file would wrap in 32: with originals_ = 28 and count_ = 3 the table
    // ends at 52, which size_ must reach.
    if (std::uint64_t{originals_} + 8ull * count_ > size_ ||
        std::uint64_t{translations_} + 8ull * count_ > size_) {
      return Fail(why, "its tables run past its end");
    }
    // Only the tables are read here, never the texts, so that opening costs
    // next to nothing: each text lies inside the file, and the file ends in
    // the \0 of its last text, so no text is read past the end; a text
    // without its own \0 is found when it is looked up.
    if (size_ == 0 || data_[size_ - 1] != 0) return Fail(why, "its last text runs past its end");
    for (std::uint32_t k = 0; k < count_; ++k) {
      if (!Inside(originals_, k) || !Inside(translations_, k)) return Fail(why, "a text runs past its end");
    }
    if (count_ == 0 || *String(originals_, 0) != '\0') return Fail(why, "it has no header");
    return Header(String(translations_, 0), why);
  }

  // The translation's forms ("one\0few\0many") and their length, or nullptr.
  // broken turns true where a text on the way is not as its table says.
  const char* Find(const char* msgid, std::uint32_t& length, bool& broken) const {
    // The range searched is low up to but not including high, and it shrinks at each step.
    // Starting at 1 also means that an empty msgid is simply not found instead of yielding the
    // header text.
    std::uint32_t low = 1, high = count_;  // entry 0 is the header
    while (low < high) {
      const std::uint32_t mid = low + (high - low) / 2;
      const char* original = String(originals_, mid);
      if (original == nullptr) {
        broken = true;
        return nullptr;
      }
      // strcmp stops at the first \0, so a plural entry "singular\0plural" is compared by its
      // singular alone; that is why TrN can look it up with just the singular.
      const int order = std::strcmp(msgid, original);
      if (order == 0) {
        // The length covers all the forms with the \0 between them but not the last one:
        // "one\0few\0many" has 12. TrN needs it to know where the forms stop.
        length = Word(translations_ + 8 * mid);
        const char* translation = String(translations_, mid);
        broken = translation == nullptr;
        return translation;
      }
      if (order < 0) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    return nullptr;
  }

  // Header has tried the rule for a few n only, so the result is checked again here: a failed
  // evaluation or a form not below nplurals_ gives form 0.
  unsigned long PluralForm(unsigned long n) const {
    unsigned long form = 0;
    PluralExpression e(plural_, n);
    return e.Evaluate(form) && form < nplurals_ ? form : 0;
  }

 private:
  static bool Fail(std::string& why, const char* what) {
    why = what;
    return false;
  }
  // Reads past the end give 0 instead of touching memory, which lets Open ask for header words
  // before it knows the size is enough. The offset is 64 bits wide so that at + 4 cannot wrap for
  // offsets built from 32-bit words.
  std::uint32_t Word(std::uint64_t at) const {
    if (at + 4 > size_) return 0;
    std::uint32_t w;
    // Copied byte by byte because nothing guarantees that an offset from the file is aligned for a
    // 32-bit read.
    std::memcpy(&w, data_ + at, 4);
    return swap_ ? __builtin_bswap32(w) : w;
  }
  bool Inside(std::uint32_t table, std::uint32_t k) const {
    // Strictly less, to leave room for the closing \0: with size_ 100, offset 90 and length 9 the
    // \0 is at 99, the last byte, while length 10 is refused.
    return std::uint64_t{Word(table + 8ull * k + 4)} + Word(table + 8ull * k) < size_;
  }
  // Entry k of a table: its bytes, or nullptr where they do not end in the
  // \0 that the length leaves out.
  const char* String(std::uint32_t table, std::uint32_t k) const {
    // Word must find the table entry inside the file, which Open has checked for each k below
    // count_.
    const std::uint32_t length = Word(table + 8ull * k), offset = Word(table + 8ull * k + 4);
    if (std::uint64_t{offset} + length >= size_ || data_[offset + length] != 0) return nullptr;
    return reinterpret_cast<const char*>(data_ + offset);
  }
  // Plural-Forms: nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;
  // A catalog without one has English's two forms.
  bool Header(std::string_view header, std::string& why) {
    const std::size_t at = header.find("Plural-Forms:");
    if (at == std::string_view::npos) {
      // plural_ is only a view; a literal lives as long as the program, just as the header's text
      // lives as long as the catalog's bytes.
      plural_ = "n != 1";
      nplurals_ = 2;
      return true;
    }
    std::string_view line = header.substr(at);
    line = line.substr(0, line.find('\n'));
    // The search for the formula starts behind "nplurals=", so the two must come in that order on
    // the line.
    const std::size_t count = line.find("nplurals="),
                      formula = line.find("plural=", count == std::string_view::npos ? 0 : count + 9);
    if (count == std::string_view::npos || formula == std::string_view::npos)
      return Fail(why, "its Plural-Forms cannot be read");
    // strtoul needs a closing \0, which a view does not promise, hence the copy. It stops at the
    // first non-digit, so "3; plural=..." gives 3; with no number it gives 0, which the check
    // below refuses.
    nplurals_ = std::strtoul(std::string(line.substr(count + 9)).c_str(), nullptr, 10);
    plural_ = line.substr(formula + 7);
    // The closing semicolon has to go, since Evaluate accepts the formula only if nothing is left
    // over after it.
    while (!plural_.empty() && (plural_.back() == ';' || plural_.back() == ' ' || plural_.back() == '\r')) {
      plural_.remove_suffix(1);
    }
    // Tries the rule on counts that tend to fall into different plural classes, so that a bad
    // formula is refused with the whole catalog when it is opened, with a warning, and not
    // silently at some later text.
    unsigned long form = 0;
    for (const unsigned long n :
         {0ul, 1ul, 2ul, 3ul, 4ul, 5ul, 11ul, 12ul, 21ul, 22ul, 25ul, 101ul, 111ul, 1000ul}) {
      PluralExpression e(plural_, n);
      if (nplurals_ == 0 || !e.Evaluate(form) || form >= nplurals_)
        return Fail(why, "its Plural-Forms cannot be read");
    }
    return true;
  }

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  bool swap_ = false;
  std::uint32_t count_ = 0, originals_ = 0, translations_ = 0;
  std::string_view plural_;
  unsigned long nplurals_ = 2;
};

// Unread has not been tried yet; Ready and English are both final until SetCatalogFolder resets
// them, English meaning that the catalog failed and is not tried again.
enum class State { Unread, Ready, English };
// The catalog keeps pointers into the mapped bytes, so the mapping must last as long as the
// catalog is in use. mapped stays null for the compiled-in copy, which is not to be unmapped.
struct Loaded {
  State state = State::Unread;
  std::string where;  // the file, or the compiled-in copy, for the warning
  Catalog catalog;
  void* mapped = nullptr;
  std::size_t mapped_size = 0;
};
Loaded loaded[kTranslated];
std::optional<std::string> folder_chosen;

// The index into loaded: Czech 0, Slovak 1. English would also give 0, so callers must have ruled
// it out first, as CatalogOf does.
std::size_t Slot(Language language) { return language == Language::Slovak ? 1 : 0; }

// An unknown code gives an empty view; Open then reads a magic of 0 and refuses it.
std::string_view Compiled(const char* code) {
  for (const CompiledMo& mo : kCompiled) {
    if (std::strcmp(mo.code, code) == 0) return {reinterpret_cast<const char*>(mo.bytes), mo.size};
  }
  return {};
}

// The folder of the installed catalogs: share/locale beside the program's
// bin, so that a corrected catalog takes effect without a new build.
std::string CatalogFolder() {
  // A folder chosen as empty is returned as it is and makes CatalogOf skip the installed file,
  // unlike no choice at all.
  if (folder_chosen) return *folder_chosen;
#if !defined(__EMSCRIPTEN__)
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    // readlink writes no closing \0, so the length comes from its result.
    std::string path(self, static_cast<std::size_t>(n));
    // Keeps the last slash: "/opt/x/bin/prog" becomes "/opt/x/bin/", and the catalogs are looked
    // for in "/opt/x/bin/../share/locale".
    path.erase(path.rfind('/') + 1);
    return path + "../share/locale";
  }
#endif
  return {};
}

void Warn(const std::string& where, const std::string& why) {
  std::fprintf(stderr, "vestrin-cli: the catalog %s cannot be used (%s); the texts are in English\n",
               where.c_str(), why.c_str());
}

// The catalog of a language, read at its first text: the installed file,
// mapped, if there is one, the compiled-in copy otherwise.
const Catalog* CatalogOf(Language language) {
  if (language == Language::English) return nullptr;
  Loaded& l = loaded[Slot(language)];
  if (l.state == State::Ready) return &l.catalog;
  if (l.state == State::English) return nullptr;
  // Set before anything can fail, so that each early return below leaves the language on English
  // and the warning is not repeated at the next text.
  l.state = State::English;
  const char* code = Code(language);
  std::string why;
  const std::string folder = CatalogFolder();
#if !defined(__EMSCRIPTEN__)
  if (!folder.empty()) {
    const std::string path = folder + "/" + code + "/LC_MESSAGES/vestrin-cli.mo";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only a file that is not there leads on to the compiled-in copy. One that exists but cannot
    // be opened gives a warning and English, so that the trouble is seen rather than covered by
    // the built-in texts.
    if (fd < 0 && errno != ENOENT && errno != ENOTDIR) {
      Warn(path, std::strerror(errno));
      return nullptr;
    }
    if (fd >= 0) {
      struct stat st {};
      void* map = MAP_FAILED;
      // mmap refuses a length of 0, and only a regular file has a size to rely on; map stays
      // MAP_FAILED in these cases and the reason is worked out below.
      if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      }
      // Saved before close, which may change errno. The mapping outlasts the descriptor.
      const int error = errno;
      ::close(fd);
      if (map == MAP_FAILED) {
        Warn(path, !S_ISREG(st.st_mode) ? "it is not a regular file"
                   : st.st_size == 0    ? "it is empty"
                                        : std::strerror(error));
        return nullptr;
      }
      // Recorded before Open, so that SetCatalogFolder can unmap the file even when the catalog is
      // refused.
      l.mapped = map;
      l.mapped_size = static_cast<std::size_t>(st.st_size);
      l.where = path;
      if (!l.catalog.Open(static_cast<const unsigned char*>(map), l.mapped_size, why)) {
        Warn(path, why);
        return nullptr;
      }
      l.state = State::Ready;
      return &l.catalog;
    }
  }
#endif
  const std::string_view bytes = Compiled(code);
  l.where = std::string("compiled in for ") + code;
  if (!l.catalog.Open(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), why)) {
    Warn(l.where, why);
    return nullptr;
  }
  l.state = State::Ready;
  return &l.catalog;
}

// The translation of msgid in the current language's catalog, or nullptr.
// A catalog found broken at a text is left for English, with the warning.
const char* Lookup(const char* msgid, std::uint32_t& length) {
  // For English, and for a catalog that has failed, this is null, and the caller uses its msgid.
  // Below this point current is therefore a translated language, as Slot requires.
  const Catalog* catalog = CatalogOf(current);
  if (catalog == nullptr) return nullptr;
  bool broken = false;
  const char* found = catalog->Find(msgid, length, broken);
  if (!broken) return found;
  Loaded& l = loaded[Slot(current)];
  // The other texts of this catalog are given up too, so that output does not mix languages from
  // here on. The bytes stay mapped, because texts handed out earlier still point into them.
  l.state = State::English;
  Warn(l.where, "a text runs past its end");
  return nullptr;
}

// The ASCII form of a translated text, kept for the run so that Tr can hand
// out its pointer.
const char* PlainText(const char* text) {
  if (utf8) return text;
  bool ascii = true;
  for (const char* p = text; *p != '\0'; ++p) ascii = ascii && static_cast<unsigned char>(*p) < 0x80;
  if (ascii) return text;
  static std::unordered_map<const char*, std::string> kept;
  auto [it, fresh] = kept.try_emplace(text);
  if (fresh) it->second = Plain(text);
  return it->second.c_str();
}

// Compares without case and hyphens, as locales spell the name in several ways: "cs_CZ.UTF-8"
// becomes "cs_cz.utf8" and "utf8" is found in it.
bool NamesUtf8(std::string_view v) {
  std::string s;
  for (char ch : v) {
    if (ch != '-') s += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  }
  return s.find("utf8") != std::string::npos;
}

// A variable set to the empty string counts as not set: with LC_ALL empty and LANG "cs_CZ.UTF-8"
// the value of LANG is returned. The order of the list is the order of precedence.
const char* FirstSet(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

// The language of a locale name or a LANGUAGE entry: "sk_SK.UTF-8" and "sk"
// are Slovak.
std::optional<Language> LanguageOfLocale(std::string_view name) {
  // Cuts at the territory, character set or modifier, whichever comes first; without any of them
  // the position is npos and the whole name is compared.
  return LanguageByName(name.substr(0, name.find_first_of("_.@")));
}

}  // namespace

void SetLanguage(Language language) { current = language; }
Language CurrentLanguage() { return current; }

const char* Code(Language language) {
  for (const Named& n : kLanguages) {
    if (n.language == language) return n.code;
  }
  return "en";
}

std::optional<Language> LanguageByName(std::string_view name) {
  for (const Named& n : kLanguages) {
    if (name == n.code) return n.language;
  }
  return std::nullopt;
}

std::string LanguageNames() {
  std::string s;
  for (const Named& n : kLanguages) s += (s.empty() ? "" : ", ") + std::string(n.code);
  return s;
}

Language LanguageFromEnvironment() {
  const char* locale = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
  // No variable set is treated as the C locale, so LANGUAGE alone does not choose a language.
  const std::string_view name = locale != nullptr ? locale : "C";
  // gettext leaves LANGUAGE aside in the C locale, whose texts are the
  // program's own.
  const bool c_locale = name == "C" || name == "POSIX" || name.starts_with("C.");
  const char* list = std::getenv("LANGUAGE");
  if (!c_locale && list != nullptr) {
    // Entries the tool has no language for are passed over: "de:cs" gives Czech. An entry for
    // English ends the search as well, so "en:cs" gives English.
    for (std::string_view rest = list; !rest.empty();) {
      const std::size_t colon = rest.find(':');
      if (const auto language = LanguageOfLocale(rest.substr(0, colon))) return *language;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  return LanguageOfLocale(name).value_or(Language::English);
}

const char* Tr(const char* msgid) {
  std::uint32_t length = 0;
  const char* found = Lookup(msgid, length);
  // An entry with an empty translation is one not yet translated, and shows the msgid.
  return PlainText(found != nullptr && *found != '\0' ? found : msgid);
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
  std::uint32_t length = 0;
  const char* found = Lookup(singular, length);
  // Asked for again after Lookup, which may just have given the catalog up; found is then null as
  // well and the English forms are used.
  const Catalog* catalog = CatalogOf(current);
  if (found != nullptr && catalog != nullptr) {
    const char* end = found + length;
    const char* form = found;
    // Steps over one form and its \0 for each k. In "one\0few\0many" form 2 starts at 0 + 4 + 4 =
    // 8. If the catalog holds fewer forms than its rule asks for, form reaches end or passes it,
    // and the English text is used below.
    for (unsigned long k = catalog->PluralForm(n); k > 0 && form < end; --k) form += std::strlen(form) + 1;
    if (form < end && *form != '\0') return PlainText(form);
  }
  // English has its own rule here, 1 against the rest, so 0 takes the plural.
  return PlainText(n == 1 ? singular : plural);
}

std::string Decimal(std::string text) {
  if (current == Language::English) return text;
  // Only a point between two digits is changed, so one that ends a sentence or starts a file
  // extension stays. k starts at 1 and stops before the last character, so both neighbours exist,
  // and the k + 1 form also holds for an empty text, where size() - 1 would wrap.
  for (std::size_t k = 1; k + 1 < text.size(); ++k) {
    if (text[k] == '.' && text[k - 1] >= '0' && text[k - 1] <= '9' && text[k + 1] >= '0' &&
        text[k + 1] <= '9') {
      text[k] = ',';
    }
  }
  return text;
}

const char* ErrnoText(int error) {
  // glibc's own words, as msgids, so that every catalog carries them.
  switch (error) {
    case ENOENT:
      return Tr("No such file or directory");
    case EACCES:
      return Tr("Permission denied");
    case EPERM:
      return Tr("Operation not permitted");
    case EISDIR:
      return Tr("Is a directory");
    case ENOTDIR:
      return Tr("Not a directory");
    case EEXIST:
      return Tr("File exists");
    case ENOSPC:
      return Tr("No space left on device");
    case EROFS:
      return Tr("Read-only file system");
    case ELOOP:
      return Tr("Too many levels of symbolic links");
    case ENAMETOOLONG:
      return Tr("File name too long");
    case EIO:
      return Tr("Input/output error");
    case EMFILE:
      return Tr("Too many open files");
    case EFBIG:
      return Tr("File too large");
    case EDQUOT:
      return Tr("Disk quota exceeded");
    case EBUSY:
      return Tr("Device or resource busy");
    case ETXTBSY:
      return Tr("Text file busy");
    case EPIPE:
      return Tr("Broken pipe");
    case ENXIO:
      return Tr("No such device or address");
    case EINVAL:
      return Tr("Invalid argument");
    case ENOMEM:
      return Tr("Cannot allocate memory");
    default:
      // Other errors take the C library's message, with no catalog lookup.
      return PlainText(std::strerror(error));
  }
}

// One pass over the pattern: a value that itself contains "{1}" is put in as it is and not
// expanded again. "{2} of {1}" with "a" and "b" gives "b of a".
std::string Fmt(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string s;
  s.reserve(pattern.size() + 16);
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '{' && k + 2 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9' &&
        pattern[k + 2] == '}') {
      const std::size_t index = static_cast<std::size_t>(pattern[k + 1] - '1');
      // A placeholder without a value stays in the text as written, so a mistaken number in a
      // translation shows up instead of reading past the values.
      if (index < values.size()) {
        s += *(values.begin() + index);
        // Two here and one from the loop step over the three characters of the placeholder.
        k += 2;
        continue;
      }
    }
    s += pattern[k];
  }
  return s;
}

std::string Quoted(std::string_view name) {
  // TRANSLATORS: the quotation marks of the language around a name.
  return Fmt(Tr("\"{1}\""), {name});
}

bool Utf8FromEnvironment() {
  const char* value = FirstSet({"LC_ALL", "LC_CTYPE", "LANG"});
  // Without any of the variables the answer is false.
  return value != nullptr && NamesUtf8(value);
}
void SetUtf8(bool on) { utf8 = on; }
bool Utf8() { return utf8; }

std::string Plain(std::string text) {
  // Whether anything is replaced depends on utf8 at the time of the call, so SetUtf8 must come
  // first.
  if (utf8) return text;
  static constexpr std::pair<std::string_view, std::string_view> kPlain[] = {{"ε", "eps"},
                                                                             {"θ", "theta"},
                                                                             {"−", "-"},
                                                                             {"·", "*"},
                                                                             {"≤", "<="},
                                                                             {"≥", ">="},
                                                                             {"Δ", "d"},
                                                                             {"Σ", "sum"},
                                                                             {"→", "->"},
                                                                             {"δ", "d"},
                                                                             {"×", "x"},
                                                                             {"–", "-"},
                                                                             {"—", "-"},
                                                                             {"…", "..."},
                                                                             {"„", "\""},
                                                                             {"“", "\""},
                                                                             {"”", "\""},
                                                                             {"‚", "'"},
                                                                             {"‘", "'"},
                                                                             {"’", "'"},
                                                                             {"\u00a0", " "},
                                                                             {"\u202f", " "},
                                                                             // Czech and Slovak letters
                                                                             {"á", "a"},
                                                                             {"ä", "a"},
                                                                             {"č", "c"},
                                                                             {"ď", "d"},
                                                                             {"é", "e"},
                                                                             {"ě", "e"},
                                                                             {"í", "i"},
                                                                             {"ĺ", "l"},
                                                                             {"ľ", "l"},
                                                                             {"ň", "n"},
                                                                             {"ó", "o"},
                                                                             {"ô", "o"},
                                                                             {"ŕ", "r"},
                                                                             {"ř", "r"},
                                                                             {"š", "s"},
                                                                             {"ť", "t"},
                                                                             {"ú", "u"},
                                                                             {"ů", "u"},
                                                                             {"ý", "y"},
                                                                             {"ž", "z"},
                                                                             {"Á", "A"},
                                                                             {"Ä", "A"},
                                                                             {"Č", "C"},
                                                                             {"Ď", "D"},
                                                                             {"É", "E"},
                                                                             {"Ě", "E"},
                                                                             {"Í", "I"},
                                                                             {"Ĺ", "L"},
                                                                             {"Ľ", "L"},
                                                                             {"Ň", "N"},
                                                                             {"Ó", "O"},
                                                                             {"Ô", "O"},
                                                                             {"Ŕ", "R"},
                                                                             {"Ř", "R"},
                                                                             {"Š", "S"},
                                                                             {"Ť", "T"},
                                                                             {"Ú", "U"},
                                                                             {"Ů", "U"},
                                                                             {"Ý", "Y"},
                                                                             {"Ž", "Z"}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size();) {
    bool replaced = false;
    // ASCII bytes skip the table. A character of several bytes is matched whole at its first byte,
    // and k then moves past all of them: "č" adds one c and moves k by 2.
    if (static_cast<unsigned char>(text[k]) >= 0x80) {
      for (const auto& [from, to] : kPlain) {
        if (std::string_view(text).substr(k, from.size()) == from) {
          out += to;
          k += from.size();
          replaced = true;
          break;
        }
      }
    }
    // A character not in the table is copied byte by byte, so the result can still hold bytes
    // outside ASCII.
    if (!replaced) out += text[k++];
  }
  return out;
}

std::string_view CompiledCatalog(Language language) {
  return language == Language::English ? std::string_view() : Compiled(Code(language));
}

// Texts that Tr or TrN handed out from a mapped catalog point into the mapping and must not be
// used after this call.
void SetCatalogFolder(std::optional<std::string> folder) {
  folder_chosen = std::move(folder);
  for (Loaded& l : loaded) {
#if !defined(__EMSCRIPTEN__)
    // Unmapped before the reset, which clears the only record of the address and size. The fresh
    // Loaded is Unread, so the next text opens a catalog from the new folder and may warn again.
    if (l.mapped != nullptr) ::munmap(l.mapped, l.mapped_size);
#endif
    l = Loaded{};
  }
}

}  // namespace i18n
