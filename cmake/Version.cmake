# The version of the project() call is the one version of VESTRIN: vestrin
# --version and vestrin-cli --version print it from the generated header
# vestrin_version.h, and the package, its changelog, the metainfo and the man
# pages carry it (cmake/Package.cmake).
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in
               ${CMAKE_BINARY_DIR}/generated/version/vestrin_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated/version)

# The day this version was released, in the two forms the metainfo and the
# Debian changelog want.
set(VESTRIN_RELEASE_DATE "2026-12-24")
set(VESTRIN_RELEASE_DATE_RFC2822 "Thu, 24 Dec 2026 12:00:00 +0000")
