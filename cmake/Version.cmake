# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The version of the project() call is the one version of VESTRIN: vestrin
# --version and vestrin-cli --version print it from the generated header
# vestrin_version.h, and the packages, the metainfo and the man pages carry it
# (cmake/Package.cmake).
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/version/vestrin_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated/version)

# The release and its date are the top entry of NEWS, an upstream file, so
# that a tarball without debian/ configures and a Debian upload (or a repack)
# never moves the date of the release. "VESTRIN 1.1 (2027-01-03)" heads it;
# a NEWS that names another version than project() stops the build, so the
# two cannot drift apart. debian/changelog is held to the same version by the
# test package_version_agrees (tests/package/version_test.sh).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../NEWS VESTRIN_NEWS_HEAD LIMIT_COUNT 1)
if(NOT VESTRIN_NEWS_HEAD MATCHES "^VESTRIN ([0-9.]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "NEWS: the first line is not \"VESTRIN VERSION (YYYY-MM-DD)\": ${VESTRIN_NEWS_HEAD}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS is at ${CMAKE_MATCH_1}, project() at ${PROJECT_VERSION}: "
                      "give NEWS an entry for ${PROJECT_VERSION}")
endif()
set(VESTRIN_RELEASE_DATE "${CMAKE_MATCH_2}")

include(${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake)
