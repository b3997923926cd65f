# The editors' reading and writing of a source file.
kestrom_add_fuzzer(sourcefile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sourcefile_fuzz.cpp LIBS kestrom_editors)
