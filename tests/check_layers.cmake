# Reads every #include under src/ against the five floors:
# platform -> core -> subsystems -> shell -> app. A folder may include its
# own files and those of the floors below it; a subsystem never includes a
# sibling. The link order catches only part of this, so the lines are read.
#
# Two kinds of unit, kept apart: a data unit (src/<folder>/data/, and the
# platform's db, text, ini, crypto and net) includes only data units and
# no header of Qt's Gui, Widgets, PrintSupport or Charts; a window unit
# (the rest) holds no SQL text: its statements live in data units or in
# the data module.
# Run as: cmake -DSRC=<src folder> -DQT_INCLUDE=<Qt's include root> -P check_layers.cmake
# Prints each fault as file:line and fails.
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

# The headers a data unit may not include, by name.
set(widget_headers "")
if(QT_INCLUDE)
  foreach(m QtGui QtWidgets QtPrintSupport QtCharts)
    file(GLOB names RELATIVE "${QT_INCLUDE}/${m}" "${QT_INCLUDE}/${m}/Q*")
    foreach(n ${names})
      if(NOT n MATCHES "\\.")
        list(APPEND widget_headers ${n})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES widget_headers)
  if(NOT widget_headers)
    message(FATAL_ERROR "no Qt widget headers under ${QT_INCLUDE}")
  endif()
endif()

# Window units whose statements still wait to move into data units.
set(sql_pending
  shell/login.cpp
  shell/memberconsole.cpp
  shell/relogin.cpp
)

function(is_data_path path out)
  if(path MATCHES "^platform/(db|text|ini|crypto|net)/" OR path MATCHES "^[^/]+/data/")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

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
  is_data_path("${f}" data_unit)
  set(check_sql FALSE)
  if(NOT data_unit AND NOT owner STREQUAL "platform" AND NOT owner STREQUAL "app"
     AND NOT f IN_LIST sql_pending)
    set(check_sql TRUE)
  endif()
  # One list element per line: characters a CMake list treats specially
  # are blanked first, so line numbers stay true.
  file(READ "${SRC}/${f}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(no 0)
  foreach(line IN LISTS lines)
    math(EXPR no "${no} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+/[^\"]*)\"")
      set(path "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^[^/]+" floor "${path}")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+" "" inc "${line}")
      if(NOT floor IN_LIST allowed_${owner})
        message("${SRC}/${f}:${no}: src/${owner} may not include ${inc}")
        math(EXPR faults "${faults} + 1")
      elseif(data_unit)
        is_data_path("${path}" data_include)
        if(NOT data_include)
          message("${SRC}/${f}:${no}: a data unit may not include the window unit ${inc}")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    elseif(data_unit AND line MATCHES "^[ \t]*#[ \t]*include[ \t]+<([^>]+)>")
      set(inc "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^.*/" "" header "${inc}")
      if(header IN_LIST widget_headers)
        message("${SRC}/${f}:${no}: a data unit may not include <${inc}>")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(check_sql)
      string(TOLOWER "${line}" low)
      if(low MATCHES "\"[ ]*(select|insert into|update|delete from) " OR
         low MATCHES "\"[^\"]*(select|insert into|update|delete from) \\[")
        message("${SRC}/${f}:${no}: SQL in a window unit; it belongs in a data unit")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) against the layer table")
endif()
