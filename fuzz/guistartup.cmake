kestrom_add_fuzzer(pyliteral SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pyliteral_fuzz.cpp LIBS kestrom_startup)
