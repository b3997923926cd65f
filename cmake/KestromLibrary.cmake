# The layers of the program, lowest first. A folder's library may depend only
# on libraries of folders listed before it; the layering test reads this list.
set(KESTROM_LAYERS platform startup widgets translators helpdoc editors projects locales tools mainwindow app)

# kestrom_library(<folder> SOURCES ... [DEPENDS <folder>...] [PUBLIC <lib>...] [PRIVATE <lib>...])
# One static library kestrom_<folder> of src/<folder>. It exports only its own
# headers, as <folder>/<header>, through a link in the build tree; DEPENDS names
# the folders below it that it builds on.
function(kestrom_library folder)
  cmake_parse_arguments(L "" "" "SOURCES;DEPENDS;PUBLIC;PRIVATE" ${ARGN})
  list(FIND KESTROM_LAYERS ${folder} own)
  if(own LESS 0)
    message(FATAL_ERROR "${folder}: not a layer of KESTROM_LAYERS")
  endif()
  set(deps "")
  foreach(dep ${L_DEPENDS})
    list(FIND KESTROM_LAYERS ${dep} other)
    if(other LESS 0 OR NOT other LESS own)
      message(FATAL_ERROR "${folder} may not depend on ${dep}: it is not a layer below")
    endif()
    list(APPEND deps kestrom_${dep})
  endforeach()
  set(target kestrom_${folder})
  add_library(${target} STATIC ${L_SOURCES})
  set(root ${CMAKE_BINARY_DIR}/exports/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${deps} ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY KESTROM_LIBRARY_DEPENDS "${folder}:${L_DEPENDS}")
endfunction()
