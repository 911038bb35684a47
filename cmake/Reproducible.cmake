# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The same sources give the same binaries wherever and whenever they are
# built. The compiler writes file names into the debug information and into
# assertions, and with them the build-id: the build folder (which holds the
# generated font) is named "build" there whatever it is called, after
# dpkg-buildflags has mapped the source folder to "." in a package build.
# The date of the release in the metainfo comes from NEWS
# (cmake/Version.cmake) and a package build's SOURCE_DATE_EPOCH from
# debian/changelog, never from the clock.
if(CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
endif()
