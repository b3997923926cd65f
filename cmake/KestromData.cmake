# Collects the catalogue sources of every subsystem and lays out _internal/.
#
# kestrom_add_po(<file>...)      adds .po files (source or generated) to the catalogue
# kestrom_add_po_generated(<target> <file>) the same for a file produced by <target>
# kestrom_copy_data(<src> <dest-relative-to-_internal>) copies a file or a directory
set_property(GLOBAL PROPERTY KESTROM_PO_FILES "")
set_property(GLOBAL PROPERTY KESTROM_PO_DEPENDS "")
add_custom_target(kestrom_data ALL)

function(kestrom_add_po)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY KESTROM_PO_FILES ${abs})
  endforeach()
endfunction()

function(kestrom_add_po_generated target file)
  set_property(GLOBAL APPEND PROPERTY KESTROM_PO_FILES ${file})
  set_property(GLOBAL APPEND PROPERTY KESTROM_PO_DEPENDS ${target})
endfunction()

function(kestrom_copy_data src dest)
  get_filename_component(abs ${src} ABSOLUTE)
  string(MAKE_C_IDENTIFIER "copy_${dest}" tgt)
  if(IS_DIRECTORY ${abs})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${abs}/*)
    add_custom_command(OUTPUT ${KESTROM_INTERNAL_DIR}/${dest}.stamp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTROM_INTERNAL_DIR}/${dest}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${abs} ${KESTROM_INTERNAL_DIR}/${dest}
      COMMAND ${CMAKE_COMMAND} -E touch ${KESTROM_INTERNAL_DIR}/${dest}.stamp
      DEPENDS ${files} VERBATIM)
    add_custom_target(${tgt} DEPENDS ${KESTROM_INTERNAL_DIR}/${dest}.stamp)
  else()
    add_custom_command(OUTPUT ${KESTROM_INTERNAL_DIR}/${dest}
      COMMAND ${CMAKE_COMMAND} -E copy ${abs} ${KESTROM_INTERNAL_DIR}/${dest}
      DEPENDS ${abs} VERBATIM)
    add_custom_target(${tgt} DEPENDS ${KESTROM_INTERNAL_DIR}/${dest})
  endif()
  add_dependencies(kestrom_data ${tgt})
endfunction()

# Called once at the end of the top-level file: msgcat all fragments, msgfmt, gzip.
function(kestrom_finish_catalogue)
  find_program(MSGCAT msgcat REQUIRED)
  find_program(MSGFMT msgfmt REQUIRED)
  find_program(GZIP gzip REQUIRED)
  get_property(pos GLOBAL PROPERTY KESTROM_PO_FILES)
  get_property(deps GLOBAL PROPERTY KESTROM_PO_DEPENDS)
  set(outdir ${KESTROM_INTERNAL_DIR}/locales/en_us/LC_MESSAGES)
  set(merged ${CMAKE_BINARY_DIR}/catalogue/kestrom.po)
  set(mo ${CMAKE_BINARY_DIR}/catalogue/kestrom.mo)
  add_custom_command(OUTPUT ${outdir}/kestrom.mo.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/catalogue ${outdir}
    COMMAND ${MSGCAT} --use-first --to-code=UTF-8 -o ${merged} ${pos}
    COMMAND ${MSGFMT} --check-format -o ${mo} ${merged}
    COMMAND ${GZIP} -n -9 -c ${mo} > ${outdir}/kestrom.mo.gz
    DEPENDS ${pos} ${deps}
    COMMENT "Building the message catalogue")
  add_custom_target(kestrom_catalogue ALL DEPENDS ${outdir}/kestrom.mo.gz)
  if(deps)
    add_dependencies(kestrom_catalogue ${deps})
  endif()
  add_dependencies(kestrom_data kestrom_catalogue)
endfunction()
