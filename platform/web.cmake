# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The program as a web page, built by Emscripten: the same core with the
# page's host, no SDL, no PNG, no tests, benchmarks or CLI but its CSV
# reader. The 8 x 8 font is converted by psf2inc built for this machine, and
# the two stroked fonts that the help page uses are embedded from Debian's
# Hershey font files.
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(PSF2INC ${CMAKE_BINARY_DIR}/psf2inc-host)
add_custom_command(
  OUTPUT ${PSF2INC}
  COMMAND ${HOST_CXX} -std=c++20 -O2 ${CMAKE_SOURCE_DIR}/tools/psf2inc.cpp -lz -o ${PSF2INC}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/psf2inc.cpp
  COMMENT "Building psf2inc for this machine")
add_custom_command(
  OUTPUT ${FONT_INC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${PSF2INC} ${VESTRIN_PSF_FONT} ${FONT_INC}
  DEPENDS ${PSF2INC} ${VESTRIN_PSF_FONT}
  COMMENT "Converting the 8x8 console font")

# The core as the window program has it, less the headless host with its PNG
# pictures and the window's tone queue, which the page never needs (the rooms
# leave them out here); the page's host and front door instead of the window's.
target_link_libraries(vestrin PRIVATE vestrin_core vestrin_report)
foreach(target vestrin_model vestrin_report vestrin_core vestrin)
  target_compile_options(${target} PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web_compat.h")
endforeach()
set_target_properties(vestrin PROPERTIES SUFFIX ".js")
# The teaching panel: its calls into the engines and its script, and the
# tool's CSV reader (with the quoting of cells its faults use), so that a
# table pasted into the panel is read exactly as `vestrin-cli import` reads it.
target_sources(vestrin PRIVATE ${CMAKE_SOURCE_DIR}/shell/web_teach.cpp ${CMAKE_SOURCE_DIR}/cli/csv.cpp
               ${CMAKE_SOURCE_DIR}/cli/text.cpp)
# The calls answer in JSON by Debian's nlohmann-json, as the tool does. It is
# header-only, but /usr/include as a whole would put the machine's C library
# before Emscripten's: the page sees that one folder of it, through a link.
find_path(VESTRIN_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/nlohmann-include)
file(CREATE_LINK ${VESTRIN_NLOHMANN_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/nlohmann-include/nlohmann SYMBOLIC)
target_include_directories(vestrin SYSTEM PRIVATE ${CMAKE_BINARY_DIR}/nlohmann-include)
set(WEB_FILES ${CMAKE_SOURCE_DIR}/platform/web_host.js ${CMAKE_SOURCE_DIR}/platform/web_page.js
    ${CMAKE_SOURCE_DIR}/platform/web_teach.js)
set_property(TARGET vestrin APPEND PROPERTY LINK_DEPENDS ${WEB_FILES})
target_link_options(vestrin PRIVATE
  "SHELL:-s ASYNCIFY=1"
  "SHELL:-s ASYNCIFY_IMPORTS=['web_wait','web_keep_saved_file','web_wait_for_restart']"
  "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s EXIT_RUNTIME=0"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','stringToUTF8','UTF8ToString']"
  -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web_host.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web_page.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web_teach.js"
  "SHELL:--embed-file ${VESTRIN_HERSHEY_DIR}/rowmant.jhf@${VESTRIN_HERSHEY_DIR}/rowmant.jhf"
  "SHELL:--embed-file ${VESTRIN_HERSHEY_DIR}/futural.jhf@${VESTRIN_HERSHEY_DIR}/futural.jhf")

# dist/web: the page, the program's JavaScript and its WebAssembly, the icon,
# the web app manifest, the service worker, and the page in one file for a
# double click (platform/web_dist.js); nothing else.
find_program(VESTRIN_NODE NAMES nodejs node REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(VESTRIN_WEB_DIST ${CMAKE_SOURCE_DIR}/dist/web CACHE PATH "Where make web puts the page")
set(WEB_DIST_INPUTS ${CMAKE_SOURCE_DIR}/platform/web_page.html ${CMAKE_SOURCE_DIR}/platform/web_sw.js
  ${CMAKE_SOURCE_DIR}/platform/web_manifest.webmanifest ${CMAKE_SOURCE_DIR}/platform/web_dist.js
  ${CMAKE_SOURCE_DIR}/data/vestrin.svg)
add_custom_target(web ALL
  COMMAND ${VESTRIN_NODE} ${CMAKE_SOURCE_DIR}/platform/web_dist.js ${CMAKE_SOURCE_DIR}
          $<TARGET_FILE_DIR:vestrin> ${VESTRIN_WEB_DIST}
  DEPENDS vestrin ${WEB_DIST_INPUTS}
  COMMENT "Putting the page into ${VESTRIN_WEB_DIST}")
