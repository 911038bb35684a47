# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# A page's script as the bytes of a C array, after a line break and without
# its opening comment lines, ended by a NUL:
#   cmake -DJS=course_page.js -DINC=course_page_js.inc -P embed_script.cmake
file(READ ${JS} text)
string(REGEX REPLACE "^(//[^\n]*\n)+" "" text "${text}")
string(HEX "\n${text}" hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${INC}.tmp "${bytes}0x00\n")
file(RENAME ${INC}.tmp ${INC})
