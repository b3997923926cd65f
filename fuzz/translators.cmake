kestrom_add_fuzzer(dbase_translator SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dbase_translator_fuzz.cpp LIBS kestrom_translators)
kestrom_add_fuzzer(execimage SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/execimage_fuzz.cpp LIBS kestrom_translators)
