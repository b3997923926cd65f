kestrom_add_fuzzer(inidocument SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/inidocument_fuzz.cpp LIBS kestrom_startup)
kestrom_add_fuzzer(mofile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mofile_fuzz.cpp LIBS kestrom_locales)
