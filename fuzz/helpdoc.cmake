kestrom_add_fuzzer(doxyfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/doxyfile_fuzz.cpp LIBS kestrom_helpdoc)
kestrom_add_fuzzer(splitter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/splitter_fuzz.cpp LIBS kestrom_helpdoc)
kestrom_add_fuzzer(splitterfiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/splitterfiles_fuzz.cpp LIBS kestrom_helpdoc)
kestrom_add_fuzzer(doxyfileproduct SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/doxyfileproduct_fuzz.cpp LIBS kestrom_helpdoc)
target_compile_definitions(fuzz_doxyfileproduct PRIVATE KESTROM_BUILD_DIR="${KESTROM_BIN_DIR}")
add_dependencies(fuzz_doxyfileproduct kestrom_data)
# The catalogue's tables: the Doxyfile tables, the accepted keys, the flag list.
kestrom_add_fuzzer(cataloguetables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cataloguetables_fuzz.cpp LIBS kestrom_helpdoc)
kestrom_add_fuzzer(doxyinclude SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/doxyinclude_fuzz.cpp LIBS kestrom_helpdoc)
