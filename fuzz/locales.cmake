kestrom_add_fuzzer(mocatalogue SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mocatalogue_fuzz.cpp LIBS kestrom_locales)
