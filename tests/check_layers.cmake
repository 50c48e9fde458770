# Reads every #include "..." under src/ against the five floors:
# platform -> core -> subsystems -> shell -> app. A folder may include its
# own files and those of the floors below it; a subsystem never includes a
# sibling. The link order catches only part of this, so the lines are read.
# Run as: cmake -DSRC=<src folder> -P check_layers.cmake
# Prints each wrong include as file:line and fails.
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  get_filename_component(SRC "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)
endif()

set(subsystems members catalogue checkout stock care stats)
set(allowed_platform platform)
set(allowed_core platform core)
foreach(s ${subsystems})
  set(allowed_${s} platform core ${s})
endforeach()
set(allowed_shell platform core ${subsystems} shell)
set(allowed_app platform core ${subsystems} shell app)

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT files)
set(faults 0)
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" owner "${f}")
  if(NOT DEFINED allowed_${owner})
    message("${SRC}/${f}: folder src/${owner} has no floor in the layer table")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  # One list element per line: characters a CMake list treats specially
  # are blanked first, so line numbers stay true.
  file(READ "${SRC}/${f}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(no 0)
  foreach(line IN LISTS lines)
    math(EXPR no "${no} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)/[^\"]*\"")
      # Only paths with a folder: a bare name is a file beside this one.
      string(REGEX MATCH "^[^/]+" floor "${CMAKE_MATCH_1}")
      if(NOT floor IN_LIST allowed_${owner})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+" "" inc "${line}")
        message("${SRC}/${f}:${no}: src/${owner} may not include ${inc}")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) break the layer table")
endif()
