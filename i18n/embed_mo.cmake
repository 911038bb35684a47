# SPDX-License-Identifier: GPL-3.0-or-later
# The bytes of a .mo file as a C initializer list:
#   cmake -DMO=cs.mo -DINC=i18n_cs_mo.inc -P embed_mo.cmake
file(READ ${MO} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${INC}.tmp "${bytes}\n")
file(RENAME ${INC}.tmp ${INC})
