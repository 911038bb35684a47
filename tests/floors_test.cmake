# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# The floors hold at compile time: a file of a floor that includes a header
# of a floor above it, or beside it, does not compile, with the include paths
# that floor's library compiles its files with; the same file with its own
# floor's headers does (so that a failure is the floor's, not the probe's).
#   cmake -DCXX=c++ -DMODEL=dirs -DREPORT=dirs -DCORE=dirs -DWORK=dir -P floors_test.cmake
# Each of MODEL, REPORT and CORE is a "|"-separated list of include folders.
foreach(floor MODEL REPORT CORE)
  string(REPLACE "|" ";" dirs "${${floor}}")
  set(${floor}_FLAGS)
  foreach(d ${dirs})
    list(APPEND ${floor}_FLAGS "-I${d}")
  endforeach()
endforeach()
file(MAKE_DIRECTORY ${WORK}/methods)

# floor, the header, whether it must compile
set(probes
  "MODEL|table/table.h|yes" "MODEL|methods/methods.h|yes" "MODEL|optimality/steps.h|yes"
  "MODEL|screen/kit.h|no" "MODEL|table/view.h|no" "MODEL|methods/commands.h|no" "MODEL|report/course.h|no"
  "MODEL|platform/graphics.h|no"
  "REPORT|report/course.h|yes" "REPORT|screen/kit.h|no" "REPORT|shell/shell.h|no"
  "CORE|screen/kit.h|yes" "CORE|report/course.h|no" "CORE|platform/window_rules.h|no")
foreach(probe ${probes})
  string(REPLACE "|" ";" p "${probe}")
  list(GET p 0 floor)
  list(GET p 1 header)
  list(GET p 2 compiles)
  set(source ${WORK}/methods/probe.cpp)
  file(WRITE ${source} "#include \"${header}\"\nint main() { return 0; }\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${${floor}_FLAGS} ${source}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(compiles STREQUAL "yes" AND failed)
    message(FATAL_ERROR "a ${floor} file cannot include its own ${header}:\n${out}")
  endif()
  if(compiles STREQUAL "no" AND NOT failed)
    message(FATAL_ERROR "a ${floor} file compiles with ${header} of another floor included")
  endif()
  # gcc says "No such file or directory", clang "file not found".
  if(compiles STREQUAL "no" AND NOT out MATCHES "No such file|file not found")
    message(FATAL_ERROR "${header} in a ${floor} file failed for another reason than its floor:\n${out}")
  endif()
endforeach()
message(STATUS "floors: every probe compiled or was refused as its floor says")
