# Every folder above the platform is two targets: <name>_data from its
# data/ folder (postings, look-ups, stores: links no Qt Widgets, so a
# widget header there does not compile) and <name> from its own folder
# (the windows), which links the data target.
#
#   sorvik_units(<name> DATA <data deps...> WINDOWS <window deps...>)
function(sorvik_units name)
  cmake_parse_arguments(U "" "" "DATA;WINDOWS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB data_src CONFIGURE_DEPENDS ${dir}/data/*.cpp ${dir}/data/*.h)
  if(data_src)
    add_library(${name}_data STATIC ${data_src})
    target_link_libraries(${name}_data PUBLIC ${U_DATA} Qt6::Core)
  else()
    add_library(${name}_data INTERFACE)
    target_link_libraries(${name}_data INTERFACE ${U_DATA} Qt6::Core)
  endif()
  file(GLOB win_src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
  add_library(${name} STATIC ${win_src})
  target_link_libraries(${name} PUBLIC ${name}_data ${U_WINDOWS} Qt6::Widgets)
  # Window headers include their generated ui_*.h, so whoever includes a
  # window header needs the generated folder too.
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/include)
endfunction()
