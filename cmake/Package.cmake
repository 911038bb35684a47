# What VESTRIN installs besides its two programs, and the Debian package made
# of it all by CPack: `make package` writes dist/vestrin_VERSION_ARCH.deb.
#
# The package is CPack's DEB generator over the same install() rules that
# `cmake --install` follows, so the package and an installation from the build
# tree cannot drift apart. Its Depends are worked out from the binaries by
# dpkg-shlibdeps, plus the Hershey fonts that the help screen reads at run time
# and GLPK and libpng, which are opened at run time.
#
# lintian (tests/package/test_package.sh) shows no error and no warning on the
# package; what it would otherwise say, and what answers it here:
#   no-copyright-file, no-changelog          share/doc/vestrin/copyright, changelog.gz
#   unstripped-binary-or-object              CPACK_STRIP_FILES
#   binary-has-unneeded-section              strip drops .comment and .note after it
#   manpage-not-compressed                   the man pages go in as gzip -9n
#   package-contains-timestamped-gzip        gzip -n keeps no name and no time
#   hardening-no-fortify-functions,          `make package` builds with the flags of
#   hardening-no-relro, hardening-no-bindnow dpkg-buildflags (hardening=+all) in a
#                                            tree of its own
#   non-standard-dir-perm                    CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
#   spelling-error-in-binary                 suppressed in the test: the optimiser
#                                            stores pieces of the messages' literals
#                                            back to back without a NUL, so lintian's
#                                            `strings` reads two pieces as one word
#                                            ("withthe"); the messages themselves are
#                                            held word for word by the CLI tests

find_program(GZIP_PROGRAM gzip REQUIRED)

# Man pages, compressed as Debian keeps them; the version in their title line
# is the project's.
set(VESTRIN_MAN_PAGES "")
foreach(page vestrin.1 vestrin-cli.1)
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

# The Debian changelog of the package, with this version at its top.
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP_PROGRAM} -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(vestrin_docs ALL DEPENDS ${VESTRIN_MAN_PAGES} ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

set(VESTRIN_APPSTREAM_ID io.github.vestrin.Vestrin)
set(VESTRIN_METAINFO ${CMAKE_BINARY_DIR}/data/${VESTRIN_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/data/${VESTRIN_APPSTREAM_ID}.metainfo.xml.in ${VESTRIN_METAINFO} @ONLY)

install(FILES ${VESTRIN_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/vestrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/vestrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${VESTRIN_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/vestrin-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME vestrin-cli)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A stripped install (the package's) also drops the compiler's notes, as
# dh_strip does; the programs are installed before this runs.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program vestrin vestrin-cli)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vestrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "VESTRIN developers <vestrin@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set up and solve allocation (transportation) tasks")
set(CPACK_PACKAGE_DESCRIPTION
    "VESTRIN sets up and solves allocation (transportation) tasks of discrete
mathematics: up to 50 suppliers by 50 consumers with availabilities,
capacities, rates, route limits and fixed secondary costs, by the north-west
corner method, the best-element method and the method of associated centres.
It is a 640 x 480, 16-colour full-screen program with Czech texts, keys and
mouse buttons, and it keeps its tasks in .vsn files.

vestrin-cli solves, converts (CSV) and renders the same task files in
scripts, and compares each method with the exact optimum.")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/vestrin/vestrin)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# GLPK and libpng are opened only when a run needs them
# (platform/shared_library.h), so dpkg-shlibdeps cannot see them in the
# binaries: each dependency is the one that the library's own package
# declares for its soname.
set(VESTRIN_OPENED_DEPENDS "")
foreach(opened "${GLPK_LIBRARY};${GLPK_SONAME}" "${PNG_LIBRARY_RELEASE};${PNG_SONAME}")
  list(GET opened 0 library)
  list(GET opened 1 soname)
  get_filename_component(library_dir ${library} DIRECTORY)
  execute_process(COMMAND dpkg-query -S ${library_dir}/${soname}
                  OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX REPLACE ":.*" "" package "${owner}")
  if(package)
    execute_process(COMMAND dpkg-query --control-show ${package} shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
    string(REGEX MATCH "[^ \n]+ [0-9]+ ([^\n]+)" shlibs_line "${shlibs}")
    string(APPEND VESTRIN_OPENED_DEPENDS ", ${CMAKE_MATCH_1}")
  endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hershey-fonts-data${VESTRIN_OPENED_DEPENDS}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)

# The parts of the package that need no package: the completion, the desktop
# entry and the metainfo as the freedesktop and AppStream tools see them, and
# the version both programs print. `make test-package` checks the package.
if(VESTRIN_TESTS)
  set(pkg_tests ${CMAKE_SOURCE_DIR}/tests/package)
  add_test(NAME package_completion
           COMMAND bash ${pkg_tests}/completion_test.sh ${CMAKE_SOURCE_DIR}/data/vestrin-cli.bash-completion
                   $<TARGET_FILE:vestrin-cli>)
  add_test(NAME package_manpage_cli
           COMMAND bash ${pkg_tests}/manpage_test.sh ${CMAKE_SOURCE_DIR}/docs/vestrin-cli.1 $<TARGET_FILE:vestrin-cli>)
  add_test(NAME package_desktop_entry COMMAND bash ${pkg_tests}/validate.sh desktop ${CMAKE_SOURCE_DIR}/data/vestrin.desktop)
  add_test(NAME package_metainfo COMMAND bash ${pkg_tests}/validate.sh metainfo ${VESTRIN_METAINFO})
  set_tests_properties(package_completion package_manpage_cli package_desktop_entry package_metainfo PROPERTIES
    LABELS package TIMEOUT 60 SKIP_RETURN_CODE 77)
  # Nothing but the version: no start-up text, no window (there is no display).
  add_test(NAME package_version_vestrin COMMAND vestrin --version)
  add_test(NAME package_version_vestrin_cli COMMAND vestrin-cli --version)
  set_tests_properties(package_version_vestrin PROPERTIES PASS_REGULAR_EXPRESSION "^vestrin ${PROJECT_VERSION}\n$"
    ENVIRONMENT "DISPLAY=;WAYLAND_DISPLAY=")
  set_tests_properties(package_version_vestrin_cli PROPERTIES PASS_REGULAR_EXPRESSION "^vestrin-cli ${PROJECT_VERSION}\n$")
  set_tests_properties(package_version_vestrin package_version_vestrin_cli PROPERTIES LABELS package TIMEOUT 20)
endif()
