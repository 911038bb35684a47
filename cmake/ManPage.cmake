# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# cmake -DIN=page.1 -DOUT=out/page.1 -DVERSION=x.y -P ManPage.cmake
# Copies a man page with the project's version in the source field of its
# title line (.TH NAME SECTION DATE "VESTRIN x.y" ...), which follows the
# page's comment lines (its licence).
file(READ ${IN} text)
string(REGEX REPLACE "(^|\n)(\\.TH [^\n]*)\"VESTRIN [^\"]*\"" "\\1\\2\"VESTRIN ${VERSION}\"" text "${text}")
string(FIND "${text}" "\"VESTRIN ${VERSION}\"" at)
if(NOT text MATCHES "^(\\.\\\\\"[^\n]*\n)*\\.TH " OR at EQUAL -1)
  message(FATAL_ERROR "${IN}: the first line after the comments must be .TH with \"VESTRIN version\" as its source field")
endif()
file(WRITE ${OUT} "${text}")
