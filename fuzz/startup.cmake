kestrom_add_fuzzer(inidocument SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/inidocument_fuzz.cpp LIBS kestrom_startup)
kestrom_add_fuzzer(mocatalog SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mocatalog_fuzz.cpp LIBS kestrom_startup)
