// SPDX-License-Identifier: GPL-3.0-or-later
// The .mo reader: the GNU format is a header of seven 32-bit words (magic
// 0x950412de in the writer's byte order, revision, the number of strings, the
// offsets of the tables of original and translated strings, the hash table's
// size and offset), then per string its length and offset. A plural entry's
// original is "singular\0plural" and its translation the forms one after the
// other, separated by \0.
#include "i18n/i18n.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#if !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace i18n {
namespace {

// The bytes of cs.mo, compiled in by i18n/CMakeLists.txt.
constexpr unsigned char kCzechMo[] = {
#include "i18n_cs_mo.inc"
};

Language current = Language::English;
bool utf8 = true;

class Catalog {
 public:
  explicit Catalog(std::string bytes) : bytes_(std::move(bytes)) { Index(); }
  bool Empty() const { return entries_.empty(); }
  // The translation's forms, or nullptr.
  const std::vector<const char*>* Find(std::string_view msgid) const {
    const auto it = entries_.find(msgid);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::uint32_t Word(std::size_t at, bool swap) const {
    if (at + 4 > bytes_.size()) return 0;
    std::uint32_t w;
    std::memcpy(&w, bytes_.data() + at, 4);
    return swap ? __builtin_bswap32(w) : w;
  }
  void Index() {
    const std::uint32_t magic = Word(0, false);
    const bool swap = magic == 0xde120495u;
    if (magic != 0x950412deu && !swap) return;
    const std::uint32_t count = Word(8, swap), originals = Word(12, swap), translations = Word(16, swap);
    for (std::uint32_t k = 0; k < count; ++k) {
      const std::uint32_t olen = Word(originals + 8 * k, swap), ooff = Word(originals + 8 * k + 4, swap);
      const std::uint32_t tlen = Word(translations + 8 * k, swap),
                          toff = Word(translations + 8 * k + 4, swap);
      // Each string is followed by a \0 that its length leaves out.
      if (std::uint64_t{ooff} + olen >= bytes_.size() || std::uint64_t{toff} + tlen >= bytes_.size()) return;
      const char* original = bytes_.data() + ooff;
      if (olen == 0) continue;  // the header entry
      std::vector<const char*> forms;
      for (const char *p = bytes_.data() + toff, *end = p + tlen; p <= end; p += std::strlen(p) + 1) {
        forms.push_back(p);
      }
      entries_.emplace(std::string_view(original), std::move(forms));
    }
  }

  std::string bytes_;
  std::unordered_map<std::string_view, std::vector<const char*>> entries_;
};

// The installed catalog beside the program (BIN/../share/locale), so that a
// corrected catalog takes effect without a new build; the one compiled in
// otherwise.
std::string CatalogBytes() {
#if !defined(__EMSCRIPTEN__)
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string path(self, static_cast<std::size_t>(n));
    path.erase(path.rfind('/') + 1);
    path += "../share/locale/cs/LC_MESSAGES/vestrin-cli.mo";
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.eof() && Catalog(bytes).Find("Contents") != nullptr) return bytes;
  }
#endif
  return std::string(CzechCatalog());
}

const Catalog& Czech() {
  static const Catalog catalog(CatalogBytes());
  return catalog;
}

bool NamesUtf8(std::string_view v) {
  std::string s;
  for (char ch : v) {
    if (ch != '-') s += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  }
  return s.find("utf8") != std::string::npos;
}

const char* FirstSet(std::initializer_list<const char*> variables) {
  for (const char* variable : variables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

void SetLanguage(Language language) { current = language; }
Language CurrentLanguage() { return current; }

std::optional<Language> LanguageByName(std::string_view name) {
  if (name == "cs") return Language::Czech;
  if (name == "en") return Language::English;
  return std::nullopt;
}

Language LanguageFromEnvironment() {
  const char* value = FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
  return value != nullptr && std::string_view(value).starts_with("cs") ? Language::Czech : Language::English;
}

const char* Tr(const char* msgid) {
  if (current == Language::English) return msgid;
  const auto* forms = Czech().Find(msgid);
  return forms != nullptr && !forms->empty() && *forms->front() != '\0' ? forms->front() : msgid;
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
  if (current == Language::Czech) {
    // Plural-Forms of po/cs.po: nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;
    const std::size_t form = n == 1 ? 0 : (n >= 2 && n <= 4) ? 1 : 2;
    const auto* forms = Czech().Find(singular);
    if (forms != nullptr && form < forms->size() && *(*forms)[form] != '\0') return (*forms)[form];
  }
  return n == 1 ? singular : plural;
}

std::string Fmt(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string s;
  s.reserve(pattern.size() + 16);
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '{' && k + 2 < pattern.size() && pattern[k + 1] >= '1' && pattern[k + 1] <= '9' &&
        pattern[k + 2] == '}') {
      const std::size_t index = static_cast<std::size_t>(pattern[k + 1] - '1');
      if (index < values.size()) {
        s += *(values.begin() + index);
        k += 2;
        continue;
      }
    }
    s += pattern[k];
  }
  return s;
}

bool Utf8FromEnvironment() {
  const char* value = FirstSet({"LC_ALL", "LC_CTYPE", "LANG"});
  return value != nullptr && NamesUtf8(value);
}
void SetUtf8(bool on) { utf8 = on; }
bool Utf8() { return utf8; }

std::string Plain(std::string text) {
  if (utf8) return text;
  static constexpr std::pair<std::string_view, std::string_view> kPlain[] = {
      {"ε", "eps"}, {"θ", "theta"}, {"−", "-"},  {"·", "*"}, {"≤", "<="}, {"≥", ">="},
      {"Δ", "d"},   {"Σ", "sum"},   {"→", "->"}, {"δ", "d"}, {"–", "-"}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size();) {
    bool replaced = false;
    for (const auto& [from, to] : kPlain) {
      if (std::string_view(text).substr(k, from.size()) == from) {
        out += to;
        k += from.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += text[k++];
  }
  return out;
}

std::string_view CzechCatalog() { return {reinterpret_cast<const char*>(kCzechMo), sizeof kCzechMo}; }

}  // namespace i18n
