# The files a user keeps: project files, favourites, locales project files,
# the topics list, the table builder's databases and the --gui file names.
kestrom_add_fuzzer(projectfile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/projectfile_fuzz.cpp LIBS kestrom_projects)
kestrom_add_fuzzer(sqlitetables SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sqlitetables_fuzz.cpp LIBS kestrom_projects)
kestrom_add_fuzzer(localesfiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/localesfiles_fuzz.cpp LIBS kestrom_locales)
kestrom_add_fuzzer(guifiles SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/guifiles_fuzz.cpp LIBS kestrom_startup)
kestrom_add_fuzzer(topics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/topics_fuzz.cpp LIBS kestrom_mainwindow)
kestrom_add_fuzzer(cataloguedocument SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cataloguedocument_fuzz.cpp LIBS kestrom_locales)
