# SPDX-License-Identifier: GPL-3.0-or-later
# The version of the project() call is the one version of VESTRIN: vestrin
# --version and vestrin-cli --version print it from the generated header
# vestrin_version.h, and the packages, the metainfo and the man pages carry it
# (cmake/Package.cmake). debian/changelog names it with a Debian revision
# ("1.0-1"); a changelog that names another version stops the build, so the
# two cannot drift apart.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/version/vestrin_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated/version)

# The release is the top entry of debian/changelog: its version, and its date
# for the metainfo (a package build takes SOURCE_DATE_EPOCH from it too).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog VESTRIN_CHANGELOG)
list(GET VESTRIN_CHANGELOG 0 head)
if(NOT head MATCHES "^vestrin \\(([^)-]+)-[^)]+\\) ")
  message(FATAL_ERROR "debian/changelog: the first line is not \"vestrin (VERSION-REVISION) ...\": ${head}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog is at ${CMAKE_MATCH_1}, project() at ${PROJECT_VERSION}: "
                      "give the changelog an entry for ${PROJECT_VERSION}")
endif()
foreach(line IN LISTS VESTRIN_CHANGELOG)
  if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) [0-9:]+ [+-][0-9]+$")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    break()
  endif()
endforeach()
if(NOT year)
  message(FATAL_ERROR "debian/changelog: the first entry has no trailer line with its date")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month_name} month)
math(EXPR month "${month} + 1")
string(LENGTH "${day}" day_length)
if(day_length EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(VESTRIN_RELEASE_DATE "${year}-${month}-${day}")

include(${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake)
