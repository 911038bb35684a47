# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The bytes of each language's .mo file as C arrays and the table kCompiled
# of them:
#   cmake -DLANGS=cs,sk -DLOCALE=build/share/locale -DINC=i18n_catalogs.inc -P embed_mo.cmake
set(out "")
set(table "")
string(REPLACE "," ";" LANGS "${LANGS}")
foreach(lang IN LISTS LANGS)
  file(READ ${LOCALE}/${lang}/LC_MESSAGES/vestrin-cli.mo hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
  string(APPEND out "constexpr unsigned char kMo_${lang}[] = {\n${bytes}\n};\n")
  string(APPEND table "    {\"${lang}\", kMo_${lang}, sizeof kMo_${lang}},\n")
endforeach()
file(WRITE ${INC}.tmp "${out}constexpr CompiledMo kCompiled[] = {\n${table}};\n")
file(RENAME ${INC}.tmp ${INC})
