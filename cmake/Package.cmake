# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# What VESTRIN installs besides its two programs: man pages, the desktop entry,
# icons, the metainfo, the file type of task files, the completion, example
# tasks and the documents. `cmake --install` puts it all under one prefix;
# the Debian packages (debian/) are made from the same rules, split in two by
# debian/vestrin.install and debian/vestrin-cli.install:
#   vestrin      the window program, its man page, desktop entry, icons,
#                metainfo and the file type application/x-vestrin-task
#   vestrin-cli  the command-line tool, its man page, completion and examples
# `make package` builds them with dpkg-buildpackage and writes them to dist/;
# `make test-package` checks them (tests/package/test_package.sh).

find_program(GZIP_PROGRAM gzip REQUIRED)
# The PNG icons are drawn from the SVG at build time, by librsvg.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# Man pages, compressed as Debian keeps them (-n: no name and no time in the
# file); the version in their title line is the project's.
set(VESTRIN_MAN_PAGES "")
# The Czech page of the tool (docs/vestrin-cli.cs.1) goes to man/cs/man1
# under its own name, for man -L cs vestrin-cli.
foreach(page vestrin.1 vestrin-cli.1 vestrin-cli.cs.1)
  set(out ${CMAKE_BINARY_DIR}/man/${page})
  add_custom_command(
    OUTPUT ${out}.gz
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/docs/${page} -DOUT=${out}
            -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND ${GZIP_PROGRAM} -9nkf ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page} ${CMAKE_SOURCE_DIR}/cmake/ManPage.cmake
    COMMENT "Compressing the man page ${page}")
  list(APPEND VESTRIN_MAN_PAGES ${out}.gz)
endforeach()

# The icon at the sizes of the hicolor theme beside the SVG.
set(VESTRIN_ICON_SIZES 16 32 48 64 128 256)
set(VESTRIN_ICONS "")
foreach(size IN LISTS VESTRIN_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vestrin.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png
            --output ${icon} ${CMAKE_SOURCE_DIR}/data/vestrin.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/data/vestrin.svg
    COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND VESTRIN_ICONS ${icon})
endforeach()

# The example tasks: each spreadsheet in examples/ and the task file that
# vestrin-cli import makes of it, so the examples are the tool's own work
# and a CSV that it no longer takes stops the build.
set(VESTRIN_EXAMPLES "")
foreach(example textbook surplus limits fixed assign times)
  set(csv ${CMAKE_SOURCE_DIR}/examples/${example}.csv)
  set(vsn ${CMAKE_BINARY_DIR}/examples/${example}.vsn)
  add_custom_command(
    OUTPUT ${vsn}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/examples
    # --force: a rebuild replaces the task file the last build made.
    COMMAND vestrin-cli import ${csv} -o ${vsn} --force > /dev/null
    DEPENDS vestrin-cli ${csv}
    COMMENT "Importing the example ${example}.csv")
  list(APPEND VESTRIN_EXAMPLES ${csv} ${vsn})
endforeach()

# The network of transship is no task: it goes as it is.
list(APPEND VESTRIN_EXAMPLES ${CMAKE_SOURCE_DIR}/examples/network.csv)

add_custom_target(vestrin_docs ALL DEPENDS ${VESTRIN_MAN_PAGES} ${VESTRIN_ICONS} ${VESTRIN_EXAMPLES})

set(VESTRIN_APPSTREAM_ID io.github.vestrin.vestrin)
set(VESTRIN_METAINFO ${CMAKE_BINARY_DIR}/data/${VESTRIN_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/data/${VESTRIN_APPSTREAM_ID}.metainfo.xml.in ${VESTRIN_METAINFO} @ONLY)

list(FILTER VESTRIN_MAN_PAGES EXCLUDE REGEX "\\.cs\\.1\\.gz$")
install(FILES ${VESTRIN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/man/vestrin-cli.cs.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/cs/man1
        RENAME vestrin-cli.1.gz)
install(FILES data/vestrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/vestrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS VESTRIN_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/vestrin.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${VESTRIN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/vestrin.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/vestrin-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vestrin-cli)
install(FILES ${VESTRIN_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vestrin-cli/examples)
# The user's README (what the programs are, how to start, the examples, the
# file type, the languages), not the developers' one at the top of the tree.
# The packages take their copyright and changelog from debian/ (debhelper).
install(FILES LICENSE NEWS DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES docs/user/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# GLPK, libpng and the workbook's libraries are opened only when a run needs them
# (platform/shared_library.h), so dpkg-shlibdeps cannot see them in
# vestrin-cli: each dependency is the one that the library's own package
# declares for its soname, handed to dpkg-gencontrol as ${vestrin:Opened}
# (debian/rules).
# Off Debian (no dpkg) there are no packages to name.
find_program(DPKG_QUERY dpkg-query)
set(VESTRIN_OPENED_DEPENDS "")
foreach(opened "${GLPK_LIBRARY};${GLPK_SONAME}" "${PNG_LIBRARY_RELEASE};${PNG_SONAME}"
               "${XLSXWRITER_LIBRARY};${XLSXWRITER_SONAME}" "${LIBZIP_LIBRARY};${LIBZIP_SONAME}"
               "${EXPAT_LIBRARY};${EXPAT_SONAME}")
  list(GET opened 0 library)
  list(GET opened 1 soname)
  # dpkg knows a file by the path its package ships it at: on a merged /usr
  # the library may have been found by its alias (/lib for /usr/lib), so
  # each spelling of the folder is asked for in turn.
  get_filename_component(library_dir ${library} DIRECTORY)
  file(REAL_PATH ${library_dir} real_dir)
  string(REGEX REPLACE "^/usr/" "/" short_dir "${real_dir}")
  if(NOT DPKG_QUERY)
    continue()
  endif()
  set(package "")
  foreach(dir IN ITEMS ${library_dir} ${real_dir} ${short_dir} /usr${short_dir})
    execute_process(COMMAND ${DPKG_QUERY} -S ${dir}/${soname}
                    OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    if(package)
      break()
    endif()
  endforeach()
  set(depends "")
  if(package)
    execute_process(COMMAND ${DPKG_QUERY} --control-show ${package} shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
    string(REGEX MATCH "[^ \n]+ [0-9]+ ([^\n]+)" shlibs_line "${shlibs}")
    set(depends "${CMAKE_MATCH_1}")
  endif()
  # Without it the package would install without a library it opens, and
  # fail only at the first run that needs it.
  if(NOT depends)
    message(FATAL_ERROR "no Debian package found for ${soname} (${library}): the package's dependency "
                        "on the library that vestrin-cli opens at run time cannot be written")
  endif()
  list(APPEND VESTRIN_OPENED_DEPENDS "${depends}")
endforeach()
list(JOIN VESTRIN_OPENED_DEPENDS ", " VESTRIN_OPENED_DEPENDS)
file(WRITE ${CMAKE_BINARY_DIR}/opened.substvars "vestrin:Opened=${VESTRIN_OPENED_DEPENDS}\n")

# The parts of the packages that need no package: the completion, the man
# page, the desktop entry, the metainfo and the file type as the freedesktop
# and AppStream tools see them, and the version both programs print.
# `make test-package` checks the packages themselves.
if(VESTRIN_TESTS)
  set(pkg_tests ${CMAKE_SOURCE_DIR}/tests/package)
  add_test(NAME package_completion
           COMMAND bash ${pkg_tests}/completion_test.sh ${CMAKE_SOURCE_DIR}/data/vestrin-cli.bash-completion
                   $<TARGET_FILE:vestrin-cli>)
  add_test(NAME package_manpage_cli
           COMMAND bash ${pkg_tests}/manpage_test.sh ${CMAKE_SOURCE_DIR}/docs/vestrin-cli.1 $<TARGET_FILE:vestrin-cli>)
  add_test(NAME package_manpage_cli_cs
           COMMAND bash ${pkg_tests}/manpage_test.sh ${CMAKE_SOURCE_DIR}/docs/vestrin-cli.cs.1 $<TARGET_FILE:vestrin-cli> cs)
  add_test(NAME package_desktop_entry COMMAND bash ${pkg_tests}/validate.sh desktop ${CMAKE_SOURCE_DIR}/data/vestrin.desktop)
  add_test(NAME package_metainfo COMMAND bash ${pkg_tests}/validate.sh metainfo ${VESTRIN_METAINFO})
  add_test(NAME package_mime_type
           COMMAND bash ${pkg_tests}/validate.sh mime ${CMAKE_SOURCE_DIR}/data/vestrin.xml
                   ${CMAKE_BINARY_DIR}/examples/textbook.vsn)
  # debian/changelog packages this release (skipped in a tree without debian/).
  add_test(NAME package_version_agrees
           COMMAND sh ${pkg_tests}/version_test.sh ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR}/debian/changelog)
  set_tests_properties(package_completion package_manpage_cli package_desktop_entry package_metainfo
                       package_mime_type package_version_agrees PROPERTIES LABELS package TIMEOUT 60
                       SKIP_RETURN_CODE 77)
  # Nothing but the version: no start-up text, no window (there is no display).
  add_test(NAME package_version_vestrin COMMAND vestrin --version)
  add_test(NAME package_version_vestrin_cli COMMAND vestrin-cli --version)
  set_tests_properties(package_version_vestrin PROPERTIES PASS_REGULAR_EXPRESSION "^vestrin ${PROJECT_VERSION}\n$"
    ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
  set_tests_properties(package_version_vestrin_cli PROPERTIES PASS_REGULAR_EXPRESSION "^vestrin-cli ${PROJECT_VERSION}\n$")
  set_tests_properties(package_version_vestrin package_version_vestrin_cli PROPERTIES LABELS package TIMEOUT 20)
endif()
