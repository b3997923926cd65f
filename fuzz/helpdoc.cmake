kestrom_add_fuzzer(doxyfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/doxyfile_fuzz.cpp LIBS kestrom_helpdoc)
kestrom_add_fuzzer(splitter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/splitter_fuzz.cpp LIBS kestrom_helpdoc)
